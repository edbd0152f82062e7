#include "program_folder.h"

#include "app_state.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QString>

#include <cstdlib>

namespace core {

ProgramLocation LocateProgram(const char* argv0)
{
    QString path = QString::fromLocal8Bit(argv0 ? argv0 : "");
    if (!path.contains(QLatin1Char('/'))) {
        // A bare name was found through PATH by the shell.
        const QStringList dirs = QString::fromLocal8Bit(std::getenv("PATH") ? std::getenv("PATH") : "")
                                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (const QString& d : dirs) {
            const QFileInfo candidate(QDir(d).filePath(path));
            if (candidate.exists() && candidate.isExecutable()) {
                path = candidate.filePath();
                break;
            }
        }
    }
    const QFileInfo fi(path);
    // absolutePath() makes the folder absolute without resolving links.
    ProgramLocation loc;
    loc.folder = QDir::cleanPath(fi.absolutePath());
    loc.exeName = fi.completeBaseName();
    if (loc.exeName.isEmpty())
        loc.exeName = QStringLiteral("kalvir");
    return loc;
}

QString ProgramLockPath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("kalvir.lock")); }

QString FolderInUseText(const QString& folder)
{
    return QStringLiteral("Програмата вече работи с тази папка.\n") + QDir::toNativeSeparators(folder);
}

std::unique_ptr<QLockFile> LockProgramFolder(AppState& state)
{
    auto lock = std::make_unique<QLockFile>(ProgramLockPath(state.AppDir));
    // A copy may run for days: only a dead holder makes a lock stale, never
    // its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    if (lock->error() != QLockFile::LockFailedError)
        return nullptr;
    state.msg().ask({FolderInUseText(state.AppDir), ui::applicationTitle(), ui::Icon::Exclamation, ui::Buttons::Ok});
    ui::Messages::endSilently(QStringLiteral("program folder in use"));
}

} // namespace core
