/*
 * Deletes and copies the data folders of register entries on disk. Both operations check the ids
 * first, then that the folders are the program's own and not links, and touch the disk after that.
 * Deletion works through one open folder descriptor, while copying goes file by file through an
 * atomic copy. Failures are shown through the message object and also returned as false.
 */
#include "razp_folders.h"

#include "app_state.h"
#include "attachment_names.h"
#include "configuration.h"
#include "helpers.h"
#include "messages.h"
#include "no_links.h"
#include "razp_entries.h"
#include "safe_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace investors {

namespace {

// Takes the error number as an argument because a call made in between may overwrite errno.
QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

void reportDeleteFailure(ui::Messages& msg, int err)
{
    msg.error(QStringLiteral("Грешка при изтриване на папка: ") + systemText(err));
}

// The names of the regular files directly inside a folder, never through a
// link.
QStringList regularFileNames(const QString& folder)
{
    QStringList names;
    QDir dir(folder);
    // Lists hidden and system entries too, so that such data files are not left behind by a copy.
    // The filter below then drops folders, links and names that mark a temporary file.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& fi : entries)
        if (io::isPlainFile(fi.absoluteFilePath()) && !io::isTemporaryName(fi.fileName()))
            names << fi.fileName();
    return names;
}

} // namespace

bool DeleteFolder(const core::AppState& state, ui::Messages& msg, const QString& sId)
{
    if (!core::IsUsableRazpEntryId(sId)) {
        msg.error(core::RefusedRazpIdText(sId));
        return false;
    }
    if (!core::IsOwnFolder(state, state.DataFolderFor(sId))) {
        msg.error(core::LinkedFolderText(state.DataFolderFor(sId)));
        return false;
    }
    const QByteArray folder = QFile::encodeName(state.DataFolderFor(sId));
    // A data folder replaced by a link to another folder must not make us
    // delete that folder's files, even if it is swapped after the check.
    const int dfd = io::openFolderBelow(state.AppDir, state.DataFolderFor(sId));
    // errno is tested straight after the call, before anything can change it. ENOENT means there
    // is nothing to delete, which counts as success.
    if (dfd < 0) {
        if (errno == ENOENT)
            return true;
        reportDeleteFailure(msg, errno);
        return false;
    }
    DIR* dir = ::fdopendir(dfd);
    if (!dir) {
        // On success fdopendir takes over the descriptor; on failure it still belongs to this
        // function and must be closed here. The error is saved first because close may change
        // errno.
        const int err = errno;
        ::close(dfd);
        reportDeleteFailure(msg, err);
        return false;
    }
    // The names are collected before anything is deleted, since POSIX does not say whether readdir
    // still returns entries removed during the reading.
    QList<QByteArray> names;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    int firstError = 0;
    for (const QByteArray& name : names) {
        struct stat st {};
        // Looks at the entry itself and not at a link's target. Using the descriptor instead of a
        // path keeps the check and the unlink in the folder that was opened.
        if (::fstatat(dfd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISREG(st.st_mode))
            continue; // subfolders and links stay; the rmdir below then reports
        // One file that cannot be deleted does not stop the others; the first error is kept for
        // the message.
        if (::unlinkat(dfd, name.constData(), 0) != 0 && !firstError)
            firstError = errno;
    }
    ::closedir(dir); // closes dfd too
    // Returning before the rmdir reports the real cause; otherwise the user would read that the
    // folder is not empty.
    if (firstError) {
        reportDeleteFailure(msg, firstError);
        return false;
    }
    // rmdir removes an empty folder and nothing else, so a subfolder or link left by the loop
    // makes it fail and the user is told.
    if (::rmdir(folder.constData()) != 0) {
        reportDeleteFailure(msg, errno);
        return false;
    }
    return true;
}

bool CopyFolder(const core::AppState& state, ui::Messages& msg, const QString& sSource, const QString& sTarget)
{
    // Both ids are checked before either path is built, so a bad target id is refused before the
    // disk is touched.
    for (const QString& id : {sSource, sTarget}) {
        if (!core::IsUsableRazpEntryId(id)) {
            msg.error(core::RefusedRazpIdText(id));
            return false;
        }
    }
    const QString source = state.DataFolderFor(sSource);
    const QString target = state.DataFolderFor(sTarget);
    // Neither end may lead outside the program folder through a link.
    for (const QString& f : {source, target}) {
        if (!core::IsOwnFolder(state, f)) {
            msg.error(core::LinkedFolderText(f));
            return false;
        }
    }
    bool askEach = true;
    // Creating the folder doubles as the test for its existence, so the question comes up just
    // when the folder was already there.
    if (::mkdir(QFile::encodeName(target).constData(), 0777) != 0 && errno == EEXIST) {
        const ui::Answer a = msg.question(
            QStringLiteral("Папка ") + sTarget +
                QStringLiteral(" съществува физически на диска. При операцията може да бъде загубена информация от "
                               "тази папка при съвпадения на файлови имена. Желаете ли да продължите. Натиснете Yes "
                               "за автоматично презаписване на всички файлове, No за потвърждение преди презапис на "
                               "всеки файл или Cancel за изход"),
            QStringLiteral("Внимание"), ui::Buttons::YesNoCancel, ui::Icon::Exclamation, ui::Answer::No);
        if (a == ui::Answer::Cancel)
            return false;
        // Yes turns the question per file off, No leaves it on. In a folder just created it stays
        // on, but finds no file to ask about.
        askEach = a != ui::Answer::Yes;
    }

    // A source folder that is missing or empty gives no names, and the copy then succeeds with
    // nothing copied.
    const QStringList names = regularFileNames(source);
    bool allCopied = true;
    for (const QString& name : names) {
        const QString src = QDir(source).filePath(name);
        const QString dst = QDir(target).filePath(name);
        // Declining one file ends the whole copy instead of skipping that file; files copied
        // before it stay in the target.
        if (askEach && QFileInfo::exists(dst) && core::AskOverwrite(msg, dst) != ui::Answer::Ok)
            return false;
        // A byte copy that accepts an empty file: an empty file of the folder
        // is data too, and refusing it made the rename fail silently.
        const io::WriteResult r = io::copyFileAtomically(src, dst, 10240, {}, state.AppDir);
        // A failed file is reported and the loop goes on, so one run shows each failure; the
        // function still returns false at the end.
        if (!r.ok()) {
            msg.error(QStringLiteral("Грешка при копиране на файл ") + name + QStringLiteral(" от папка ") + source +
                      QStringLiteral(" към папка ") + target + QStringLiteral("\n") + r.description);
            allCopied = false;
        }
    }
    return allCopied;
}

} // namespace investors
