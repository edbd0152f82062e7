#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace core {

struct AppState;

// The program folder and the executable's base name, from the path the
// program was started through. Symbolic links are not followed: a link
// named "ovs" to the program starts that edition in the link's folder.
struct ProgramLocation {
    QString folder;
    QString exeName; // without extension
};
ProgramLocation LocateProgram(const char* argv0);

// One copy of the program per program folder: two copies would each save
// their stale documents over the other's work. The lock file lives in the
// folder, whatever the edition; a lock left by a copy that died is taken
// over. Returns the lock, held until it is destroyed, or nullptr when the
// folder cannot hold a lock file (the start-up goes on, and the folder's
// own messages follow). While another running copy holds it, it shows
// FolderInUseText and ends the program, before any file of the folder was
// read or written.
std::unique_ptr<QLockFile> LockProgramFolder(AppState& state);
QString ProgramLockPath(const QString& folder);
QString FolderInUseText(const QString& folder);

} // namespace core
