#pragma once

// The records of the card element of an object: per card item at most one
// free text (file "0") and any number of attached documents (file "1",
// numbered by `count` within the item).

#include "xml_document.h"

#include <QList>
#include <QString>

namespace project_card {

// Its first `card` child, appended empty when it has none.
xml::Node TakeCard(xml::Node element);

// The free text of an item as the editor shows it ("\n" of the file as line
// breaks); "" when the item has none.
QString CardItemText(const xml::Node& card, const QString& itemId);
// The editor's text stored by the rule of the card: trimmed, line breaks as
// the two characters "\n"; a blank text removes the item's text record.
void SetCardItemText(xml::Node card, const QString& itemId, const QString& editorText);

// The document records of an item, in document order.
QList<xml::Node> CardDocRecords(const xml::Node& card, const QString& itemId);
// Appends a document record with the next `count`.
xml::Node AppendCardDocRecord(xml::Node card, const QString& itemId, const QString& storedName);
// Numbers the item's document records 1, 2, … in document order.
void RenumberCardDocs(xml::Node card, const QString& itemId);
// Every record of the item (texts and documents), as the card workbook
// prints them.
QList<xml::Node> CardItemRecords(const xml::Node& card, const QString& itemId);

// "\n" of the file as line feeds, and back.
QString FileTextToLines(const QString& fileText);
QString LinesToFileText(const QString& lines);

} // namespace project_card
