#include "attachments.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace investors {

namespace {
bool lstatOf(const QString& path, struct stat& st)
{
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}
} // namespace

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
