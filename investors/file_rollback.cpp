#include "file_rollback.h"

#include "attachments.h"
#include "file_reader.h"
#include "import_journal.h"
#include "no_links.h"
#include "safe_writer.h"
#include "temporary_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace investors {

namespace {
// A file kept in memory is one of the program's own: a data file, the
// configuration or a document.
constexpr qint64 kMaxKeptBytes = 1024ll * 1024 * 1024;
} // namespace

FileRollback::~FileRollback()
{
    if (!entries_.isEmpty())
        undo();
}

bool FileRollback::fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

int FileRollback::openFolderOf(const QString& path, QByteArray& name) const
{
    const QFileInfo fi(QDir::cleanPath(QDir(path).absolutePath()));
    name = QFile::encodeName(fi.fileName());
    if (base_.isEmpty())
        return ::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return io::openFolderBelow(base_, fi.absolutePath());
}

bool FileRollback::remember(const QString& path, QString* error)
{
    Entry e;
    e.path = path;
    if (PathTaken(path)) {
        e.existed = true;
        // Under the writer's short temporary form, held while this change
        // runs; the journal names it, so that a kill is undone from it.
        // Where no hard link can be made, a copy (on the disk, so that a
        // kill can still be undone); on a full disk, the bytes in memory.
        e.keptAs = io::linkUnderTemporaryName(path);
        if (e.keptAs.isEmpty())
            e.keptAs = io::copyUnderTemporaryName(path);
        if (e.keptAs.isEmpty()) {
            io::ReadResult kept = io::readRegularFile(path, kMaxKeptBytes, io::Links::Refuse);
            if (!kept.ok())
                return fail(error, kept.error);
            e.bytes = std::move(kept.bytes);
        }
    }
    if (journal_) {
        const bool noted = !e.existed ? journal_->created(path)
                           : e.keptAs.isEmpty() ? journal_->memory(path)
                                                : journal_->keep(path, e.keptAs);
        if (!noted) {
            if (!e.keptAs.isEmpty()) {
                ::unlink(QFile::encodeName(e.keptAs).constData());
                io::releaseTemporaryName(e.keptAs);
            }
            return fail(error, journal_->error());
        }
    }
    entries_.append(std::move(e));
    return true;
}

bool FileRollback::created(const QString& path, bool keepIfUndoFails)
{
    if (journal_ && !journal_->backup(path))
        return false;
    Entry e;
    e.path = path;
    e.keepIfUndoFails = keepIfUndoFails;
    entries_.append(std::move(e));
    return true;
}

bool FileRollback::makeFolder(const QString& path)
{
    // A link to a folder is no folder here: what is written into it would
    // land wherever the link points.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (io::isRealFolder(clean))
        return true;
    if (io::isSymbolicLink(clean))
        return false;
    if (!makeFolder(QFileInfo(clean).absolutePath()))
        return false;
    if (journal_ && !journal_->folder(clean))
        return false;
    QByteArray name;
    const int dfd = openFolderOf(clean, name);
    const bool made = dfd >= 0 && ::mkdirat(dfd, name.constData(), 0777) == 0;
    if (dfd >= 0)
        ::close(dfd);
    if (!made)
        return io::isRealFolder(clean);
    Entry e;
    e.path = clean;
    e.folder = true;
    entries_.append(std::move(e));
    return true;
}

QStringList FileRollback::undo(QStringList* kept)
{
    QStringList failed;
    // What stays when anything else fails is looked at last.
    QList<Entry> order;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (!it->keepIfUndoFails)
            order << *it;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->keepIfUndoFails)
            order << *it;
    for (auto it = order.begin(); it != order.end(); ++it) {
        bool ok = true;
        QByteArray name;
        const int dfd = openFolderOf(it->path, name);
        if (it->folder) {
            ok = dfd >= 0 && ::unlinkat(dfd, name.constData(), AT_REMOVEDIR) == 0;
        } else if (!it->keptAs.isEmpty()) {
            const QByteArray keptName = QFile::encodeName(QFileInfo(it->keptAs).fileName());
            ok = dfd >= 0 && ::renameat(dfd, keptName.constData(), dfd, name.constData()) == 0;
            // A rename between two links to the same file does nothing: the
            // file was never replaced, and the spare link goes. A link that
            // could not be put back stays, held, as the only old copy.
            struct stat st {};
            if (ok && ::fstatat(dfd, keptName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                ::unlinkat(dfd, keptName.constData(), 0);
            if (ok)
                io::releaseTemporaryName(it->keptAs);
            else if (kept)
                *kept << it->keptAs;
        } else if (it->existed) {
            // Only a file that was changed is written back: one that was
            // never replaced (its write failed first) may well be one that
            // cannot be written at all.
            if (!unchanged(*it))
                ok = io::writeFileAtomically(it->path, it->bytes, base_).ok();
        } else if (PathTaken(it->path) && !(it->keepIfUndoFails && !failed.isEmpty())) {
            ok = dfd >= 0 && ::unlinkat(dfd, name.constData(), 0) == 0;
        }
        if (dfd >= 0)
            ::close(dfd);
        if (!ok)
            failed << it->path;
    }
    entries_.clear();
    // Whatever could not be put back stays in the journal, for the next
    // start to try again.
    if (journal_ && failed.isEmpty())
        journal_->remove();
    return failed;
}

void FileRollback::commit()
{
    // The journal goes first: from here on the change stands.
    if (journal_)
        journal_->remove();
    for (const Entry& e : entries_)
        if (!e.keptAs.isEmpty()) {
            ::unlink(QFile::encodeName(e.keptAs).constData());
            io::releaseTemporaryName(e.keptAs);
        }
    entries_.clear();
}

bool FileRollback::unchanged(const Entry& e)
{
    if (!IsPlainFile(e.path))
        return false;
    const io::ReadResult now = io::readRegularFile(e.path, kMaxKeptBytes, io::Links::Refuse);
    return now.ok() && now.bytes == e.bytes;
}

} // namespace investors
