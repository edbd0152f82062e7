#pragma once

// Writes a Workbook as an .xlsx file through libxlsxwriter, exactly at the
// path given (an existing file there is replaced). Programs save through
// WorkbookOutput, which picks a fresh name and never replaces a file.

#include "workbook.h"

#include <QByteArray>
#include <QString>

namespace workbook {

struct XlsxResult {
    QString error; // "" on success
    int distinctFormats = 0; // spreadsheet formats made, one per distinct Format
    bool ok() const { return error.isEmpty(); }
};

struct XlsxOptions {
    // Where libxlsxwriter stages the sheets; "" for the system's temporary
    // folder.
    QString stagingFolder;
};

XlsxResult writeXlsx(const Workbook& book, const QString& path, const XlsxOptions& options = {});

// Where the spreadsheet reads "_xHHHH_" as an escaped character, a literal
// one is written with its "_" escaped, so that the text comes back as it was.
QString escapeLiteralEscapes(const QString& text);
// The bytes a text cell is written with: escapeLiteralEscapes(text) in
// UTF-8, into `out`, which keeps its room from cell to cell.
void cellTextUtf8(const QString& text, QByteArray& out);

} // namespace workbook
