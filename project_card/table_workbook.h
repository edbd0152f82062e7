#pragma once

// The evaluation table as a workbook: a fixed A1:D33 layout that receives
// the print array of the table window.

#include "workbook.h"
#include "xml_document.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace project_card {

// Rows 0-30 and columns 0-4 of texts: rows 0-9 the documents grid, rows
// 10-29 the management grid, row 30 and column 4 empty.
using PrintArray = QList<QStringList>;
inline constexpr int kPrintRows = 31;
inline constexpr int kPrintColumns = 5;
PrintArray EmptyPrintArray();

workbook::Workbook BuildInvestTableWorkbook(const PrintArray& array, const QString& objectName);

// The `name` of the first element with that id anywhere in the document;
// "" when there is none.
QString ObjectNameOf(const xml::Document& doc, const QString& objectId);

QString TablePrintFailureText(); // the table's failure message, before the reason

} // namespace project_card
