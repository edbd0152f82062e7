#include "file_rollback.h"

#include "attachments.h"
#include "safe_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace investors {

namespace {

// A name of the writer's temporary form, so that folder listings skip it.
QString keptName(const QString& path, int n)
{
    const QFileInfo fi(path);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".undo%1.kalvir-tmp").arg(n);
}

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
        const QByteArray from = QFile::encodeName(path);
        for (int n = 0; n < 100 && e.keptAs.isEmpty(); ++n) {
            const QString candidate = keptName(path, n);
            if (::link(from.constData(), QFile::encodeName(candidate).constData()) == 0)
                e.keptAs = candidate;
            else if (errno != EEXIST)
                break;
        }
        if (e.keptAs.isEmpty()) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                if (error)
                    *error = f.errorString();
                return false;
            }
            e.bytes = f.readAll();
            if (f.error() != QFileDevice::NoError) {
                if (error)
                    *error = f.errorString();
                return false;
            }
        }
    }
    entries_.append(std::move(e));
    return true;
}

void FileRollback::created(const QString& path)
{
    Entry e;
    e.path = path;
    entries_.append(std::move(e));
}

bool FileRollback::makeFolder(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir())
        return true;
    if (!makeFolder(QFileInfo(clean).absolutePath()))
        return false;
    if (::mkdir(QFile::encodeName(clean).constData(), 0777) != 0)
        return QFileInfo(clean).isDir();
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
            // file was never replaced, and the spare link goes.
            if (ok && PathTaken(it->keptAs))
                ::unlink(kept.constData());
        }
        else if (it->existed)
            ok = io::writeFileAtomically(it->path, it->bytes).ok();
        else if (PathTaken(it->path))
            ok = QFile::remove(it->path);
        if (!ok)
            failed << it->path;
    }
    entries_.clear();
    return failed;
}

void FileRollback::commit()
{
    for (const Entry& e : entries_)
        if (!e.keptAs.isEmpty())
            ::unlink(QFile::encodeName(e.keptAs).constData());
    entries_.clear();
}

} // namespace investors
