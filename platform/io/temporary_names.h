#pragma once

// The hidden names the program gives to files that are not yet, or no
// longer, one of its files: a write in progress and a kept copy of a file
// being replaced. They are short and of one length, "." + six letters or
// digits + ".kalvir-tmp", whatever the target's name, so that a target of
// the longest legal name can still be written beside one.
//
// A kill can leave such a file behind; the next write to the folder clears
// every one of them that this process is not using at that moment. Only
// our own forms are ever cleared, also those of earlier versions
// (".<name>.XXXXXX.kalvir-tmp", ".<name>.undo<n>.kalvir-tmp").

#include <QByteArray>
#include <QString>

namespace io {

// Whether a file name is one of the program's temporary or kept names.
bool isTemporaryName(const QString& fileName);

// Creates a new file under a fresh temporary name in the folder opened as
// `folderFd` and claims the name for this process. The descriptor (write
// only, close-on-exec), or -1 with errno set; `name` gets the name.
int createTemporaryFile(int folderFd, QByteArray& name);

// Makes a second hard link to the file at `path` under a fresh temporary
// name beside it and claims it. The link's path, or "" with `error` set.
QString linkUnderTemporaryName(const QString& path, int* error = nullptr);

// Gives a claimed name up (after its file was renamed or removed).
void releaseTemporaryName(int folderFd, const QByteArray& name);
void releaseTemporaryName(const QString& path);

// Removes every regular file of the folder whose name is a temporary name
// and not claimed by this process.
void clearStaleTemporaries(int folderFd);

} // namespace io
