#include "forexport_files.h"

#include "helpers.h"
#include "messages.h"
#include "no_links.h"
#include "widget_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace project_card {

namespace {

void reportRefusal(ui::Messages& msg, const QString& name, core::NameProblem problem, const QString& folder)
{
    msg.error(core::RefusalText(name, problem, folder));
}

// The folder opened without following a link in its last part (its parent
// is the program folder), or -1.
int openOwnFolder(const QString& folder)
{
    const QString own = QDir::cleanPath(QDir(folder).absolutePath());
    return io::openFolderBelow(QFileInfo(own).absolutePath(), own);
}

} // namespace

QString OpenFailureText(const QString& name) { return QStringLiteral("Файлът не може да бъде отворен: ") + name; }

CopyResult CopyIntoFolder(ui::Messages& msg, const QString& folder, const QString& source, const QString& storedName,
                          bool prompt)
{
    const core::AttachmentPath target = core::CheckedAttachmentPath(folder, storedName);
    if (!target.ok()) {
        reportRefusal(msg, storedName, target.problem, folder);
        return CopyResult::Refused;
    }
    if (io::isSymbolicLink(source)) {
        reportRefusal(msg, source, core::NameProblem::Link, folder);
        return CopyResult::Refused;
    }
    // A failure to create the folder shows as the copy's own failure.
    ::mkdir(QFile::encodeName(folder).constData(), 0777);
    // The copy opens the folder from its parent without following a link,
    // should one have been put there since the check.
    return core::CopyFileWithPrompt(msg, source, target.path, prompt, QFileInfo(folder).absolutePath())
               ? CopyResult::Copied
               : CopyResult::Failed;
}

RemoveOutcome RemoveStoredFile(const QString& folder, const QString& name)
{
    RemoveOutcome out;
    const auto finish = [&out](RemoveOutcome::Result result, int err = 0) {
        out.result = result;
        if (result == RemoveOutcome::Result::Failed) {
            out.error = err;
            out.description = QString::fromLocal8Bit(std::strerror(err));
        }
        return out;
    };
    const core::AttachmentPath target = core::CheckedAttachmentPath(folder, name);
    if (!target.ok()) {
        out.problem = target.problem;
        return finish(RemoveOutcome::Result::Refused);
    }
    const int dfd = openOwnFolder(folder);
    if (dfd < 0 && errno != ENOENT) {
        const int err = errno;
        if (err != ELOOP && err != ENOTDIR)
            return finish(RemoveOutcome::Result::Failed, err);
        out.problem = core::NameProblem::LinkedFolder;
        return finish(RemoveOutcome::Result::Refused);
    }
    const QByteArray entry = QFile::encodeName(name);
    struct stat st {};
    if (dfd < 0 || ::fstatat(dfd, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (dfd >= 0)
            ::close(dfd);
        return finish(RemoveOutcome::Result::Missing);
    }
    // Only a file: a folder of that name is nobody's attachment.
    if (!S_ISREG(st.st_mode)) {
        ::close(dfd);
        return finish(RemoveOutcome::Result::Failed, EISDIR);
    }
    const bool unlinked = ::unlinkat(dfd, entry.constData(), 0) == 0;
    const int err = errno;
    ::close(dfd);
    if (!unlinked)
        return finish(err == ENOENT ? RemoveOutcome::Result::Missing : RemoveOutcome::Result::Failed, err);
    return finish(RemoveOutcome::Result::Removed);
}

bool OpenStoredFile(ui::Messages& msg, const QString& folder, const QString& name)
{
    const core::AttachmentPath target = core::CheckedAttachmentPath(folder, name);
    if (!target.ok()) {
        reportRefusal(msg, name, target.problem, folder);
        return false;
    }
    const bool runnable =
        name.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive) || io::isRunnableFile(target.path);
    if (!io::isPlainFile(target.path) || runnable || !ui::openWithDefaultProgram(target.path)) {
        msg.error(OpenFailureText(name));
        return false;
    }
    return true;
}

} // namespace project_card
