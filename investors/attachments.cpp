#include "attachments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace investors {

namespace {
bool lstatOf(const QString& path, struct stat& st)
{
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}
} // namespace

bool IsSafeAttachmentName(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u == '/' || u == '\\' || u == ':' || u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F))
            return false;
    }
    return true;
}

QString AttachmentPathIn(const QString& folder, const QString& name)
{
    if (!IsSafeAttachmentName(name) || folder.isEmpty())
        return {};
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    // With the name checked this always holds; the test stays as the rule.
    if (QFileInfo(path).absolutePath() != base || QFileInfo(path).fileName() != name)
        return {};
    return path;
}

QStringList AttachmentNames(const xml::Node& element)
{
    QStringList names;
    for (const xml::Node& item : element.select(QStringLiteral("card/item[@file='1']")))
        names << item.text();
    for (const xml::Node& docs : element.select(QStringLiteral("table/docs")))
        names << docs.text();
    return names;
}

QString FindSubfolder(const QString& parent, const QString& name)
{
    const auto isRealDir = [](const QString& path) {
        struct stat st {};
        return lstatOf(path, st) && S_ISDIR(st.st_mode);
    };
    const QString exact = QDir(parent).filePath(name);
    if (isRealDir(exact))
        return exact;
    const QStringList entries = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& e : entries) {
        const QString path = QDir(parent).filePath(e);
        if (e.compare(name, Qt::CaseInsensitive) == 0 && isRealDir(path))
            return path;
    }
    return {};
}

bool IsPlainFile(const QString& path)
{
    struct stat st {};
    return lstatOf(path, st) && S_ISREG(st.st_mode);
}

bool PathTaken(const QString& path)
{
    struct stat st {};
    return lstatOf(path, st);
}

bool IsLink(const QString& path)
{
    struct stat st {};
    return lstatOf(path, st) && S_ISLNK(st.st_mode);
}

} // namespace investors
