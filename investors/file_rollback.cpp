#include "file_rollback.h"

#include "attachments.h"
#include "file_reader.h"
#include "no_links.h"
#include "safe_writer.h"
#include "temporary_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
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

bool FileRollback::remember(const QString& path, QString* error)
{
    Entry e;
    e.path = path;
    if (PathTaken(path)) {
        e.existed = true;
        // Under the writer's short temporary form, so that folder listings
        // skip it and the next write clears it should the program be killed.
        e.keptAs = io::linkUnderTemporaryName(path);
        if (e.keptAs.isEmpty()) {
            io::ReadResult kept = io::readRegularFile(path, kMaxKeptBytes, io::Links::Refuse);
            if (!kept.ok()) {
                if (error)
                    *error = kept.error;
                return false;
            }
            e.bytes = std::move(kept.bytes);
        }
    }
    entries_.append(std::move(e));
    return true;
}

void FileRollback::created(const QString& path, bool keepIfUndoFails)
{
    Entry e;
    e.path = path;
    e.keepIfUndoFails = keepIfUndoFails;
    entries_.append(std::move(e));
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
    if (::mkdir(QFile::encodeName(clean).constData(), 0777) != 0)
        return io::isRealFolder(clean);
    Entry e;
    e.path = clean;
    e.folder = true;
    entries_.append(std::move(e));
    return true;
}

QStringList FileRollback::undo()
{
    QStringList failed;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        bool ok = true;
        if (it->folder) {
            ok = ::rmdir(QFile::encodeName(it->path).constData()) == 0;
        } else if (!it->keptAs.isEmpty()) {
            const QByteArray kept = QFile::encodeName(it->keptAs);
            ok = ::rename(kept.constData(), QFile::encodeName(it->path).constData()) == 0;
            // A rename between two links to the same file does nothing: the
            // file was never replaced, and the spare link goes. A link that
            // could not be put back stays, claimed, as the only old copy.
            if (ok && PathTaken(it->keptAs))
                ::unlink(kept.constData());
            if (ok)
                io::releaseTemporaryName(it->keptAs);
        } else if (it->existed) {
            // Only a file that was changed is written back: one that was
            // never replaced (its write failed first) may well be one that
            // cannot be written at all.
            if (!unchanged(*it))
                ok = io::writeFileAtomically(it->path, it->bytes).ok();
        } else if (PathTaken(it->path) && !(it->keepIfUndoFails && !failed.isEmpty())) {
            ok = QFile::remove(it->path);
        }
        if (!ok)
            failed << it->path;
    }
    entries_.clear();
    return failed;
}

void FileRollback::commit()
{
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
