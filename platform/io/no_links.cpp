/*
 * Answers what stands at a path without following a link in its last part, and walks from a base
 * folder down to a folder below it. partsBelow compares the two paths as text and yields the names
 * in between; placeOfFolder inspects these one by one, while openFolderBelow opens them one by
 * one.
 */
#include "no_links.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io {

namespace {

bool lstatOf(const QString& path, struct stat& st)
{
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// The parts of `folder` below `base`, or nothing with `inside` false.
QStringList partsBelow(const QString& base, const QString& folder, bool& inside)
{
    // Cleaning works on the text alone: ".." and doubled slashes go before the comparison, but
    // links stay in as plain names.
    const QString b = QDir::cleanPath(QDir(base).absolutePath());
    const QString f = QDir::cleanPath(QDir(folder).absolutePath());
    inside = true;
    if (f == b)
        return {};
    // The closing slash keeps /srv/app2 from counting as below /srv/app; the root already ends in
    // one. For /srv/app/a/b the parts are a and b.
    const QString prefix = b.endsWith(QLatin1Char('/')) ? b : b + QLatin1Char('/');
    if (!f.startsWith(prefix)) {
        inside = false;
        return {};
    }
    return f.mid(prefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

bool pathTaken(const QString& path)
{
    struct stat st {};
    return lstatOf(path, st);
}

bool isSymbolicLink(const QString& path)
{
    struct stat st {};
    return lstatOf(path, st) && S_ISLNK(st.st_mode);
}

bool isPlainFile(const QString& path)
{
    struct stat st {};
    return lstatOf(path, st) && S_ISREG(st.st_mode);
}

bool isRealFolder(const QString& path)
{
    struct stat st {};
    return lstatOf(path, st) && S_ISDIR(st.st_mode);
}

bool isRunnableFile(const QString& path)
{
    struct stat st {};
    return lstatOf(path, st) && S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
}

// The answer holds only for the moment of the call; openFolderBelow tests each part again as it
// opens it.
FolderPlace placeOfFolder(const QString& base, const QString& folder)
{
    bool inside = false;
    const QStringList parts = partsBelow(base, folder, inside);
    if (!inside)
        return FolderPlace::Outside;
    QString path = QDir::cleanPath(QDir(base).absolutePath());
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        struct stat st {};
        if (!lstatOf(path, st))
            return FolderPlace::Inside; // the rest will be made
        if (S_ISLNK(st.st_mode))
            return FolderPlace::Link;
    }
    return FolderPlace::Inside;
}

int openFolderBelow(const QString& base, const QString& folder)
{
    bool inside = false;
    const QStringList parts = partsBelow(base, folder, inside);
    if (!inside) {
        errno = EXDEV;
        return -1;
    }
    int fd = ::open(QFile::encodeName(QDir(base).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const QString& part : parts) {
        if (fd < 0)
            return -1;
        // Resolved against the parent held open, so swapping a part already passed cannot redirect
        // the walk.
        const int next = ::openat(fd, QFile::encodeName(part).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Saved because close may overwrite errno, and the caller needs the reason openat gave.
        const int err = errno;
        ::close(fd);
        errno = err;
        fd = next;
    }
    return fd;
}

} // namespace io
