/*
 * Reads an object's document names and finds and tests the folders and files they refer to,
 * leaving link handling to the io functions. PlanAttachments takes the source folder and the names
 * from here, then tests each path.
 */
#include "attachments.h"

#include "no_links.h"

#include <QDir>

namespace investors {

QStringList AttachmentNames(const xml::Node& element)
{
    // Names are returned as stored, empty and repeated ones included, so callers must check them.
    QStringList names;
    for (const xml::Node& item : element.select(QStringLiteral("card/item[@file='1']")))
        names << item.text();
    for (const xml::Node& docs : element.select(QStringLiteral("table/docs")))
        names << docs.text();
    return names;
}

QString FindSubfolder(const QString& parent, const QString& name)
{
    const QString exact = QDir(parent).filePath(name);
    if (io::isRealFolder(exact))
        return exact;
    // Sorting by name makes the choice repeatable when several spellings exist.
    const QStringList entries = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& e : entries) {
        const QString path = QDir(parent).filePath(e);
        if (e.compare(name, Qt::CaseInsensitive) == 0 && io::isRealFolder(path))
            return path;
    }
    return {};
}

bool IsPlainFile(const QString& path) { return io::isPlainFile(path); }

bool PathTaken(const QString& path) { return io::pathTaken(path); }

bool IsLink(const QString& path) { return io::isSymbolicLink(path); }

} // namespace investors
