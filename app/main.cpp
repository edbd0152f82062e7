// Until the main window lands, the program runs a check of its program
// folder: it loads the configuration, the year's structure file and the
// working sub-investor's data file and prints what it found.

#include "app_state.h"
#include "data_files.h"
#include "program_folder.h"
#include "records.h"
#include "structure.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {
class ConsoleMessages : public ui::Messages {
public:
    ui::Answer ask(const ui::MessageBox& box) override
    {
        std::fprintf(stderr, "[%s] %s\n", (box.title.isEmpty() ? ui::applicationTitle() : box.title).toUtf8().constData(),
                     box.text.toUtf8().constData());
        return box.defaultAnswer;
    }
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ConsoleMessages messages;
    core::AppState state;
    state.messages = &messages;
    const core::ProgramLocation loc = core::LocateProgram(argv[0]);
    state.AppDir = loc.folder;
    state.ExeName = loc.exeName;
    try {
        if (!state.ConfigDoc.loadFile(state.ConfigPath()))
            messages.endProgram(QStringLiteral("Грешка ") + state.ConfigDoc.parseError().reason +
                                QStringLiteral(" за системна конфигурация на програмата!\nОбърнете се към дистибутора на програмата"));
        const xml::Node cfg = state.ConfigDoc.root();
        state.WorkYear = cfg.firstChildElement(QStringLiteral("workyear")).text().toInt();
        if (state.WorkYear < 1900 || state.WorkYear > 2099)
            state.WorkYear = state.currentSystemYear();
        state.WorkRazp = cfg.firstChildElement(QStringLiteral("workrazp")).text();
        state.DataPath = state.DataFolderFor(state.WorkRazp);
        core::LoadStructure(state, state.WorkYear);
        core::LoadPercents(state);
        core::LoadDataFile(state, state.DataFilePath(state.WorkYear));
        const auto elements = state.ElmDoc.select(QStringLiteral("/positions//element"));
        std::printf("Калвир: %s\n  структура %s (версия %s)\n  подинвеститор %s, година %d\n  обекти: %lld\n",
                    qPrintable(state.AppDir), qPrintable(state.StrFile),
                    qPrintable(state.StrDoc.root().attr(QStringLiteral("version"))), qPrintable(state.WorkRazp),
                    state.WorkYear, static_cast<long long>(elements.size()));
        return 0;
    } catch (const ui::ProgramEnd&) {
        return 1;
    }
}
