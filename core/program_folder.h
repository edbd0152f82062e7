#pragma once

#include <QString>

#include <memory>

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
// their stale documents over the other's work. The lock file "kalvir.lock"
// lives in the folder, whatever the edition; it names its holder (process
// id, program, computer, one line each) and is held with an advisory lock
// (flock) for as long as the copy runs.
struct LockOwner {
    qint64 pid = 0;
    QString program;
    QString host;
    bool known() const { return pid > 0 && !host.isEmpty(); }
};

// The held lock; destroyed, it removes its file.
class FolderLock {
public:
    FolderLock(int fd, QString path) : fd_(fd), path_(std::move(path)) {}
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
    QString path_;
};

// Takes the folder's lock before any file of the folder is read or
// written. A lock whose holder is gone is taken over: one of this computer
// whose flock nobody holds, and one that names no holder and is older than
// a few seconds (a power cut while it was made). Every other way the start
// ends after a message, with no file touched: the folder is in use (its
// holder named; for another computer with the advice to remove the file
// when the program no longer runs there), kalvir.lock is no regular file
// (it is never opened then), or no lock can be written at all (a read-only
// folder, a full disk): the folder must be writable.
std::unique_ptr<FolderLock> LockProgramFolder(AppState& state);
QString ProgramLockPath(const QString& folder);
QString FolderInUseText(const QString& folder, const LockOwner& owner);
QString LockNotAFileText(const QString& folder);
QString LockNotWrittenText(const QString& folder, const QString& why);
// This process as a lock names it.
LockOwner ThisProcess();

// Clears what killed writes left in the program folder, the data_<id>
// folders and "forexport": temporary files whose lock nobody holds. Run
// once the folder's lock is taken.
void ClearLeftovers(const AppState& state);

} // namespace core
