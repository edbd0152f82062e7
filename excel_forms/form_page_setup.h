#pragma once

// How every appendix form prints: landscape, one page wide, the heading
// numbers of row 15 repeated on each page, the form's name at the top
// right, the page count and the date at the bottom.

#include <QString>

namespace workbook {
class Sheet;
}

namespace excel_forms {

// `rightHeader` is a plain text ("Приложение ФР-1А"); `gridRows` the row
// count of the grid the form was copied from, the most pages it may take.
void SetUpFormPage(workbook::Sheet& sheet, const QString& rightHeader, int gridRows);

// A plain text made safe for one part of a page header: "&" doubled, and
// cut (never inside a doubled "&" or a character) so that the part with
// its section code fits the spreadsheet's 255 characters.
QString HeaderPartText(const QString& plain);

} // namespace excel_forms
