/*
 * Writes files so that the target name shows either what was there before or the whole new
 * content. AtomicFile needs open, write and commit in that order: open creates a temporary file in
 * the target's folder, write fills it, and commit flushes it and renames it to its final name.
 * These steps share the folder's descriptor, the temporary file's descriptor and its name, which
 * discard releases after a failure or on destruction. The free functions either wrap this sequence
 * or make a temporary copy that is kept.
 */
#include "safe_writer.h"

#include "file_reader.h"
#include "no_links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io {

namespace {

// Simulated failures, shared by every AtomicFile in the process until clearFault resets them.
struct Fault {
    // Bytes that may still be written before `error` is reported, counted across write calls; -1
    // sets no limit.
    qint64 bytesLeft = -1;
    int error = 0;
    // Makes commit fail instead; the byte limit is then ignored.
    bool failRename = false;
};
Fault g_fault;

QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Sorts an errno into the kinds a caller can tell apart; a used-up quota counts as a full disk.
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

// Renames inside the folder without ever replacing an existing file: 0, or
// the errno (EEXIST when `to` exists).
int renameWithoutReplacing(int folderFd, const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(folderFd, from.constData(), folderFd, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Only these two errors lead on to the fallbacks; any other, EEXIST included, is the final
    // answer.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without RENAME_NOREPLACE: a hard link fails on an
    // existing name just as well.
    if (::linkat(folderFd, from.constData(), folderFd, to.constData(), 0) == 0) {
        ::unlinkat(folderFd, from.constData(), 0);
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    // Neither (some removable media): check, then rename. The gap between
    // the two is the best such a file system allows.
    struct stat st {};
    if (::fstatat(folderFd, to.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(folderFd, from.constData(), folderFd, to.constData()) == 0 ? 0 : errno;
}

} // namespace

void AtomicFile::injectFault(qint64 bytes, int error, bool failRename)
{
    g_fault = {bytes, error, failRename};
}

void AtomicFile::clearFault() { g_fault = {}; }

// A target that does not exist yet passes when its folder can be written and searched; an existing
// one must be writable itself as well.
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

// Syncing a file does not cover its name: the folder entry reaches the disk only when the folder
// itself is synced.
bool syncFolder(const QString& folder)
{
    const int dfd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return false;
    const bool ok = ::fsync(dfd) == 0;
    ::close(dfd);
    return ok;
}

AtomicFile::AtomicFile(QString path, QString confinedTo, Mode mode)
    : path_(std::move(path)), confinedTo_(std::move(confinedTo)), mode_(mode)
{
}

// Empty unless a temporary file is open, so before open and after commit or discard.
QString AtomicFile::temporaryPath() const
{
    return fd_ < 0 ? QString() : folder_ + QLatin1Char('/') + QFile::decodeName(tempName_);
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard()
{
    // Removed before its descriptor goes: the lock guards it to the end.
    if (folderFd_ >= 0) {
        // After a successful rename commit has cleared the name, so nothing is unlinked here and
        // the finished file stays.
        if (!tempName_.isEmpty())
            ::unlinkat(folderFd_, tempName_.constData(), 0);
        ::close(folderFd_);
        folderFd_ = -1;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    tempName_.clear();
}

WriteResult AtomicFile::open()
{
    // Opening again drops an unfinished temporary file from an earlier open.
    discard();
    const QFileInfo fi(path_);
    if (fi.isDir())
        return accessDenied(QStringLiteral("Is a directory"));
    // A rename over a read-only file succeeds on Linux; the user still
    // expects a read-only file to stay as it is. A new file needs only its
    // folder.
    if (mode_ == Mode::Replace ? !isWritableTarget(path_)
                               : ::access(QFile::encodeName(fi.absolutePath()).constData(), W_OK | X_OK) != 0)
        return accessDenied(systemText(EACCES));

    const QString folder = fi.absolutePath();
    folder_ = folder;
    // With a confining folder the way down is opened part by part and a link on it fails;
    // otherwise links in the folder's path are followed.
    folderFd_ = confinedTo_.isEmpty()
                    ? ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                    : openFolderBelow(confinedTo_, folder);
    if (folderFd_ < 0)
        return failure(errno);
    clearStaleTemporaries(folderFd_);
    fd_ = createTemporaryFile(folderFd_, tempName_);
    if (fd_ < 0) {
        // Kept before discard, whose calls may change errno.
        const int err = errno;
        discard();
        return failure(err);
    }

    // Keep the permissions of the file replaced; a new file gets the usual
    // rw for whoever the umask allows, never the executable bit.
    struct stat st {};
    mode_t mode;
    if (mode_ == Mode::Replace && ::fstatat(folderFd_, QFile::encodeName(fi.fileName()).constData(), &st, 0) == 0) {
        // Only read and write bits carry over: 0755 becomes 0644.
        mode = st.st_mode & 0666;
    } else {
        // The umask can only be read by setting it, so the old value is put back at once. With 022
        // a new file gets 0644.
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
    // Loops because the system may take fewer bytes than asked for. With a fault limit of 10 and
    // 25 bytes to write, 10 are written, the limit drops to 0 and the injected error is returned.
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
            // After a short write the rest is tried again, and the fault is worked out afresh from
            // what is left of the limit.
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

WriteResult AtomicFile::commit(const QString& fileName)
{
    if (fd_ < 0)
        return failure(EBADF);
    // The content must be on the disk before the rename; otherwise a crash could leave the final
    // name on an incomplete file.
    if (::fsync(fd_) != 0) {
        const int err = errno;
        discard();
        return failure(err);
    }
    if (g_fault.failRename) {
        discard();
        return failure(g_fault.error ? g_fault.error : EIO);
    }
    const QByteArray target = QFile::encodeName(fileName.isEmpty() ? QFileInfo(path_).fileName() : fileName);
    // The descriptor, and with it the lock, is held across the rename.
    if (mode_ == Mode::New) {
        const int err = renameWithoutReplacing(folderFd_, tempName_, target);
        // The one failure that keeps the temporary file and its descriptors: the caller can commit
        // again under another name without writing the data anew.
        if (err == EEXIST)
            return {WriteFailure::NameTaken, systemText(err)};
        if (err != 0) {
            discard();
            return failure(err);
        }
    } else if (::renameat(folderFd_, tempName_.constData(), folderFd_, target.constData()) != 0) {
        const int err = errno;
        discard();
        return failure(err);
    }
    // The temporary name no longer exists; clearing it keeps discard from unlinking it. The folder
    // sync that follows makes the rename last through a crash.
    tempName_.clear();
    ::fsync(folderFd_);
    // Closed here and not in discard, which ignores the result of close.
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    const int err = errno;
    discard();
    // On the disk already: a late error of the close is still told.
    return closed ? WriteResult{} : failure(err);
}

// An early return needs no cleanup: the destructor of `file` removes the temporary file.
WriteResult writeFileAtomically(const QString& path, const QByteArray& data, const QString& confinedTo)
{
    AtomicFile file(path, confinedTo);
    WriteResult r = file.open();
    if (!r.ok())
        return r;
    r = file.write(data);
    if (!r.ok())
        return r;
    return file.commit();
}

// Copies a file beside itself and returns the copy's path, or an empty string with `error` set. A
// symbolic link is refused, and the copy keeps the source's read and write bits but no execute
// bit.
QString copyUnderTemporaryName(const QString& path, QString* error)
{
    const QFileInfo fi(path);
    QString why;
    const int in = openRegularFile(path, Links::Refuse, &why);
    if (in < 0) {
        if (error)
            *error = why;
        return {};
    }
    const int dfd = ::open(QFile::encodeName(fi.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QByteArray name;
    const int out = dfd < 0 ? -1 : createTemporaryFile(dfd, name);
    // Holds the reason when the folder or the temporary file could not be opened; later failures
    // overwrite it, and it is read only when `ok` is false.
    int err = errno;
    bool ok = out >= 0;
    if (ok) {
        struct stat st {};
        ::fstat(in, &st);
        ::fchmod(out, st.st_mode & 0666);
        char block[65536];
        for (ssize_t n; ok && (n = ::read(in, block, sizeof block)) != 0;) {
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                err = errno;
                ok = false;
                break;
            }
            // Writes the whole block even when the system takes it in pieces; `done` marks how far
            // it has got.
            for (ssize_t done = 0; ok && done < n;) {
                const ssize_t w = ::write(out, block + done, size_t(n - done));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w < 0) {
                    err = errno;
                    ok = false;
                }
                done += w > 0 ? w : 0;
            }
        }
        // Synced before the copy counts as good, so an error that shows only on flushing still
        // removes it.
        if (ok && ::fsync(out) != 0) {
            err = errno;
            ok = false;
        }
        if (ok)
            ::fsync(dfd);
        else {
            ::unlinkat(dfd, name.constData(), 0);
            ::close(out);
        }
    }
    ::close(in);
    if (dfd >= 0)
        ::close(dfd);
    if (!ok) {
        if (error)
            *error = systemText(err);
        return {};
    }
    const QString kept = fi.absolutePath() + QLatin1Char('/') + QFile::decodeName(name);
    // `out` stays open on success and is handed over with the path; only the failure branch closes
    // it.
    holdTemporaryFile(kept, out);
    return kept;
}

WriteResult copyFileAtomically(const QString& source, const QString& target, qint64 blockSize,
                               const std::function<void()>& beforeBlock, const QString& confinedTo)
{
    // A linked source is refused where the target is confined; a FIFO or a
    // device is never read.
    QString error;
    const int fd = openRegularFile(source, confinedTo.isEmpty() ? Links::Follow : Links::Refuse, &error);
    if (fd < 0)
        return {WriteFailure::Other, error};
    // From here `in` owns the descriptor and closes it on every return; only a failed open leaves
    // that to this function.
    QFile in;
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {WriteFailure::Other, in.errorString()};
    }
    AtomicFile out(target, confinedTo);
    WriteResult r = out.open();
    if (!r.ok())
        return r;
    bool first = true;
    QByteArray block;
    while (true) {
        // Called between reads, not before the first: a file of two and a half blocks takes four
        // reads, the last one empty, and so three calls.
        if (!first && beforeBlock)
            beforeBlock();
        first = false;
        block = in.read(blockSize);
        if (block.isEmpty()) {
            // An empty block means either the end or a read error; without this test a failed read
            // would commit a truncated copy.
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
