/*
 * Copies grid rows onto the sheet, telling objects from group headings by whether the first cell
 * holds an object id. WriteSpecBody starts at the CurRow that WriteSpecHeader left, hands each row
 * to writeObject or writeGroup, then moves CurRow past the data and rules the table.
 */
#include "spec_rows.h"

#include "app_state.h"
#include "form_sheet.h"
#include "grid_data.h"
#include "progress_sink.h"
#include "spec_header.h"
#include "xml_names.h"

#include <algorithm>

namespace names = core::names;

namespace excel_forms {

using workbook::CellRange;

namespace {

void writeGroup(FormSheet& f, const grid::GridData& g, int r, int S)
{
    workbook::Sheet& s = f.sheet;
    PutText(s, S, 1, g.text(r, 1), true);
    s.pageSetup().keepTogether(S, S + 1);
    const QString& caption = g.text(r, 0);
    bool sums = false;
    // A group without totals repeats its caption in every cell from the third on; one cell that
    // differs makes it a row with totals.
    for (int c = 2; c < g.cols() && !sums; ++c)
        sums = g.text(r, c) != caption;
    if (!sums) {
        s.merge(CellRange(S, 1, S, kSpecLastCol));
        return;
    }
    // F is the estimate total; G to K, the totals the form adds up, bold.
    for (int c = 5; c <= 10; ++c)
        PutValue(s, S, c + 1, g.text(r, c), c >= 6);
    s.merge(CellRange(S, 1, S, 5));
}

void writeObject(FormSheet& f, const grid::GridData& g, int r, int S)
{
    workbook::Sheet& s = f.sheet;
    PutValue(s, S, 1, g.text(r, 0));
    QString name = g.text(r, 1);
    // Frozen objects are recognised by the text colour of the row's first cell.
    if (IsFrozenColour(g.foreColor(r, 0)))
        name += QStringLiteral(" (замразен)");
    PutText(s, S, 2, name);
    PutValue(s, S, 3, g.text(r, 2));
    s.setHorizontalAlignment(CellRange(S, 3), workbook::HAlign::Center);
    PutValue(s, S, 4, g.text(r, 3));
    if (f.state.colname == names::kStage)
        s.setHorizontalAlignment(CellRange(S, 4), workbook::HAlign::Center);
    for (int c = 4; c <= 8; ++c)
        PutValue(s, S, c + 1, g.text(r, c));
    const QString quarter = g.text(r, 9).trimmed();
    if (!quarter.isEmpty())
        PutText(s, S, 10, quarter + QStringLiteral(" трим."));
    s.setHorizontalAlignment(CellRange(S, 10), workbook::HAlign::Center);
    PutValue(s, S, 11, g.text(r, 10));
    PutText(s, S, 12, g.text(r, 11));
    PutText(s, S, 13, g.text(r, 12));
    PutText(s, S, 14, g.text(r, 13));
    // Excel lets long text run over an empty neighbour; the space in O keeps the text of N inside
    // its column.
    PutText(s, S, 15, QStringLiteral(" "));
}

} // namespace

void WriteSpecBody(FormSheet& f, const grid::GridData& g)
{
    const int rows = g.rows();
    // Row 0 and the last grid row are not copied. With 10 rows and CurRow 16, r runs from 1 to 8
    // onto sheet rows 16 to 23, and CurRow becomes 24.
    for (int r = 1; r <= rows - 2; ++r) {
        const int S = f.CurRow + r - 1;
        if (IsObjectId(g.text(r, 0)))
            writeObject(f, g, r, S);
        else
            writeGroup(f, g, r, S);
        f.progress.advance();
    }
    // A grid of fewer than two rows would otherwise move CurRow backwards.
    f.CurRow += std::max(rows - 2, 0);
    RuleBody(f.sheet, CellRange(14, 1, f.CurRow, kSpecLastCol), true);
}

} // namespace excel_forms
