// The kalvir executable: the application, the real message boxes, the one
// AppState, and the main window, whose start-up loads everything.

#include "app_state.h"
#include "frm_reports.h"
#include "messages.h"
#include "program_folder.h"
#include "qt_messages.h"
#include "wiring.h"

#include <QApplication>
#include <QScreen>

namespace {

// A last guard: a window whose handler lets "the program ends" escape
// still ends the program cleanly instead of unwinding through the toolkit.
class KalvirApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const ui::ProgramEnd&) {
            exit(1);
            return false;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    // The program folder and the edition come from the path the program
    // was started through, links not followed; read it before Qt does.
    const core::ProgramLocation location = core::LocateProgram(argc > 0 ? argv[0] : "");

    KalvirApplication app(argc, argv);
    QApplication::setApplicationName(ui::applicationTitle());
    // Qt's own texts (file dialogs, context menus) in Bulgarian, where
    // Debian's translation is installed.
    ui::installQtTranslation();

    ui::QtMessages messages;
    core::AppState state;
    state.messages = &messages;
    state.AppDir = location.folder;
    state.ExeName = location.exeName;

    mainwin::frmReports window(state);
    app::WireMainWindow(window);
    try {
        window.Form_Load();
    } catch (const ui::ProgramEnd&) {
        return 1;
    }
    messages.setParent(&window);
    // Centred for when the user restores it from maximised.
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.showMaximized();
    return app.exec();
}
