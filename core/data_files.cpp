/*
 * Guards each save with a trial parse followed by an atomic write, so that a refused or failed
 * save leaves the old file in place. SaveDataFile and SaveConfig run through SaveDocumentFile into
 * SaveDocumentBytes and answer with a bool, whereas WriteXMLFile takes text and answers through
 * WriteStatus. LoadDataFile uses WriteXMLFile to create a missing file and to replace a damaged
 * one after archiving it; DataPath must be set by then, as archives and backups go there.
 * BackupDataFile copies the file on disk, so unsaved changes in ElmDoc are not in the backup.
 */
#include "data_files.h"

#include "app_state.h"
#include "helpers.h"
#include "safe_writer.h"
#include "xml_document.h"
#include "xml_names.h"

#include <QDir>
#include <QFileInfo>

namespace core {

namespace {

const QString kWriteTitle = QStringLiteral("Грешка при запис на Файла!");

QString readOnlyText(const QString& path)
{
    return QStringLiteral("Забранен достъп до файла/директория (ReadOnly) ") + path;
}

// The message of a failed write, by kind.
void reportWriteFailure(ui::Messages& msg, const io::WriteResult& r, const QString& path, bool withPath)
{
    QString text;
    switch (r.failure) {
    case io::WriteFailure::AccessDenied: text = readOnlyText(path); break;
    case io::WriteFailure::DiskFull: text = QStringLiteral("Дискът е пълен!"); break;
    default: text = r.description; break;
    }
    // The access-denied text already ends with the path; adding it again would show it twice.
    if (withPath && r.failure != io::WriteFailure::AccessDenied)
        text += QStringLiteral("\n") + path;
    msg.ask({text, kWriteTitle, ui::Icon::Critical, ui::Buttons::Ok, ui::Answer::Ok});
}

// The bytes about to replace a file must load again: a file that the next
// start cannot read would be archived and started anew, and its data lost.
// They are read through once as the load would read them, without building
// the tree. The error's reason when they don't load, "" when they do.
QString unreadableReason(const QByteArray& bytes)
{
    // Text written by WriteXMLFile is windows-1251 also when it names no
    // encoding (it writes any text it is given, not only whole files).
    xml::LoadOptions options;
    options.undeclaredEncoding = QStringLiteral("windows-1251");
    xml::ParseError error;
    if (xml::isLoadable(bytes, options, &error))
        return {};
    // Callers take an empty result as "loadable", so an error without a reason needs some text, or
    // the refused bytes would be written after all.
    return error.reason.isEmpty() ? QStringLiteral("неизвестна грешка") : error.reason;
}

// The message states that the file is unchanged, so this may be called only before the write has
// begun.
void reportUnreadable(ui::Messages& msg, const QString& reason, const QString& path)
{
    msg.ask({QStringLiteral("Данните не могат да бъдат записани като четим XML файл (") + reason +
                 QStringLiteral("). Файлът не е променен.\n") + path,
             kWriteTitle, ui::Icon::Critical, ui::Buttons::Ok, ui::Answer::Ok});
}

} // namespace

QString EmptyDataFileText(const AppState& state)
{
    // The value stands between apostrophes, so an apostrophe in it must be
    // escaped too (toHtmlEscaped leaves it).
    QString version = state.StrDoc.root().attr(names::kVersion).toHtmlEscaped();
    // This has to follow toHtmlEscaped: done first, the ampersand of the inserted entity would
    // itself be escaped.
    version.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    return QStringLiteral("<?xml version='1.0' encoding='windows-1251'?><positions version='") + version +
           QStringLiteral("'></positions>");
}

void WriteXMLFile(AppState& state, const QString& path, const QString& content)
{
    const QString text = content.isEmpty() ? EmptyDataFileText(state) : content;
    // Reset before the attempt, so that an earlier failure is not read as the result of this call.
    // The function returns nothing, so a caller has to look here.
    state.WriteStatus = QStringLiteral("0");
    const QByteArray bytes = xml::toCp1251(text, true);
    const QString unreadable = unreadableReason(bytes);
    if (!unreadable.isEmpty()) {
        state.WriteStatus = QStringLiteral("1");
        reportUnreadable(state.msg(), unreadable, path);
        return;
    }
    const io::WriteResult r = io::writeFileAtomically(path, bytes);
    if (r.ok())
        return;
    // "2" is kept for denied access; a full disk, other write errors and content that would not
    // load again share "1".
    state.WriteStatus = r.failure == io::WriteFailure::AccessDenied ? QStringLiteral("2") : QStringLiteral("1");
    reportWriteFailure(state.msg(), r, path, false);
}

bool SaveDocumentFile(AppState& state, const xml::Document& doc, const QString& path, const QString& confinedTo)
{
    return SaveDocumentBytes(state, doc.toBytes(), path, confinedTo);
}

bool SaveDocumentBytes(AppState& state, const QByteArray& bytes, const QString& path, const QString& confinedTo)
{
    // Tested ahead of the parse, so that a document that could not be turned into bytes gets its
    // own message and does not replace a good file with an empty one.
    if (bytes.isEmpty()) {
        state.msg().ask({QStringLiteral("Няма данни за запис.\n") + path, kWriteTitle, ui::Icon::Critical,
                         ui::Buttons::Ok, ui::Answer::Ok});
        return false;
    }
    const QString unreadable = unreadableReason(bytes);
    if (!unreadable.isEmpty()) {
        reportUnreadable(state.msg(), unreadable, path);
        return false;
    }
    const io::WriteResult r = io::writeFileAtomically(path, bytes, confinedTo);
    if (!r.ok()) {
        reportWriteFailure(state.msg(), r, path, true);
        return false;
    }
    return true;
}

bool SaveDataFile(AppState& state)
{
    // The path follows WorkYear, so ElmDoc must be saved before WorkYear moves to another year;
    // otherwise one year's data would go into another year's file.
    return SaveDocumentFile(state, state.ElmDoc, state.DataFilePath(state.WorkYear));
}

bool SaveConfig(AppState& state) { return SaveDocumentFile(state, state.ConfigDoc, state.ConfigPath()); }

void LoadDataFile(AppState& state, const QString& path)
{
    ui::Messages& msg = state.msg();
    // The result is not tested here: if the file could not be created, the load below fails, and
    // after the question the isFile test ends the program.
    if (!FileExists(path))
        WriteXMLFile(state, path, QString());

    QString reason;
    // Used for the first load and again after the fresh start; on failure it leaves in `reason`
    // the text for the message that follows.
    const auto loadChecked = [&]() {
        if (!state.ElmDoc.loadFile(path)) {
            reason = state.ElmDoc.parseError().reason;
            return false;
        }
        if (state.ElmDoc.root().name() != names::kPositions) {
            // Well-formed but not a data file: treated like a damaged one.
            reason = QStringLiteral("неочакван основен елемент <%1>").arg(state.ElmDoc.root().name());
            // The root's name is already copied into `reason`; clearing earlier would leave
            // nothing to name.
            state.ElmDoc.clear();
            return false;
        }
        return true;
    };
    if (loadChecked())
        return;

    const ui::Answer a = msg.ask({QStringLiteral("Грешка ") + reason + QStringLiteral(" във файл с данни ") + path +
                                      QStringLiteral("\n") +
                                      QStringLiteral("Желаете ли архивиране на грешния файл и създаване на нов празен "
                                                     "файл за периода?"),
                                  QStringLiteral("Грешка"), ui::Icon::Critical, ui::Buttons::YesNo, ui::Answer::Yes});
    // Refusing ends the program before anything is archived or replaced, so the damaged file stays
    // available.
    if (a != ui::Answer::Yes)
        ui::Messages::endSilently(QStringLiteral("data file refused"));

    const QString fileName = QFileInfo(path).fileName();
    QString archive;
    // Takes the first free name, Err(0) before the file name, then Err(1) and so on, so that an
    // earlier archive is not overwritten.
    for (int n = 0;; ++n) {
        archive = QDir(state.DataPath).filePath(QStringLiteral("Err(%1)").arg(n) + fileName);
        if (!QFileInfo::exists(archive))
            break;
    }
    // A byte copy that accepts an empty file: a zero-byte data file is
    // archived like any other damaged one.
    if (!QFileInfo(path).isFile() || !io::copyFileAtomically(path, archive).ok())
        msg.endProgram(QStringLiteral("Архивният файл ") + archive +
                       QStringLiteral(" не може да бъде записан. Данните във файла ") + path +
                       QStringLiteral(" не са променени."));

    msg.info(QStringLiteral("Архивния файл е записан под име ") + archive + QStringLiteral("\n") +
             QStringLiteral("Ако имате информация в този файл, която желаете да се възстанови - свържете се с "
                            "дистрибутора на програмата и изпратете архивния файл. За повече информация погледнете "
                            "в сайта за поддръжка на системата!"));

    // Reached only once the archive copy has succeeded, because this write replaces the damaged
    // file. If the write fails, the old content is still there, and the second load catches it and
    // ends the program.
    WriteXMLFile(state, path, QString());
    if (!loadChecked())
        msg.endProgram(QStringLiteral("Грешка ") + reason +
                       QStringLiteral(" във файл с данни ") + path);
}

// The stamp goes down to the minute only, so two backups within one minute share it;
// BackupDataFile tells them apart with a counter.
QString BackupStamp(const AppState& state)
{
    // Fixed form, whatever the locale: 5.3.2014_9.05
    return state.now().toString(QStringLiteral("d.M.yyyy_H.mm"));
}

bool BackupDataFile(AppState& state, int year, const QString& confinedTo,
                    const std::function<bool(const QString&)>& beforeWrite)
{
    const QString source = state.DataFilePath(year);
    // With nothing to copy, `beforeWrite` is not called either, so the caller hears of no path.
    if (!QFileInfo(source).isFile())
        return true;
    // Taken once, so the names tried below differ in the counter alone even if the minute changes
    // meanwhile.
    const QString stamp = BackupStamp(state);
    QString target = QDir(state.DataPath).filePath(QStringLiteral("Backup") + stamp + QStringLiteral(".xml"));
    // After Backup5.3.2014_9.05.xml come Backup5.3.2014_9.05_1.xml, then _2, until a name is free.
    for (int n = 1; QFileInfo::exists(target); ++n)
        target = QDir(state.DataPath).filePath(QStringLiteral("Backup%1_%2.xml").arg(stamp).arg(n));
    // Called after the search for a free name, so the path it hears is the one the copy will use.
    if (beforeWrite && !beforeWrite(target))
        return false;
    const io::WriteResult r = io::copyFileAtomically(source, target, 10240, {}, confinedTo);
    if (!r.ok()) {
        reportWriteFailure(state.msg(), r, target, true);
        return false;
    }
    return true;
}

} // namespace core
