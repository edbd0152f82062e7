/*
 * Builds an export package as text in memory and writes it to the chosen folder as the last step.
 * ExportPackage checks the name and folder, then takes the markup from one ExportOne call or, when
 * WorkRazp is "total", from consolidatedMarkup, which exports the entries one by one and joins
 * them through state.ScratchDoc. A failure while building or writing resets the progress display.
 */
#include "package_export.h"

#include "app_state.h"
#include "data_files.h"
#include "messages.h"
#include "packages.h"
#include "razp_entries.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QDir>
#include <QFileInfo>

namespace names = core::names;

namespace investors {

namespace {

// Used when the caller passes no progress, so the steps below need no null checks.
PackageProgress g_silent;

// The hourglass for the package's building; every way out restores it.
class Busy {
public:
    explicit Busy(PackageProgress& p) : p_(p) { p_.setBusy(true); }
    ~Busy() { p_.setBusy(false); }

private:
    PackageProgress& p_;
};

void resetProgress(PackageProgress& p)
{
    p.setValue(0);
    p.setCaption(QStringLiteral("Генерация на пакет"));
}

// Asks only when the target exists; any answer but Ok keeps the earlier file and stops the export.
bool confirmOverwrite(ui::Messages& msg, const QString& target)
{
    if (!QFileInfo::exists(target))
        return true;
    return msg.question(QStringLiteral("На избраната дестинация съществува експортен пакет за този период. Желаете ли "
                                       "да се презапише?"),
                        QStringLiteral("Внимание"), ui::Buttons::OkCancel, ui::Icon::Exclamation,
                        ui::Answer::Ok) == ui::Answer::Ok;
}

// The markup of the consolidated package, or "" when it was stopped.
QString consolidatedMarkup(core::AppState& state, ui::Messages& msg, const QString& target, PackageProgress& progress)
{
    const ui::Answer a = msg.question(
        QStringLiteral("Вие сте в режим ОБОБЩЕНИ ДАННИ! При генерирането на пакет за Дрестан в пакета ще влязат "
                       "данните на всички подинвеститори (нетестови), от които сте генерирали обобщените данни а не "
                       "самия обединен файл!"),
        QStringLiteral("Внимание"), ui::Buttons::OkCancel, ui::Icon::Information, ui::Answer::Ok);
    if (a != ui::Answer::Ok)
        return {};
    // Set only after the question is answered, so the busy state covers the building and not the
    // wait for the user.
    Busy busy(progress);
    QStringList members;
    // In XPath a comparison with a missing attribute is false: temp="0" is taken, while temp="1"
    // and an entry with no temp attribute are both left out.
    for (const xml::Node& entry : state.ConfigDoc.select(QStringLiteral("/configuration/razpname[@temp!='1']"))) {
        progress.setValue(0);
        progress.setCaption(QStringLiteral("Генерация на пакет за ") + entry.text());
        QString markup;
        // One failing entry ends the whole export and drops the members gathered so far, so a
        // consolidated package is never partial.
        if (!ExportOne(state, msg, core::GetAttr(entry, names::kId), markup, &progress)) {
            resetProgress(progress);
            return {};
        }
        members << markup;
    }
    progress.setCaption(QStringLiteral("Генерация на общ пакет"));
    QString reason, markup;
    if (!BuildConsolidatedPackage(state.ScratchDoc, members, state.WorkYear, state.WorkPart, &reason, &markup)) {
        msg.error(QStringLiteral("Открита е гршка в генерирания файл ") + target + QStringLiteral("\n") +
                  QStringLiteral("Пробвайте отново. При възникване на същата грешка подгответе пакетите за Дрестан "
                                 "индивидуално за всеки инвеститор и се свържете с дистрибутора на програмата за "
                                 "изясняване на проблема"));
        resetProgress(progress);
        return {};
    }
    // The markup is the package: the document read back is not needed any more.
    state.ScratchDoc.clear();
    return markup;
}

} // namespace

ExportOutcome ExportPackage(core::AppState& state, ui::Messages& msg, const QString& folder, const QString& fileName,
                            PackageProgress* progressOrNull)
{
    PackageProgress& progress = progressOrNull ? *progressOrNull : g_silent;
    // The trimmed name is both checked and used for the file: " a.xml " is written as "a.xml".
    const QString name = fileName.trimmed();
    const QString refusal = PackageNameRefusal(name);
    if (!refusal.isEmpty()) {
        if (name.isEmpty())
            msg.question(refusal, QStringLiteral("Грешка"), ui::Buttons::OkCancel, ui::Icon::Critical, ui::Answer::Ok);
        else
            msg.error(refusal);
        return ExportOutcome::NameRefused;
    }
    // The empty folder needs its own refusal, since QDir would take it as the current directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        msg.error(QStringLiteral("Грешка при избор на дестинация на файл за експорт. Устройството не е готово"));
        return ExportOutcome::Stopped;
    }
    // The name holds no "/" (checked above), so the target stays in the folder.
    const QString target = QDir(folder).filePath(name);

    QString markup;
    if (state.WorkRazp != QLatin1String("total")) {
        // Ends with this branch, so the busy state is over before the overwrite question appears.
        Busy busy(progress);
        progress.setCaption(QStringLiteral("Генерация на пакет за ") + state.WorkRazpName);
        if (!ExportOne(state, msg, state.WorkRazp, markup, &progress)) {
            resetProgress(progress);
            return ExportOutcome::Stopped;
        }
    } else {
        markup = consolidatedMarkup(state, msg, target, progress);
        // Empty markup means the user cancelled or the failure was dealt with inside, so no
        // further message is given here.
        if (markup.isEmpty())
            return ExportOutcome::Stopped;
    }

    // Asked after the building, so the user decides about replacing a file only once there is a
    // package to replace it with.
    if (!confirmOverwrite(msg, target))
        return ExportOutcome::Stopped;
    // The declaration is added here, once for either kind of package. The result is read from
    // state.WriteStatus, where "0" means written.
    core::WriteXMLFile(state, target, PackageDeclaration() + markup);
    if (state.WriteStatus != QLatin1String("0")) {
        // WriteXMLFile has told the user; the earlier file, if any, is intact.
        resetProgress(progress);
        return ExportOutcome::Stopped;
    }
    progress.toMaximum();
    msg.ask({QStringLiteral("Файлът е записан под име ") + target +
                 QStringLiteral(" и е готов за внасяне в Дрестан. Заедно с пакета в Дрестан трябва да бъдат "
                                "представени и всички файлове от директория 'forexport'!"),
             QString(), ui::Icon::None, ui::Buttons::Ok, ui::Answer::Ok});
    return ExportOutcome::Written;
}

} // namespace investors
