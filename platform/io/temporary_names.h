#pragma once

// The hidden names the program gives to files that are not yet, or no
// longer, one of its files: a write in progress and a kept copy of a file
// being replaced. They are short and of one length, "." + six letters and
// digits (at least one capital, one small letter and one digit) +
// ".kalvir-tmp", whatever the target's name, so that a target of the
// longest legal name can still be written beside one.
//
// Whoever makes such a file holds an advisory lock (flock) on it until it
// is renamed or removed. A kill can leave one behind; a clean-up removes a
// file of that form only when it can take the lock itself, so never one
// that a live process, this one or another, is still using.

#include <QByteArray>
#include <QString>

namespace io {

// Whether a file name is of the program's temporary form.
bool isTemporaryName(const QString& fileName);
// Whether it ends in the suffix reserved for that form (in any case): no
// file of anyone else's may carry it into the program's folders.
bool hasTemporarySuffix(const QString& fileName);

// Creates a new file under a fresh temporary name in the folder opened as
// `folderFd`, locked. The descriptor (write only, close-on-exec), which
// holds the lock until it is closed, or -1 with errno set; `name` gets the
// name.
int createTemporaryFile(int folderFd, QByteArray& name);

// Makes a second hard link to the file at `path` under a fresh temporary
// name beside it and holds its lock. The link's path, or "" with `error`
// set.
QString linkUnderTemporaryName(const QString& path, int* error = nullptr);

// Holds `fd`, the locked descriptor of the temporary-named file at `path`,
// until releaseTemporaryName(path) closes it.
void holdTemporaryFile(const QString& path, int fd);

// Takes and holds the lock of a temporary-named file that is already
// there (a kept copy that must stay). False when another process holds it
// or it is no regular file of that form.
bool holdTemporaryName(const QString& path);

// Gives up the lock of a held name (after its file was renamed or
// removed, or when it may go).
void releaseTemporaryName(const QString& path);

// Removes every regular file of the folder whose name is of the temporary
// form and whose lock nobody holds.
void clearStaleTemporaries(int folderFd);
// The same for a folder given by its path; nothing when it cannot be
// opened without following a link.
void clearStaleTemporaries(const QString& folder);

} // namespace io
