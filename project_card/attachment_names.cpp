#include "attachment_names.h"

#include "app_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace project_card {

namespace {

bool isControl(char16_t u) { return u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F); }

bool isLinkAt(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

QString ForExportFolder(const core::AppState& state) { return QDir(state.AppDir).filePath(QStringLiteral("forexport")); }

bool IsSafeAttachmentName(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == '/' || u == '\\' || u == ':' || isControl(u))
            return false;
    }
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
    if (isLinkAt(path))
        return {QString(), NameProblem::Link};
    return {path, NameProblem::None};
}

QString RefusalText(const QString& name, NameProblem problem)
{
    if (problem == NameProblem::Link)
        return QStringLiteral("Прикаченият файл е символна връзка и не се използва: ") + name;
    return QStringLiteral("Невалидно име на прикачен файл: ") + name;
}

QString AttachmentTitle(const QString& pickedPath)
{
    QString title = QFileInfo(pickedPath).fileName().trimmed();
    for (QChar& c : title) {
        const char16_t u = c.unicode();
        if (isControl(u) || QStringView(u"\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    return title;
}

QString CardDocName(const QString& razp, const QString& objectId, const QString& itemId, const QString& title)
{
    return razp + QLatin1Char('_') + objectId + QLatin1Char('_') + itemId + QLatin1Char('_') + title;
}

QString TableDocName(const QString& razp, const QString& objectId, int docId, const QString& title)
{
    return razp + QLatin1Char('_') + objectId + QStringLiteral("_table_") + QString::number(docId) +
           QLatin1Char('_') + title;
}

QString DisplayName(const QString& storedName) { return storedName.mid(storedName.lastIndexOf(QLatin1Char('_')) + 1); }

QString StoredNameText(const QString& name)
{
    QString t = name;
    t.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    return t.trimmed();
}

} // namespace project_card
