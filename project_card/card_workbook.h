#pragma once

// The identification card as a workbook: the card's tree in its order, with
// the texts and stored document names of each item, on one sheet.

#include "card_structure.h"
#include "workbook.h"
#include "xml_document.h"

#include <QString>

namespace project_card {

// `card` is the object's card element, `objectName` the name shown in the
// card window (it becomes the right page header, trimmed).
workbook::Workbook BuildCardWorkbook(const CardTree& tree, const xml::Node& card, const QString& objectName);

// A plain text as a page header part: "&" doubled, cut to what a header
// holds without splitting a doubled "&" or a surrogate pair.
QString HeaderText(const QString& text);

QString CardPrintFailureText(); // the card's failure message, before the reason

} // namespace project_card
