#include "card_records.h"

#include "xml_names.h"
#include "xml_tools.h"

namespace names = core::names;

namespace project_card {

namespace {

xml::Node textRecord(const xml::Node& card, const QString& itemId)
{
    for (const xml::Node& item : card.childElements(names::kItem))
        if (item.attr(names::kId) == itemId && item.attr(names::kFile) == QLatin1String("0"))
            return item;
    return {};
}

} // namespace

xml::Node TakeCard(xml::Node element)
{
    if (!element)
        return {};
    const xml::Node card = element.firstChildElement(names::kCard);
    return card ? card : core::AppendElement(element, names::kCard, QString());
}

QString FileTextToLines(const QString& fileText)
{
    QString t = fileText;
    return t.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

QString LinesToFileText(const QString& lines)
{
    // Trimmed first, so that a text never begins or ends with a stored
    // line break; the inner ones are kept.
    QString t = lines.trimmed();
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString CardItemText(const xml::Node& card, const QString& itemId)
{
    return FileTextToLines(textRecord(card, itemId).text());
}

void SetCardItemText(xml::Node card, const QString& itemId, const QString& editorText)
{
    if (!card)
        return;
    xml::Node record = textRecord(card, itemId);
    const QString stored = LinesToFileText(editorText);
    if (stored.isEmpty()) {
        if (record)
            record.remove();
        return;
    }
    if (!record) {
        record = core::AppendElement(card, names::kItem, QString());
        core::SetAttr(record, names::kId, itemId);
        core::SetAttr(record, names::kFile, QStringLiteral("0"));
    }
    if (record.text() != stored)
        record.setText(stored);
}

QList<xml::Node> CardDocRecords(const xml::Node& card, const QString& itemId)
{
    QList<xml::Node> out;
    for (const xml::Node& item : card.childElements(names::kItem))
        if (item.attr(names::kId) == itemId && item.attr(names::kFile) == QLatin1String("1"))
            out.append(item);
    return out;
}

QList<xml::Node> CardItemRecords(const xml::Node& card, const QString& itemId)
{
    QList<xml::Node> out;
    for (const xml::Node& item : card.childElements(names::kItem))
        if (item.attr(names::kId) == itemId)
            out.append(item);
    return out;
}

xml::Node AppendCardDocRecord(xml::Node card, const QString& itemId, const QString& storedName)
{
    const qsizetype count = CardDocRecords(card, itemId).size();
    xml::Node record = core::AppendElement(card, names::kItem, storedName);
    core::SetAttr(record, names::kId, itemId);
    core::SetAttr(record, names::kFile, QStringLiteral("1"));
    core::SetAttr(record, names::kCount, qint64(count + 1));
    return record;
}

void RenumberCardDocs(xml::Node card, const QString& itemId)
{
    qint64 n = 0;
    for (xml::Node record : CardDocRecords(card, itemId)) {
        const QString wanted = QString::number(++n);
        if (record.attr(names::kCount) != wanted)
            core::SetAttr(record, names::kCount, wanted);
    }
}

} // namespace project_card
