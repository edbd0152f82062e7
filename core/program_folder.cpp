#include "program_folder.h"

#include "app_state.h"

#include "no_links.h"
#include "temporary_names.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

ProgramLocation LocateProgram(const char* argv0)
{
    QString path = QString::fromLocal8Bit(argv0 ? argv0 : "");
    if (!path.contains(QLatin1Char('/'))) {
        // A bare name was found through PATH by the shell.
        const QStringList dirs = QString::fromLocal8Bit(std::getenv("PATH") ? std::getenv("PATH") : "")
                                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (const QString& d : dirs) {
            const QFileInfo candidate(QDir(d).filePath(path));
            if (candidate.exists() && candidate.isExecutable()) {
                path = candidate.filePath();
                break;
            }
        }
    }
    const QFileInfo fi(path);
    // absolutePath() makes the folder absolute without resolving links.
    ProgramLocation loc;
    loc.folder = QDir::cleanPath(fi.absolutePath());
    loc.exeName = fi.completeBaseName();
    if (loc.exeName.isEmpty())
        loc.exeName = QStringLiteral("kalvir");
    return loc;
}

QString ProgramLockPath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("kalvir.lock")); }

namespace {

constexpr qint64 kMaxLockBytes = 4096;
// A lock that names no holder for longer than this was cut off while it was
// made; a copy writing its lock takes microseconds.
constexpr qint64 kUnnamedStaleMs = 5000;
constexpr int kWaitStepMs = 100;

QString nativeFolder(const QString& folder) { return QDir::toNativeSeparators(folder); }

QByteArray ownerBytes(const LockOwner& o)
{
    return QByteArray::number(o.pid) + '\n' + o.program.toUtf8() + '\n' + o.host.toUtf8() + '\n';
}

LockOwner parseOwner(const QByteArray& bytes)
{
    LockOwner o;
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 4) // three lines, each ended
        return o;
    bool ok = false;
    const qint64 pid = lines.at(0).toLongLong(&ok);
    if (!ok || pid <= 0)
        return o;
    o.pid = pid;
    o.program = QString::fromUtf8(lines.at(1));
    o.host = QString::fromUtf8(lines.at(2));
    return o;
}

bool processAlive(qint64 pid) { return ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }

qint64 ageMs(const struct stat& st)
{
    const qint64 mtime = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return QDateTime::currentMSecsSinceEpoch() - mtime;
}

[[noreturn]] void refuse(AppState& state, const QString& text, const QString& reason, bool inUse = false)
{
    if (inUse)
        state.msg().ask({text, ui::applicationTitle(), ui::Icon::Exclamation, ui::Buttons::Ok});
    else
        state.msg().error(text);
    ui::Messages::endSilently(reason);
}

// Writes this process's lock under a temporary name (locked from its
// making) and puts it in place whole: beside no lock at all (`replace`
// false) or over the stale one. The descriptor that holds it, or -1 with
// errno set (EEXIST: another copy put its lock there first).
int putLock(int folderFd, bool replace)
{
    QByteArray temp;
    const int fd = io::createTemporaryFile(folderFd, temp);
    if (fd < 0)
        return -1;
    const QByteArray bytes = ownerBytes(ThisProcess());
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    int err = errno;
    bool placed = false;
    if (written) {
        placed = replace ? ::renameat(folderFd, temp.constData(), folderFd, "kalvir.lock") == 0
                         : ::linkat(folderFd, temp.constData(), folderFd, "kalvir.lock", 0) == 0;
        err = errno;
    }
    if (!placed || !replace)
        ::unlinkat(folderFd, temp.constData(), 0);
    if (!placed) {
        ::close(fd);
        errno = err;
        return -1;
    }
    ::fsync(folderFd);
    return fd;
}

} // namespace

LockOwner ThisProcess()
{
    LockOwner o;
    o.pid = QCoreApplication::applicationPid();
    o.program = QCoreApplication::applicationName();
    o.host = QSysInfo::machineHostName();
    return o;
}

FolderLock::~FolderLock()
{
    // Only our own file goes: the name may stand for another's by now.
    struct stat byName {}, byFd {};
    const QByteArray path = QFile::encodeName(path_);
    if (::lstat(path.constData(), &byName) == 0 && ::fstat(fd_, &byFd) == 0 && byName.st_dev == byFd.st_dev &&
        byName.st_ino == byFd.st_ino)
        ::unlink(path.constData());
    ::close(fd_);
}

QString FolderInUseText(const QString& folder, const LockOwner& owner)
{
    QString text = QStringLiteral("Програмата вече работи с тази папка.\n") + nativeFolder(folder);
    if (!owner.known())
        return text;
    const QString program = owner.program.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(owner.program);
    text += QStringLiteral("\nРаботи на компютъра %1 като процес %2%3.").arg(owner.host).arg(owner.pid).arg(program);
    if (owner.host != ThisProcess().host)
        text += QStringLiteral("\nАко програмата вече не работи на компютъра %1, файлът kalvir.lock в папката може "
                               "да бъде изтрит.")
                    .arg(owner.host);
    return text;
}

QString LockNotAFileText(const QString& folder)
{
    return QStringLiteral("Файлът kalvir.lock в папката на програмата не е обикновен файл (а папка, символна връзка "
                          "или специален файл) и папката не може да бъде заключена. Премахнете го и стартирайте "
                          "програмата отново.\n") +
           nativeFolder(folder);
}

QString LockNotWrittenText(const QString& folder, const QString& why)
{
    return QStringLiteral("Файлът kalvir.lock не може да бъде записан в папката на програмата, а без него две копия "
                          "на програмата биха записвали едни и същи файлове. Програмата работи само с папка, в "
                          "която може да записва.\n") +
           nativeFolder(folder) + QStringLiteral("\n") + why;
}

std::unique_ptr<FolderLock> LockProgramFolder(AppState& state)
{
    const QString folder = state.AppDir;
    const QString path = ProgramLockPath(folder);
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        refuse(state, LockNotWrittenText(folder, QString::fromLocal8Bit(std::strerror(errno))), QStringLiteral("no lock"));
    struct FolderCloser {
        int fd;
        ~FolderCloser() { ::close(fd); }
    } closer{folderFd};

    for (;;) {
        struct stat st {};
        if (::fstatat(folderFd, "kalvir.lock", &st, AT_SYMLINK_NOFOLLOW) != 0) {
            const int fd = putLock(folderFd, false);
            if (fd >= 0)
                return std::make_unique<FolderLock>(fd, path);
            if (errno == EEXIST)
                continue; // another copy was quicker: look at its lock
            refuse(state, LockNotWrittenText(folder, QString::fromLocal8Bit(std::strerror(errno))), QStringLiteral("no lock"));
        }
        // A FIFO, a folder or a link is never opened as a lock.
        if (!S_ISREG(st.st_mode))
            refuse(state, LockNotAFileText(folder), QStringLiteral("lock is no file"));
        const int fd = ::openat(folderFd, "kalvir.lock", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;
            refuse(state, LockNotWrittenText(folder, QString::fromLocal8Bit(std::strerror(errno))), QStringLiteral("no lock"));
        }
        struct FdCloser {
            int fd;
            ~FdCloser() { ::close(fd); }
        } fdCloser{fd};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
            refuse(state, LockNotAFileText(folder), QStringLiteral("lock is no file"));
        char buffer[kMaxLockBytes];
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
        const LockOwner owner = parseOwner(n > 0 ? QByteArray(buffer, int(n)) : QByteArray());
        const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool flockWorks = free || errno == EWOULDBLOCK;
        struct stat now {};
        const bool sameFile = ::fstatat(folderFd, "kalvir.lock", &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                              now.st_dev == st.st_dev && now.st_ino == st.st_ino;
        if (!sameFile)
            continue; // replaced or removed meanwhile: look again
        bool stale = false;
        if (owner.known()) {
            // Only this computer can tell whether its holder still runs.
            if (owner.host == ThisProcess().host)
                stale = flockWorks ? free : !processAlive(owner.pid);
        } else if (free || !flockWorks) {
            if (ageMs(st) < kUnnamedStaleMs) {
                // Still being made, or cut off just now: wait for it to
                // name its holder, or to grow old.
                ::flock(fd, LOCK_UN);
                QThread::msleep(kWaitStepMs);
                continue;
            }
            stale = true;
        }
        if (!stale)
            refuse(state, FolderInUseText(folder, owner), QStringLiteral("program folder in use"), true);
        // Taken over while its flock is ours, so that no other start takes
        // it over at the same time.
        const int held = putLock(folderFd, true);
        if (held < 0)
            refuse(state, LockNotWrittenText(folder, QString::fromLocal8Bit(std::strerror(errno))), QStringLiteral("no lock"));
        return std::make_unique<FolderLock>(held, path);
    }
}

void ClearLeftovers(const AppState& state)
{
    const QString folder = state.AppDir;
    const QDir dir(folder);
    QStringList folders = dir.entryList({QStringLiteral("data_*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    folders << QStringLiteral("forexport") << QStringLiteral(".");
    for (const QString& name : folders) {
        // Through no link below the program folder: what lies elsewhere is
        // not ours to clear.
        const int fd = io::openFolderBelow(folder, QDir::cleanPath(dir.filePath(name)));
        if (fd < 0)
            continue;
        io::clearStaleTemporaries(fd);
        ::close(fd);
    }
}

} // namespace core
