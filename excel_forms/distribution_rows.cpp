/*
 * Copies the grid to the sheet two rows at a time, as a caption or as an entry, depending on the
 * text in the first grid column. Both writers get the sheet row worked out by WriteGrdPosRows and
 * leave CurRow alone; it moves on once, after the last pair. Borders and wrapping are laid over
 * heading and body together at the end.
 */
#include "distribution_rows.h"

#include "form_sheet.h"
#include "grid_data.h"
#include "progress_sink.h"

namespace excel_forms {

using workbook::CellRange;

namespace {

constexpr int kFirstGridRow = 3;

// The grids always write a caption pair with its sums; one that repeats
// its caption in every amount cell is printed as one merged row.
bool captionHasSums(const grid::GridData& g, int r)
{
    // Column 1 and the last column are not compared; one differing cell in between is enough to
    // make the row count as having sums.
    const QString& caption = g.text(r, 0);
    for (int c = 2; c <= g.cols() - 2; ++c)
        if (g.text(r, c) != caption)
            return true;
    return false;
}

void writeCaption(FormSheet& f, const grid::GridData& g, int r, int s1)
{
    workbook::Sheet& s = f.sheet;
    const int s2 = s1 + 1;
    PutText(s, s1, 1, g.text(r, 0), true);
    // A caption stays on the page of the entry below it.
    s.pageSetup().keepTogether(s1, s2 + 1);
    // Without sums the caption takes one row across the full width, and the pair's second sheet
    // row gets no text.
    if (!captionHasSums(g, r)) {
        s.merge(CellRange(s1, 1, s1, f.LastCol));
        return;
    }
    s.merge(CellRange(s1, 1, s2, 3));
    s.setVerticalAlignment(CellRange(s1, 1), workbook::VAlign::Center);
    for (int c = 4; c <= g.cols() - 2; ++c) {
        PutValue(s, s1, c, g.text(r, c), true);
        PutValue(s, s2, c, g.text(r + 1, c), true);
    }
    s.merge(CellRange(s1, f.LastCol, s2, f.LastCol));
    // The caption's A:B lies inside its A:C merge: bold only, no second,
    // overlapping merge.
    s.setBold(CellRange(s1, 1, s2, 2));
}

void writeEntry(FormSheet& f, const grid::GridData& g, int r, int s1, const QString& t)
{
    workbook::Sheet& s = f.sheet;
    const int s2 = s1 + 1;
    const int L = f.LastCol;
    const int cols = g.cols();

    PutValue(s, s1, 1, t);
    s.merge(CellRange(s1, 1, s2, 1));
    s.setVerticalAlignment(CellRange(s1, 1), workbook::VAlign::Center);

    QString name = g.text(r, 1).trimmed();
    // The frozen state is read from the colour of the pair's first cell, so the grid's colouring
    // decides whether the suffix is printed.
    if (IsFrozenColour(g.foreColor(r, 0)))
        name += QStringLiteral(" (замразен)");
    PutText(s, s1, 2, name);
    s.merge(CellRange(s1, 2, s2, 2));
    s.setVerticalAlignment(CellRange(s1, 2), workbook::VAlign::Center);

    // An object shows grid column 3 of both its rows here. A "#" summary shows its count from grid
    // column 2 above the word for it, singular only when the count is exactly "1".
    if (t.trimmed() != QLatin1String("#")) {
        PutValue(s, s1, 3, g.text(r, 3));
        PutValue(s, s2, 3, g.text(r + 1, 3));
    } else {
        const QString count = g.text(r, 2).trimmed();
        PutValue(s, s1, 3, count);
        PutText(s, s2, 3, count == QLatin1String("1") ? QStringLiteral("позиция") : QStringLiteral("позиции"));
    }
    s.setHorizontalAlignment(CellRange(s1, 3, s2, 3), workbook::HAlign::CenterAcross);

    for (int c = 4; c <= cols - 3; ++c) {
        PutValue(s, s1, c, g.text(r, c));
        PutValue(s, s2, c, g.text(r + 1, c));
    }
    PutText(s, s1, L - 1, g.text(r, cols - 2).trimmed());
    PutText(s, s1, L, g.text(r, cols - 1).trimmed());
    PutText(s, s1, L + 1, QStringLiteral(" "));
    s.merge(CellRange(s1, L - 1, s2, L - 1));
    s.merge(CellRange(s1, L, s2, L));
    s.setVerticalAlignment(CellRange(s1, L), workbook::VAlign::Center);
}

} // namespace

void WriteGrdPosRows(FormSheet& f, const grid::GridData& g)
{
    int r = kFirstGridRow;
    // Stopping before the last row leaves out the placeholder and keeps r + 1 inside the grid.
    // With 10 rows, r takes 3, 5 and 7 and ends at 9.
    for (; r < g.rows() - 1; r += 2) {
        // Counted from a CurRow that stays fixed during the loop; moving it on per pair would
        // count the offset twice.
        const int s1 = f.CurRow + r - kFirstGridRow;
        const QString t = g.text(r, 0);
        // "#" or a text of digits alone starts an entry; anything else, an empty cell included, is
        // treated as a caption.
        if (t.trimmed() != QLatin1String("#") && !IsObjectId(t))
            writeCaption(f, g, r, s1);
        else
            writeEntry(f, g, r, s1, t);
        f.progress.advance();
    }
    // With r ending at 9, CurRow grows by 6, one sheet row for each grid row copied.
    f.CurRow += r - kFirstGridRow;
    RuleBody(f.sheet, CellRange(12, 1, f.CurRow, f.LastCol), true);
}

} // namespace excel_forms
