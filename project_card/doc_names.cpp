#include "doc_names.h"

#include "attachment_names.h"

#include <QFileInfo>

namespace project_card {

QString AttachmentTitle(const QString& pickedPath)
{
    QString title = QFileInfo(pickedPath).fileName().trimmed();
    // The stored name's own refused characters, and the rest of what Windows
    // refuses in a file name.
    for (QChar& c : title)
        if (core::IsRefusedNameCharacter(c) || QStringView(u"*?\"<>|").contains(c))
            c = QLatin1Char('_');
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
