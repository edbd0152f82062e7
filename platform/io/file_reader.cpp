/*
 * Opens a path, checks what the descriptor really refers to, and reads it in blocks up to a byte
 * cap. readRegularFile leaves the type check to openRegularFile, then owns the descriptor it gets
 * and closes it before returning.
 */
#include "file_reader.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io {

QString notRegularFileText() { return QStringLiteral("Not a regular file"); }

int openRegularFile(const QString& path, Links links, QString* error)
{
    // O_NOCTTY keeps a terminal at this path from becoming the controlling terminal before the
    // type check refuses it.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    const int fd = path.isEmpty() ? -1 : ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(path.isEmpty() ? ENOENT : errno));
        return -1;
    }
    // Checks the open descriptor, not the path, so replacing the file at the path afterwards
    // changes nothing.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error)
            *error = notRegularFileText();
        return -1;
    }
    // Reads of a regular file never block; the flag has done its part.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

ReadResult readRegularFile(const QString& path, qint64 cap, Links links)
{
    ReadResult r;
    const int fd = openRegularFile(path, links, &r.error);
    if (fd < 0)
        return r;
    struct stat st {};
    ::fstat(fd, &st);
    if (st.st_size > cap) {
        ::close(fd);
        r.tooLarge = true;
        r.error = QStringLiteral("File too large");
        return r;
    }
    // The size is a hint only: the file may grow while it is read.
    r.bytes.reserve(qsizetype(st.st_size));
    char block[65536];
    while (true) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            r.error = QString::fromLocal8Bit(std::strerror(errno));
            r.bytes.clear();
            break;
        }
        if (n == 0)
            break;
        // Tested before appending, so `bytes` never exceeds the cap: with a cap of 100 and 90
        // bytes held, 10 more are accepted, while 11 more drop everything.
        if (r.bytes.size() + n > cap) {
            r.tooLarge = true;
            r.error = QStringLiteral("File too large");
            r.bytes.clear();
            break;
        }
        r.bytes.append(block, qsizetype(n));
    }
    ::close(fd);
    return r;
}

} // namespace io
