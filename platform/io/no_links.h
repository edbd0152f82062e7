#pragma once

// The rule "never follow a symbolic link" in one place: tests of what
// stands at a path that look at the path itself (lstat), and the opening of
// a folder of the program folder without following a link on the way.

#include <QString>

namespace io {

// Anything at all stands at the path, a dangling link included.
bool pathTaken(const QString& path);
// A symbolic link, dangling or not.
bool isSymbolicLink(const QString& path);
// A regular file that is not a symbolic link.
bool isPlainFile(const QString& path);
// A folder that is not a symbolic link.
bool isRealFolder(const QString& path);
// A regular file, not a symbolic link, with an execute bit set.
bool isRunnableFile(const QString& path);

enum class FolderPlace {
    Inside,  // `base` itself or below it, no symbolic link on the way (parts still missing count: they will be made)
    Link,    // a part of the way below `base` is a symbolic link
    Outside, // the path does not lie below `base` at all
};

// Where `folder` stands against `base`. `base` itself is trusted (it may
// be reached through a link); everything between it and `folder` is not.
FolderPlace placeOfFolder(const QString& base, const QString& folder);

// Opens `folder` for the *at() calls, one part at a time from `base`, each
// with O_DIRECTORY | O_NOFOLLOW, so that no link below `base` is followed
// even if one is put there meanwhile. -1 with errno set when it cannot
// (ELOOP or ENOTDIR for a link, EXDEV for a folder outside `base`).
int openFolderBelow(const QString& base, const QString& folder);

} // namespace io
