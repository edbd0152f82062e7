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
//   every word of a wrapped text fits its cell (or merged range) whole.
// - Every row holding a wrapped text, and no height of its own, gets the
//   height its tallest text needs: the lines it takes in its font at the
//   width of its cell, or of its merged columns, times the font's line
//   height; a merged cell's lines are shared over its rows. Heights already
//   set stay as they are.
// - A sheet without a paper size prints on A4. A sheet fitted one page
//   wide gets the scale that fits its width and page breaks placed from the
//   row heights, never inside a block of rows that a merge holds together
//   (unless the block is taller than a page); it stays fitted to pages when
//   its page count would exceed the count asked for.

#include "sheet.h"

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

PrintFit printFit(const Sheet& sheet);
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
