#pragma once

// One way to write a file: a temporary file in the same folder, written,
// flushed to disk, renamed over the target and the folder synced. A failure
// at any point leaves the previous file exactly as it was.

#include "temporary_names.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace io {

enum class WriteFailure {
    None,
    AccessDenied, // the target or its folder can't be written (the "ReadOnly" case)
    DiskFull,
    NameTaken, // a new file's name is taken (AtomicFile::Mode::New)
    Other,
};

struct WriteResult {
    WriteFailure failure = WriteFailure::None;
    QString description; // the system's text for the failure
    bool ok() const { return failure == WriteFailure::None; }
};

class AtomicFile {
public:
    enum class Mode {
        Replace, // the target is replaced, keeping its permissions
        New,     // the target must not exist: nothing is ever replaced
    };
    // With `confinedTo`, the target's folder must lie below that folder
    // and is opened without following any link on the way (the write is
    // refused otherwise); everything after goes through that opened folder.
    explicit AtomicFile(QString path, QString confinedTo = QString(), Mode mode = Mode::Replace);
    ~AtomicFile(); // an uncommitted file is discarded
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    WriteResult open();
    WriteResult write(const char* data, qint64 size);
    WriteResult write(const QByteArray& data) { return write(data.constData(), data.size()); }
    // Renames the written file to its target; `fileName` names another
    // target in the same folder. In Mode::New a taken name gives NameTaken
    // and leaves the file open for another name.
    WriteResult commit(const QString& fileName = QString());
    void discard();

    // The temporary file's path while it is open, for a writer that must
    // write it by name itself; it stays locked until commit or discard.
    QString temporaryPath() const;

    // Test seam: every AtomicFile fails with `error` (an errno value) once
    // `bytes` bytes have been written in all; a negative count switches it
    // off. `failRename` makes the final rename fail instead.
    static void injectFault(qint64 bytes, int error, bool failRename = false);
    static void clearFault();

private:
    QString path_;
    QString confinedTo_;
    Mode mode_;
    QString folder_;
    QByteArray tempName_;
    int fd_ = -1;
    int folderFd_ = -1;
};

// With `confinedTo` as AtomicFile's confinement says.
WriteResult writeFileAtomically(const QString& path, const QByteArray& data, const QString& confinedTo = QString());

// Copies a file byte for byte through an AtomicFile; `beforeBlock` runs
// before each block of `blockSize` bytes after the first (used to keep the
// window repainting during long copies). With `confinedTo` the target is
// written as AtomicFile's confinement says and a linked source is refused.
WriteResult copyFileAtomically(const QString& source, const QString& target, qint64 blockSize = 10240,
                               const std::function<void()>& beforeBlock = {}, const QString& confinedTo = QString());

// A copy of the file at `path` beside it under a temporary name, written,
// flushed and held as linkUnderTemporaryName holds a link: the kept copy
// where the file system has no hard links. Its path, or "" with `error`
// set.
QString copyUnderTemporaryName(const QString& path, QString* error = nullptr);

// True when the path can be written as a file: an existing file that may be
// written, or a missing one in a folder that may be written.
bool isWritableTarget(const QString& path);

// Makes sure the folder's entries (a rename, a new file) reach the disk.
bool syncFolder(const QString& folder);

} // namespace io
