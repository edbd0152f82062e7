#include "attachment_names.h"

#include "app_state.h"
#include "no_links.h"
#include "temporary_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace core {

QString ForExportFolder(const AppState& state) { return QDir(state.AppDir).filePath(QStringLiteral("forexport")); }

bool IsRefusedNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u == '/' || u == '\\' || u == ':' || u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F);
}

bool IsSafeAttachmentName(const QString& name)
{
    // The writers' temporary suffix is theirs alone: a document under it
    // would pass for a leftover.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        io::hasTemporarySuffix(name))
        return false;
    for (const QChar c : name)
        if (IsRefusedNameCharacter(c))
            return false;
    return true;
}

AttachmentPath CheckedAttachmentPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || !IsSafeAttachmentName(name))
        return {QString(), NameProblem::BadName};
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    // With the characters checked this always holds; it stays as the rule
    // itself, so that a later change of the character check cannot open a
    // way out of the folder.
    const QFileInfo fi(path);
    if (fi.absolutePath() != base || fi.fileName() != name)
        return {QString(), NameProblem::BadName};
    // The folder itself first: a linked folder would take the file
    // wherever the link points, whatever its own name.
    if (io::isSymbolicLink(base))
        return {QString(), NameProblem::LinkedFolder};
    if (io::isSymbolicLink(path))
        return {QString(), NameProblem::Link};
    return {path, NameProblem::None};
}

QString RefusalText(const QString& name, NameProblem problem, const QString& folder)
{
    if (problem == NameProblem::LinkedFolder)
        return LinkedFolderText(folder);
    if (problem == NameProblem::Link)
        return QStringLiteral("Прикаченият файл е символна връзка и не се използва: ") + name;
    return QStringLiteral("Невалидно име на прикачен файл: ") + name;
}

bool IsOwnFolder(const AppState& state, const QString& folder)
{
    return io::placeOfFolder(state.AppDir, folder) == io::FolderPlace::Inside && folder != state.AppDir;
}

QString LinkedFolderText(const QString& folder)
{
    return QStringLiteral("Папката ") + folder +
           QStringLiteral(" е символна връзка или е извън папката на програмата. Операцията е отказана; не е "
                          "променен нито един файл.");
}

} // namespace core
