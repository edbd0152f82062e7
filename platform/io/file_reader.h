#pragma once

// The one way a file is read: opened without blocking (a FIFO in a file's
// place would wait for a writer for good), checked after opening to be a
// regular file (a FIFO, a device or a folder is refused with its own
// text), and read no further than its cap (a device's size says nothing).

#include <QByteArray>
#include <QString>

namespace io {

enum class Links { Follow, Refuse };

// The file opened for reading, close-on-exec, or -1 with `error` set to
// the reason (the system's text, or that it is no regular file).
int openRegularFile(const QString& path, Links links = Links::Follow, QString* error = nullptr);

struct ReadResult {
    QByteArray bytes;
    bool tooLarge = false; // more than the cap: nothing was kept
    QString error;         // why it could not be read ("" when it was)
    bool ok() const { return error.isEmpty(); }
};

// The whole file, when it is a regular file of at most `cap` bytes.
ReadResult readRegularFile(const QString& path, qint64 cap, Links links = Links::Follow);

// The text of the refusal of something that is not a regular file.
QString notRegularFileText();

} // namespace io
