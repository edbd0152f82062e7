#include "safe_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io {

bool isTemporaryName(const QString& fileName)
{
    return fileName.startsWith(QLatin1Char('.')) && fileName.endsWith(QLatin1String(".kalvir-tmp"));
}

namespace {

struct Fault {
    qint64 bytesLeft = -1;
    int error = 0;
    bool failRename = false;
};
Fault g_fault;

QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

WriteResult failure(int err)
{
    WriteResult r;
    if (err == ENOSPC || err == EDQUOT)
        r.failure = WriteFailure::DiskFull;
    else if (err == EACCES || err == EPERM || err == EROFS || err == EISDIR)
        r.failure = WriteFailure::AccessDenied;
    else
        r.failure = WriteFailure::Other;
    r.description = systemText(err);
    return r;
}

WriteResult accessDenied(const QString& why)
{
    return {WriteFailure::AccessDenied, why};
}

// A write killed half-way leaves its temporary file behind; the next write
// of the same file clears it. Only our own names for this one target match.
void removeStaleTemporaries(const QString& folder, const QString& fileName)
{
    const QString prefix = QLatin1Char('.') + fileName + QLatin1Char('.');
    const QDir dir(folder);
    for (const QString& n : dir.entryList({prefix + QStringLiteral("*.kalvir-tmp")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (n.startsWith(prefix) && n.size() == prefix.size() + 6 + 11 && isTemporaryName(n))
            ::unlink(QFile::encodeName(dir.filePath(n)).constData());
    }
}

} // namespace

void AtomicFile::injectFault(qint64 bytes, int error, bool failRename)
{
    g_fault = {bytes, error, failRename};
}

void AtomicFile::clearFault() { g_fault = {}; }

bool isWritableTarget(const QString& path)
{
    const QFileInfo fi(path);
    const QByteArray folder = QFile::encodeName(fi.absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return false;
    if (fi.isDir())
        return false;
    if (fi.exists() && ::access(QFile::encodeName(fi.absoluteFilePath()).constData(), W_OK) != 0)
        return false;
    return true;
}

bool syncFolder(const QString& folder)
{
    const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return false;
    const bool ok = ::fsync(dfd) == 0;
    ::close(dfd);
    return ok;
}

AtomicFile::AtomicFile(QString path) : path_(std::move(path)) {}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.isEmpty()) {
        ::unlink(QFile::encodeName(tempPath_).constData());
        tempPath_.clear();
    }
}

WriteResult AtomicFile::open()
{
    discard();
    const QFileInfo fi(path_);
    if (fi.isDir())
        return accessDenied(QStringLiteral("Is a directory"));
    // A rename over a read-only file succeeds on Linux; the user still
    // expects a read-only file to stay as it is.
    if (!isWritableTarget(path_))
        return accessDenied(systemText(EACCES));

    const QString folder = fi.absolutePath();
    removeStaleTemporaries(folder, fi.fileName());
    QByteArray templ = QFile::encodeName(folder + QLatin1String("/.") + fi.fileName() + QLatin1String(".XXXXXX"));
    // mkostemps keeps the suffix, so every temporary name is recognisable.
    templ += ".kalvir-tmp";
    const int fd = ::mkostemps(templ.data(), 11, O_CLOEXEC);
    if (fd < 0)
        return failure(errno);
    fd_ = fd;
    tempPath_ = QFile::decodeName(templ);

    // Keep the permissions of the file replaced; a new file gets the usual
    // rw for whoever the umask allows, never the executable bit.
    struct stat st {};
    mode_t mode;
    if (::stat(QFile::encodeName(fi.absoluteFilePath()).constData(), &st) == 0) {
        mode = st.st_mode & 0666;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
    return {};
}

WriteResult AtomicFile::write(const char* data, qint64 size)
{
    if (fd_ < 0)
        return failure(EBADF);
    while (size > 0) {
        qint64 chunk = size;
        bool inject = false;
        if (g_fault.bytesLeft >= 0 && !g_fault.failRename) {
            if (g_fault.bytesLeft < chunk) {
                chunk = g_fault.bytesLeft;
                inject = true;
            }
        }
        if (chunk > 0) {
            const ssize_t n = ::write(fd_, data, size_t(chunk));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                const int err = errno;
                discard();
                return failure(err);
            }
            if (g_fault.bytesLeft >= 0 && !g_fault.failRename)
                g_fault.bytesLeft -= n;
            data += n;
            size -= n;
            if (n < chunk)
                continue;
        }
        if (inject) {
            const int err = g_fault.error;
            discard();
            return failure(err);
        }
    }
    return {};
}

WriteResult AtomicFile::commit()
{
    if (fd_ < 0)
        return failure(EBADF);
    if (::fsync(fd_) != 0) {
        const int err = errno;
        discard();
        return failure(err);
    }
    if (::close(fd_) != 0) {
        fd_ = -1;
        const int err = errno;
        discard();
        return failure(err);
    }
    fd_ = -1;
    if (g_fault.failRename) {
        discard();
        return failure(g_fault.error ? g_fault.error : EIO);
    }
    const QFileInfo fi(path_);
    if (::rename(QFile::encodeName(tempPath_).constData(), QFile::encodeName(fi.absoluteFilePath()).constData()) != 0) {
        const int err = errno;
        discard();
        return failure(err);
    }
    tempPath_.clear();
    syncFolder(fi.absolutePath());
    return {};
}

WriteResult writeFileAtomically(const QString& path, const QByteArray& data)
{
    AtomicFile file(path);
    WriteResult r = file.open();
    if (!r.ok())
        return r;
    r = file.write(data);
    if (!r.ok())
        return r;
    return file.commit();
}

WriteResult copyFileAtomically(const QString& source, const QString& target, qint64 blockSize,
                               const std::function<void()>& beforeBlock)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {WriteFailure::Other, in.errorString()};
    AtomicFile out(target);
    WriteResult r = out.open();
    if (!r.ok())
        return r;
    bool first = true;
    QByteArray block;
    while (true) {
        if (!first && beforeBlock)
            beforeBlock();
        first = false;
        block = in.read(blockSize);
        if (block.isEmpty()) {
            if (in.error() != QFileDevice::NoError)
                return {WriteFailure::Other, in.errorString()};
            break;
        }
        r = out.write(block);
        if (!r.ok())
            return r;
    }
    return out.commit();
}

} // namespace io
