#include "package_import.h"

#include "app_state.h"
#include "attachment_import.h"
#include "attachment_names.h"
#include "attachments.h"
#include "configuration.h"
#include "data_files.h"
#include "file_rollback.h"
#include "import_journal.h"
#include "messages.h"
#include "packages.h"
#include "razp_entries.h"
#include "safe_writer.h"
#include "structure.h"
#include "xml_document.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QDir>
#include <QFileInfo>

namespace names = core::names;

namespace investors {

namespace {

bool isAsciiDigits(const QString& text, int minLength, int maxLength)
{
    if (text.size() < minLength || text.size() > maxLength)
        return false;
    for (const QChar c : text)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    return true;
}

// Reads the package and runs every check on it; the package's identity, or
// nothing after the refusal's message.
std::optional<PackageIdentity> readPackage(ui::Messages& msg, const QString& path, xml::Document& package)
{
    xml::LoadOptions options;
    options.rejectDoctype = true;
    options.maxBytes = kMaxPackageBytes;
    if (!package.loadFile(path, options)) {
        const int code = package.parseError().code;
        // Nothing that reads as XML at the top level (text, an empty file, a
        // binary) is "wrong format"; everything else names the parser's reason.
        if (code == 4 || code == 5)
            msg.error(QStringLiteral("Грешен формат на файла с данни за импорт ") + path + QStringLiteral("\n"));
        else
            msg.error(QStringLiteral("Грешка във файла с данни за импорт ") + path + QStringLiteral("\n") +
                      package.parseError().reason);
        return std::nullopt;
    }
    if (!core::VerifyDocument(package)) {
        msg.error(QStringLiteral("Идентификаторът на пакета не отговаря на съдържанието. Възможно е файлът да е бил "
                                 "променян след генерацията. Импорта е прекратен!"));
        return std::nullopt;
    }
    const xml::Node root = package.root();
    if (root.attr(names::kRazpId).toLower() == QLatin1String("total")) {
        msg.error(QStringLiteral("Пакета е генериран като ***ОБОБЩЕНИ ДАННИ**** Не можете да импортвате обобщени "
                                 "данни към инвеститор!"));
        return std::nullopt;
    }
    // A valid digest proves nothing about the content: anything but a data
    // file's root would break every window that reads it.
    if (root.name() != names::kPositions) {
        msg.error(QStringLiteral("Грешен формат на файла с данни за импорт ") + path);
        return std::nullopt;
    }
    const std::optional<PackageIdentity> identity = ReadPackageIdentity(root);
    if (!identity)
        msg.error(QStringLiteral("Грешен атрибут във файла с данни ") + path);
    return identity;
}

bool confirmImport(ui::Messages& msg, const xml::Node& root, const PackageIdentity& identity,
                   const QString& targetName)
{
    const QString year = QString::number(identity.year);
    return msg.question(QStringLiteral("Файлът е бил генериран като файл с данни за \n\tинвеститор: ") +
                            root.attr(names::kRazpName) + QStringLiteral("\n\tгодина: ") + year +
                            QStringLiteral("\n\tвид на пакета: ") + PackageKindText(identity.part) +
                            QStringLiteral("\nПотвърдете импорт на пакета в папката на избрания инвеститор \"") +
                            targetName + QStringLiteral("\", като данни за ") + year + QStringLiteral("г."),
                        QStringLiteral("Внимание"), ui::Buttons::OkCancel, ui::Icon::Information,
                        ui::Answer::Ok) == ui::Answer::Ok;
}

bool confirmReplace(ui::Messages& msg, const QString& target, const QString& targetName)
{
    return msg.question(QStringLiteral("Има наличен файл с данни за инвеститор ") + targetName +
                            QStringLiteral("\n -> ") + target +
                            QStringLiteral("\nЖелаете ли файлът да бъде презаписан?"),
                        QString(), ui::Buttons::OkCancel, ui::Icon::Exclamation, ui::Answer::Cancel) == ui::Answer::Ok;
}

// Swaps the working data folder for the target's while BackupDataFile runs,
// so that the backup is made beside the file it keeps, by the one routine
// that names backups.
class DataPathSwap {
public:
    DataPathSwap(core::AppState& state, const QString& folder) : state_(state), saved_(state.DataPath)
    {
        state_.DataPath = folder;
    }
    ~DataPathSwap() { state_.DataPath = saved_; }

private:
    core::AppState& state_;
    QString saved_;
};

// The writes of an import, in this order: a backup of the
// data file replaced, the new data file, the raised object counter, the
// attachments. Every step is logged, in memory and in the journal on the
// disk before it is made; `undo` puts everything back, and so does the
// next start after a kill.
class ImportCommit {
public:
    ImportCommit(core::AppState& state, ui::Messages& msg)
        : state_(state), msg_(msg), journal_(state.AppDir), rollback_(state.AppDir, &journal_)
    {
    }

    bool backUp(const QString& folder, int year)
    {
        // Named in the journal before it is written; should the data file
        // not go back, it is what is left.
        DataPathSwap swap(state_, folder);
        return core::BackupDataFile(state_, year, state_.AppDir, [this](const QString& path) {
            if (!rollback_.created(path, true)) {
                msg_.error(QStringLiteral("Грешка при запис на файла ") + core::ImportJournalPath(state_.AppDir) +
                           QStringLiteral("\n") + journal_.error());
                return false;
            }
            backup_ = path;
            return true;
        });
    }

    // Kept before the backup, so that the journal is on the disk before
    // anything else is written.
    bool keepDataFile(const QString& target) { return keep(target); }
    bool writeDataFile(const xml::Document& package, const QString& target)
    {
        return core::SaveDocumentFile(state_, package, target, state_.AppDir);
    }

    // Raised only once the data are on disk, and saved at once: the counter
    // must never point below the ids of a file already stored.
    bool raiseCounter(const QString& targetId, std::int32_t counter)
    {
        entry_ = RazpEntryById(state_.ConfigDoc, targetId);
        hadWorkid_ = entry_.hasAttr(names::kWorkId);
        oldWorkid_ = core::GetAttr(entry_, names::kWorkId);
        // A counter that is not a plain number counts as 0.
        const qint64 current = isAsciiDigits(oldWorkid_, 1, 10) ? oldWorkid_.toLongLong() : 0;
        if (entry_.isNull() || current >= counter)
            return true;
        if (!keep(state_.ConfigPath()))
            return false;
        core::SetAttr(entry_, names::kWorkId, qint64(counter));
        raised_ = true;
        return core::SaveConfig(state_);
    }

    bool copyAttachments(const QList<PlannedCopy>& copies)
    {
        if (copies.isEmpty())
            return true;
        const QString forexport = core::ForExportFolder(state_);
        if (!rollback_.makeFolder(forexport)) {
            msg_.error(QStringLiteral("Грешка при създаване на папка ") + forexport);
            return false;
        }
        for (const PlannedCopy& copy : copies) {
            if (!keep(copy.target))
                return false;
            // The writer creates the copy without the executable bit.
            const io::WriteResult r = io::copyFileAtomically(copy.source, copy.target, 10240, {}, state_.AppDir);
            if (!r.ok()) {
                const QFileInfo source(copy.source);
                msg_.error(QStringLiteral("Грешка при копиране на файл ") + source.fileName() +
                           QStringLiteral(" от папка ") + source.absolutePath() + QStringLiteral(" към папка ") +
                           forexport + QStringLiteral("\n") + r.description);
                return false;
            }
        }
        return true;
    }

    bool makeFolder(const QString& folder) { return rollback_.makeFolder(folder); }
    void commit() { rollback_.commit(); }

    // Everything back as it was; what could not be put back is named.
    void undo(const QString& targetName)
    {
        if (raised_) {
            if (hadWorkid_)
                core::SetAttr(entry_, names::kWorkId, oldWorkid_);
            else
                entry_.removeAttr(names::kWorkId);
        }
        QStringList kept;
        const QStringList failed = rollback_.undo(&kept);
        if (failed.isEmpty()) {
            msg_.error(QStringLiteral("Импорта е прекратен. Данните на инвеститора ") + targetName +
                       QStringLiteral(" не са променени."));
            return;
        }
        QString text = QStringLiteral("Импорта е прекратен. Следните файлове не можаха да бъдат възстановени:\n") +
                       failed.join(QLatin1Char('\n'));
        if (!kept.isEmpty())
            text += QStringLiteral("\nПредишното им съдържание е запазено във файловете:\n") + kept.join(QLatin1Char('\n'));
        if (!backup_.isEmpty() && PathTaken(backup_))
            text += QStringLiteral("\nАрхивно копие на данните: ") + backup_;
        msg_.error(text);
    }

private:
    bool keep(const QString& path)
    {
        QString error;
        if (rollback_.remember(path, &error))
            return true;
        // The journal is written first: its failure is told as its own.
        const QString failed = journal_.error().isEmpty() ? path : core::ImportJournalPath(state_.AppDir);
        msg_.error(QStringLiteral("Грешка при запис на файла ") + failed + QStringLiteral("\n") + error);
        return false;
    }

    core::AppState& state_;
    ui::Messages& msg_;
    core::ImportJournal journal_;
    FileRollback rollback_;
    QString backup_;
    xml::Node entry_;
    bool hadWorkid_ = false;
    bool raised_ = false;
    QString oldWorkid_;
};

} // namespace

std::optional<PackageIdentity> ReadPackageIdentity(const xml::Node& root)
{
    const QString workid = root.attr(names::kWorkId);
    const QString workperiod = root.attr(names::kWorkPeriod);
    const QString workpart = root.attr(names::kWorkPart);
    // Plain ASCII digits only: a sign, an exponent or a blank is no number
    // here. 2^31 - 1 itself is refused, since the next object would overflow.
    if (!isAsciiDigits(workid, 1, 10) || workid.toLongLong() >= 2147483647ll)
        return std::nullopt;
    if (!isAsciiDigits(workperiod, 4, 4))
        return std::nullopt;
    if (!isAsciiDigits(workpart, 1, 1) || workpart.toInt() > 5)
        return std::nullopt;
    PackageIdentity id;
    id.workid = std::int32_t(workid.toLongLong());
    id.year = workperiod.toInt();
    id.part = workpart.toInt();
    return id;
}

ImportOutcome ImportPackage(core::AppState& state, ui::Messages& msg, const ImportRequest& request)
{
    if (request.packagePath.isEmpty()) {
        msg.error(QStringLiteral("Не сте избрали файл за импорт"));
        return ImportOutcome::Refused;
    }
    if (!core::IsUsableRazpEntryId(request.targetId)) {
        msg.error(core::RefusedRazpIdText(request.targetId));
        return ImportOutcome::Refused;
    }
    xml::Document package;
    const std::optional<PackageIdentity> identity = readPackage(msg, request.packagePath, package);
    if (!identity)
        return ImportOutcome::Refused;

    // A data folder that is a link would take the data somewhere else.
    const QString folder = state.DataFolderFor(request.targetId);
    if (!core::IsOwnFolder(state, folder)) {
        msg.error(core::LinkedFolderText(folder));
        return ImportOutcome::Refused;
    }
    // Every question comes before the first write.
    xml::Node root = package.root();
    if (!confirmImport(msg, root, *identity, request.targetName))
        return ImportOutcome::Cancelled;
    const QString target = QDir(folder).filePath(QStringLiteral("Elm%1.xml").arg(identity->year));
    const bool replaces = PathTaken(target);
    if (replaces && !confirmReplace(msg, target, request.targetName))
        return ImportOutcome::Cancelled;
    for (const char* name : {"hash", "workid", "workpart", "workperiod"})
        root.removeAttr(QString::fromLatin1(name));
    const AttachmentPlan plan =
        PlanAttachments(state, msg, package, QFileInfo(request.packagePath).absolutePath());
    if (!plan.refusedFolder.isEmpty()) {
        msg.error(core::LinkedFolderText(plan.refusedFolder));
        return ImportOutcome::Refused;
    }

    ImportCommit commit(state, msg);
    const bool written = commit.makeFolder(folder) && commit.keepDataFile(target) &&
                         (!replaces || commit.backUp(folder, identity->year)) && commit.writeDataFile(package, target) &&
                         commit.raiseCounter(request.targetId, identity->workid) &&
                         commit.copyAttachments(plan.copies);
    if (!written) {
        commit.undo(request.targetName);
        return ImportOutcome::Failed;
    }
    commit.commit();

    if (request.targetId == state.WorkRazp && identity->year == state.WorkYear) {
        if (!state.ElmDoc.loadFile(target))
            state.ElmDoc.copyFrom(package);
        state.DataChanged = true;
        state.WorkPart = -1;
    }
    for (const QString& id : plan.notDelivered)
        msg.warning(NotDeliveredText(state, id), QStringLiteral("Импорт на данни"));
    return ImportOutcome::Imported;
}

} // namespace investors
