#include "temporary_names.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace io {

namespace {

constexpr const char kSuffix[] = ".kalvir-tmp";
constexpr int kRandomLength = 6;
constexpr int kTries = 100;

// A claimed name: the folder by device and inode (its path may be spelled
// many ways) and the name inside it.
struct Claim {
    dev_t dev;
    ino_t ino;
    QByteArray name;
    bool operator==(const Claim& o) const { return dev == o.dev && ino == o.ino && name == o.name; }
};
size_t qHash(const Claim& c, size_t seed = 0) { return ::qHash(c.name, seed) ^ size_t(c.ino); }

QMutex g_mutex;
QSet<Claim>& claims()
{
    static QSet<Claim> set;
    return set;
}

bool claimOf(int folderFd, const QByteArray& name, Claim& out)
{
    struct stat st {};
    if (::fstat(folderFd, &st) != 0)
        return false;
    out = {st.st_dev, st.st_ino, name};
    return true;
}

void setClaim(int folderFd, const QByteArray& name, bool take)
{
    Claim c;
    if (!claimOf(folderFd, name, c))
        return;
    QMutexLocker lock(&g_mutex);
    if (take)
        claims().insert(c);
    else
        claims().remove(c);
}

bool claimed(const Claim& c)
{
    QMutexLocker lock(&g_mutex);
    return claims().contains(c);
}

QByteArray freshName()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name(".");
    for (int i = 0; i < kRandomLength; ++i)
        name += alphabet[QRandomGenerator::global()->bounded(62)];
    return name + kSuffix;
}

int openFolderOf(const QString& path)
{
    return ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

bool isTemporaryName(const QString& fileName)
{
    static const QRegularExpression forms(QStringLiteral(
        "^\\.(?:[A-Za-z0-9]{6}|.+\\.[A-Za-z0-9]{6}|.+\\.undo[0-9]{1,2})\\.kalvir-tmp$"),
        QRegularExpression::DotMatchesEverythingOption);
    return forms.match(fileName).hasMatch();
}

int createTemporaryFile(int folderFd, QByteArray& name)
{
    for (int i = 0; i < kTries; ++i) {
        const QByteArray candidate = freshName();
        const int fd = ::openat(folderFd, candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            name = candidate;
            setClaim(folderFd, name, true);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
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
            if (::linkat(dfd, from.constData(), dfd, candidate.constData(), 0) == 0) {
                setClaim(dfd, candidate, true);
                result = QFileInfo(path).absolutePath() + QLatin1Char('/') + QFile::decodeName(candidate);
            } else if ((err = errno) != EEXIST) {
                break;
            }
        }
        ::close(dfd);
    }
    if (result.isEmpty() && error)
        *error = err;
    return result;
}

void releaseTemporaryName(int folderFd, const QByteArray& name) { setClaim(folderFd, name, false); }

void releaseTemporaryName(const QString& path)
{
    const int dfd = openFolderOf(path);
    if (dfd < 0)
        return;
    releaseTemporaryName(dfd, QFile::encodeName(QFileInfo(path).fileName()));
    ::close(dfd);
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
        struct stat st {};
        Claim c;
        if (::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            !claimOf(folderFd, name, c) || claimed(c))
            continue;
        ::unlinkat(folderFd, name.constData(), 0);
    }
}

} // namespace io
