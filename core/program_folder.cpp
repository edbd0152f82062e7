#include "program_folder.h"

#include <QDir>
#include <QFileInfo>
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

} // namespace core
