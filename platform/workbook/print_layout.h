#pragma once

// The last touches a sheet gets before it is written, so that a
// spreadsheet program that takes the file as it stands (LibreOffice Calc
// neither fits rows to their texts nor keeps manual page breaks on a sheet
// fitted to pages) shows and prints it whole. Cell values and merges are
// never changed; only what follows changes:
//
// - Alignment: "centre across selection" stays only on a text that spreads
//   over blank neighbours of the same alignment outside any merge; merged
//   ranges and everything else are centred plainly.
// - Whole numbers without a number format get "0", so that no amount prints
//   in exponent form.
// - Columns widen (never narrow) until every number fits on one line and
//   every word of a wrapped text in the sheet's heading (the rows down to
//   its repeated heading rows; all rows when it has none) fits its cell
//   (or merged range) whole. Below the heading only the amounts of a
//   wrapped text keep whole; a long word breaks inside its column.
// - Every row holding a wrapped text gets the height its tallest text
//   needs: the lines it takes in its font at the width of its cell, or of
//   its merged columns, times the font's line height; a merged cell's
//   lines are shared over its rows. A height the sheet sets as a minimum
//   is raised when the texts need more; other heights set stay as they
//   are. No row is taller than 409 pt (textPiecesForRows cuts a text that
//   needs more into pieces for the rows below it).
// - A sheet without a paper size prints on A4. A sheet fitted one page
//   wide gets the scale that fits its width, never smaller: page breaks
//   are placed from the row heights, never inside a block of rows that a
//   merge or the page setup's keptTogether holds together (unless the block
//   is taller than a page), and the sheet takes as many pages as it needs.
// - A line of a page header or footer too wide for its share of the page
//   is shortened at a blank, with "…".

#include "sheet.h"

#include <QStringList>

#include <map>
#include <vector>

namespace workbook {

// What fitting changes, computed from the sheet as it stands, so that the
// writer prints a sheet without copying or changing it.
struct PrintFit {
    std::map<int, double> columnWidths; // the columns widened, by column
    std::map<int, double> rowHeights;   // the rows fitted to their texts, by row
    std::vector<CellKey> centred;       // centred plainly instead of across, sorted
    PageSetup pageSetup;                // as printed

    // The format `cell` prints with: its own, or `scratch` holding the
    // changes.
    const Format& formatOf(const CellKey& key, const Cell& cell, Format& scratch) const;
};

// PrintFit::formatOf for a cell inside a merge, known without `centred`:
// a merged cell is always centred plainly.
const Format& mergedFormatOf(const Cell& cell, Format& scratch);

PrintFit printFit(const Sheet& sheet);
// The two halves of printFit: `centred`, found without measuring a text,
// and all the rest, which measures texts in their fonts (`centred` left
// empty). Either may run while the other half's results are written.
std::vector<CellKey> plainlyCentred(const Sheet& sheet);
PrintFit measuredFit(const Sheet& sheet);
// A text for the cells of `firstColumn`..`lastColumn` of one row, cut into
// the pieces that rows of the tallest height a sheet allows hold: the
// first piece stays in the row, each further one goes to a row below it.
// One piece when the text fits one row.
QStringList textPiecesForRows(const Sheet& sheet, int firstColumn, int lastColumn, const QString& text,
                              const Format& format);
// The same changes made to the sheet itself.
void fitForPrint(Sheet& sheet);

// The width of a column as the spreadsheet program lays it out, in points
// (0 for a hidden column): the stored width, in characters of the default
// font's widest digit plus the padding the file format adds.
double printedColumnWidth(const Sheet& sheet, int column);
// The printable size of a sheet's page in points, its margins taken off.
struct PrintableArea {
    double width = 0;
    double height = 0;
};
PrintableArea printableArea(const PageSetup& page);

} // namespace workbook
