/*
 * Reads and writes the items and document entries below a table node, and keeps a separate copy of
 * the table for going back. An item's answer is its text and its value is an attribute, so setting
 * one leaves the other alone. Writing creates a missing item, reading does not.
 */
#include "table_records.h"

#include "disk_commit.h"
#include "helpers.h"
#include "numbers.h"
#include "table_layout.h"
#include "xml_names.h"
#include "xml_tools.h"

namespace names = core::names;

namespace project_card {

namespace {

xml::Node itemNode(const xml::Node& table, const QString& itemId)
{
    for (const xml::Node& item : table.childElements(names::kItem))
        if (item.attr(names::kId) == itemId)
            return item;
    return {};
}

// Without a table nothing is created and the null node is returned.
xml::Node itemNodeOrNew(xml::Node table, const QString& itemId)
{
    xml::Node item = itemNode(table, itemId);
    if (!item && table) {
        item = core::AppendElement(table, names::kItem, QString());
        core::SetAttr(item, names::kId, itemId);
    }
    return item;
}

} // namespace

xml::Node CreateTable(xml::Node element)
{
    xml::Node table = core::AppendElement(element, names::kTable, QString());
    if (!table)
        return {};
    for (const QString& id : TableItemIds())
        core::SetAttr(core::AppendElement(table, names::kItem, QString()), names::kId, id);
    return table;
}

bool ItemAnswer(const xml::Node& table, const QString& itemId)
{
    // Any number other than 0 counts as yes; an empty text counts as no.
    return core::ToInt32Or(core::ZeroIfEmpty(itemNode(table, itemId).text()), 0) != 0;
}

void SetItemAnswer(xml::Node table, const QString& itemId, bool yes)
{
    itemNodeOrNew(table, itemId).setText(yes ? QStringLiteral("1") : QStringLiteral("0"));
}

QString ItemValue(const xml::Node& table, const QString& itemId)
{
    return itemNode(table, itemId).attr(names::kValue);
}

void SetItemValue(xml::Node table, const QString& itemId, const QString& value)
{
    core::SetAttr(itemNodeOrNew(table, itemId), names::kValue, value);
}

xml::Node DocsEntry(const xml::Node& table, int docId)
{
    for (const xml::Node& docs : table.childElements(names::kDocs))
        if (core::ToInt32Or(docs.attr(names::kId), -1) == docId)
            return docs;
    return {};
}

void TableSnapshot::capture(const xml::Node& element)
{
    const xml::Node table = element.firstChildElement(names::kTable);
    hadTable_ = bool(table);
    copy_.reset();
    if (hadTable_) {
        copy_ = std::make_shared<xml::Document>();
        // The copy lives in a document of its own, so later edits of the element do not reach it.
        copy_->createRoot(QStringLiteral("snapshot")).appendCopy(table);
    }
}

xml::Node TableSnapshot::table() const
{
    return copy_ ? copy_->root().firstChildElement(names::kTable) : xml::Node();
}

void TableSnapshot::restore(xml::Node element) const
{
    ReplaceChild(element, names::kTable, table());
}

void TableSnapshot::forgetDocs(int docId)
{
    // The entry is looked up afresh after each removal, so duplicates go too and no loop runs over
    // a changing list. It works on the kept copy itself, so a later restore does not bring back an
    // entry whose file was deleted.
    for (xml::Node docs = DocsEntry(table(), docId); docs; docs = DocsEntry(table(), docId))
        docs.remove();
}

} // namespace project_card
