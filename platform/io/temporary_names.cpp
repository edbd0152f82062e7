#include "temporary_names.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io {

namespace {

constexpr const char kSuffix[] = ".kalvir-tmp";
constexpr int kRandomLength = 6;
constexpr int kTries = 100;

// The locks this process holds on kept copies, by the copy's path.
QMutex g_mutex;
QHash<QString, int>& held()
{
    static QHash<QString, int> map;
    return map;
}

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

QByteArray freshName()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray random(kRandomLength, 'x');
    for (char& c : random)
        c = alphabet[QRandomGenerator::global()->bounded(62)];
    // One of each kind at random places: no word a user would choose.
    const char kinds[3] = {char('A' + QRandomGenerator::global()->bounded(26)),
                           char('a' + QRandomGenerator::global()->bounded(26)),
                           char('0' + QRandomGenerator::global()->bounded(10))};
    int places[3];
    for (int i = 0; i < 3; ++i) {
        bool again = true;
        while (again) {
            places[i] = QRandomGenerator::global()->bounded(kRandomLength);
            again = false;
            for (int j = 0; j < i; ++j)
                again = again || places[j] == places[i];
        }
        random[places[i]] = kinds[i];
    }
    return "." + random + kSuffix;
}

int openFolderOf(const QString& path)
{
    return ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `name` in the folder still is the file open as `fd`: a clean-up
// may have removed it between its making and its lock.
bool stillNamed(int folderFd, const QByteArray& name, int fd)
{
    struct stat byName {}, byFd {};
    return ::fstatat(folderFd, name.constData(), &byName, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &byFd) == 0 &&
           sameFile(byName, byFd);
}

// Opens the regular file `name` of the folder and takes its lock without
// waiting: the descriptor, or -1 when it is held elsewhere or is no such
// file (errno set).
int openLocked(int folderFd, const QByteArray& name)
{
    int fd = ::openat(folderFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        fd = ::openat(folderFd, name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        !stillNamed(folderFd, name, fd)) {
        const int err = errno;
        ::close(fd);
        errno = err ? err : EAGAIN;
        return -1;
    }
    return fd;
}

// A link left by a kill to a file whose lock this process holds through
// another name (a kept copy of the same file): the lock is ours, the name is
// not, and it goes.
bool spareLinkOfHeld(int folderFd, const QByteArray& name)
{
    struct stat st {};
    if (::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return false;
    QMutexLocker lock(&g_mutex);
    bool ofHeld = false;
    for (auto it = held().cbegin(); it != held().cend(); ++it) {
        struct stat mine {};
        if (::fstat(it.value(), &mine) != 0 || !sameFile(mine, st))
            continue;
        if (QFileInfo(it.key()).fileName() == QFile::decodeName(name))
            return false; // the held name itself
        ofHeld = true;
    }
    return ofHeld;
}

void hold(const QString& path, int fd)
{
    const QString key = QFileInfo(path).absoluteFilePath();
    QMutexLocker lock(&g_mutex);
    if (const int old = held().value(key, -1); old >= 0)
        ::close(old);
    held().insert(key, fd);
}

} // namespace

bool isTemporaryName(const QString& fileName)
{
    const QByteArray n = fileName.toLatin1();
    if (fileName.size() != 1 + kRandomLength + int(sizeof kSuffix) - 1 || !n.startsWith('.') || !n.endsWith(kSuffix))
        return false;
    bool upper = false, lower = false, digit = false;
    for (int i = 1; i <= kRandomLength; ++i) {
        const char c = n.at(i);
        upper = upper || isUpper(c);
        lower = lower || isLower(c);
        digit = digit || isDigit(c);
        if (!isUpper(c) && !isLower(c) && !isDigit(c))
            return false;
    }
    return upper && lower && digit;
}

bool hasTemporarySuffix(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(kSuffix), Qt::CaseInsensitive);
}

int createTemporaryFile(int folderFd, QByteArray& name)
{
    for (int i = 0; i < kTries; ++i) {
        const QByteArray candidate = freshName();
        const int fd = ::openat(folderFd, candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno != EEXIST)
                return -1;
            continue;
        }
        // Another clean-up may have found the new file before its lock;
        // then it is gone, and a fresh name is tried.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(folderFd, candidate, fd)) {
            name = candidate;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

QString linkUnderTemporaryName(const QString& path, int* error)
{
    const int dfd = openFolderOf(path);
    int err = errno;
    QString result;
    if (dfd >= 0) {
        const QByteArray from = QFile::encodeName(QFileInfo(path).fileName());
        err = EEXIST;
        for (int i = 0; i < kTries && result.isEmpty(); ++i) {
            const QByteArray candidate = freshName();
            if (::linkat(dfd, from.constData(), dfd, candidate.constData(), 0) != 0) {
                if ((err = errno) != EEXIST)
                    break;
                continue;
            }
            const int fd = openLocked(dfd, candidate);
            if (fd < 0) {
                err = errno;
                struct stat st {};
                // A copy that cannot be locked is no copy to rely on; one
                // cleared meanwhile (or being cleared) makes way for another.
                if (err != EWOULDBLOCK && ::fstatat(dfd, candidate.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
                    ::unlinkat(dfd, candidate.constData(), 0);
                    break;
                }
                continue;
            }
            result = QFileInfo(path).absolutePath() + QLatin1Char('/') + QFile::decodeName(candidate);
            hold(result, fd);
        }
        ::close(dfd);
    }
    if (result.isEmpty() && error)
        *error = err;
    return result;
}

void holdTemporaryFile(const QString& path, int fd) { hold(path, fd); }

bool holdTemporaryName(const QString& path)
{
    if (!isTemporaryName(QFileInfo(path).fileName()))
        return false;
    const int dfd = openFolderOf(path);
    if (dfd < 0)
        return false;
    const int fd = openLocked(dfd, QFile::encodeName(QFileInfo(path).fileName()));
    ::close(dfd);
    if (fd < 0)
        return false;
    hold(path, fd);
    return true;
}

void releaseTemporaryName(const QString& path)
{
    QMutexLocker lock(&g_mutex);
    const auto it = held().find(QFileInfo(path).absoluteFilePath());
    if (it == held().end())
        return;
    ::close(it.value());
    held().erase(it);
}

void clearStaleTemporaries(int folderFd)
{
    const int listing = ::dup(folderFd);
    if (listing < 0)
        return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    // The duplicate shares the folder's read position with `folderFd`.
    ::rewinddir(dir);
    QList<QByteArray> stale;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (isTemporaryName(QFile::decodeName(name)))
            stale << name;
    }
    ::closedir(dir);
    for (const QByteArray& name : stale) {
        // Removed under its lock, so that nobody can take it up meanwhile.
        const int fd = openLocked(folderFd, name);
        if (fd >= 0) {
            ::unlinkat(folderFd, name.constData(), 0);
            ::close(fd);
        } else if (errno == EWOULDBLOCK && spareLinkOfHeld(folderFd, name)) {
            ::unlinkat(folderFd, name.constData(), 0);
        }
    }
}

void clearStaleTemporaries(const QString& folder)
{
    const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dfd < 0)
        return;
    clearStaleTemporaries(dfd);
    ::close(dfd);
}

} // namespace io
