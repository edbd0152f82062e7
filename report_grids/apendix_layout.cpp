// grdApendix: 14 columns, one heading row; column 3 is the specification's
// own column (quantity, or the design stage).

#include "report_fills.h"

#include "apendix_rows.h"
#include "app_state.h"
#include "palette.h"
#include "structure_index.h"
#include "xml_names.h"

#include <algorithm>
#include <cmath>

namespace names = core::names;

namespace report_grids {

namespace {

// Columns 6, 7 and 10 follow the working year and period. Unlike grdRaz,
// "Усвоено вкл.2трим." has no blank at all.
void writePeriodHeadings(GridData& g, const core::AppState& state)
{
    // The period goes into the text: WorkPart 2 gives "Усвоено вкл.2трим.", while 0 gives the bare
    // word.
    const QString year = QString::number(state.WorkYear);
    g.setText(0, 6, QStringLiteral("Усв. до") + year);
    g.setText(0, 7, QStringLiteral("Зад. ") + year);
    g.setText(0, 10, state.WorkPart == 0 ? QStringLiteral("Усвоено")
                                          : QStringLiteral("Усвоено вкл.") + QString::number(state.WorkPart)
                                                + QStringLiteral("трим."));
}

} // namespace

void SetGrdApendixCaptionRow(GridData& g, int row, const QString& text)
{
    g.setRowText(row, text);
    g.setBold(row, 0, true);
    g.setAlignment(row, 0, Alignment::LeftCenter);
    // The merge mode belongs to the whole grid, whereas setMergeRow marks this row alone; with the
    // same text in every cell, the row then reads as one strip.
    g.setMergeCells(grid::MergeMode::RestrictRows);
    g.setMergeRow(row, true);
}

void BlankApendixRow(GridData& g, int row)
{
    SetGrdApendixCaptionRow(g, row, QStringLiteral(" "));
    ChangeRowColor(g, row, palette::kBlack, palette::kWhite);
}

// Builds the grid from nothing: one heading row and one blank body row, which is where a fill
// begins to write. ClearGrdApendix later resets the contents but leaves the column count and the
// fixed columns as set here.
void InitGrdApendix(GridData& g, const core::AppState& state, const LayoutOptions& options, GridFillState& fill)
{
    fill.ObjectRowCount = 0;
    g.setRows(0);
    g.setCols(kApendixCols);
    g.setRows(2);
    g.setFixedRows(1);
    // Row 1 must exist by now, since the heading's height is taken as twice its height.
    g.setRowHeight(0, 2 * g.rowHeight(1));
    g.setFixedCols(options.fixedColumns ? kApendixFixedCols : 0);
    // Columns 6, 7 and 10 follow the period (below).
    const QString headings[] = {
        QStringLiteral("#"),
        QStringLiteral("Име позиция"),
        QStringLiteral("Период"),
        QStringLiteral("Бр."),
        QStringLiteral("Ед. цена"),
        QStringLiteral("Сметна ст-ст"),
        QString(),
        QString(),
        QStringLiteral("в т.ч внос"),
        QStringLiteral("Срок изпълн."),
        QString(),
        QStringLiteral("Изт.на финансиране"),
    };
    for (int c = 0; c < 12; ++c) {
        g.setText(0, c, headings[c]);
        g.setColAlignment(c, Alignment::CenterTop);
    }
    // Has to follow the loop, which puts empty texts into columns 6, 7 and 10.
    writePeriodHeadings(g, state);
    SetGrdApendixCaptionRow(g, 1, QStringLiteral(" "));
    g.setText(0, 13, QStringLiteral("Изпълнител (доставчик)"));
    g.setColAlignment(13, Alignment::CenterTop);
    g.setText(0, 12, QStringLiteral("Община"));
    g.setColAlignment(12, Alignment::CenterTop);
}

// Goes before a fill: besides emptying the grid it settles fill.colname, by which the fill chooses
// between an object's stage and its quantity for column 3. With an empty key, colname, colTitle
// and the heading of column 3 stay as they were.
void ClearGrdApendix(GridData& g, const core::AppState& state, const QString& selectedKey, GridFillState& fill)
{
    fill.ObjectRowCount = 0;
    fill.apendixKey.clear();
    g.setRows(2);
    ResetRow(g, 1);
    BlankApendixRow(g, 1);
    if (!selectedKey.isEmpty()) {
        // The specification id stands between the leading "/" and the first
        // "#"; a key without one leaves the column as it was.
        const int hash = selectedKey.indexOf(QLatin1Char('#'));
        // For "/3#/dir[@id='1']" the "#" is at 2, so one character is taken and the id is "3".
        if (hash >= 1) {
            const StructureIndex structure(state);
            if (const ApendixInfo* spec = structure.apendix(selectedKey.mid(1, hash - 1))) {
                fill.colname = spec->colname;
                fill.colTitle = spec->coltitle;
            }
        }
        // An id that names no specification keeps the earlier title and name; the defaults step in
        // just where these are empty.
        if (fill.colTitle.isEmpty())
            fill.colTitle = QStringLiteral("Бр.");
        if (fill.colname.isEmpty())
            fill.colname = names::kCount;
        g.setText(0, 3, fill.colname == names::kStage ? QStringLiteral("ПГ") : fill.colTitle);
    }
    writePeriodHeadings(g, state);
}

// Shares the width out in units u of one column and halves h. For 14 columns and 14000 twips, u is
// 1000 and h is 500: column 0 gets 500, column 1 gets 2500, and the plain columns 1000 less the
// grid line. The widths add up to about 18 units, so the grid comes out wider than widthTwips.
std::vector<int> ApendixColumnWidths(int cols, int lineWidth, int widthTwips)
{
    // This also keeps the division below from meeting zero columns.
    if (cols < kApendixCols)
        return {};
    std::vector<int> widths(cols);
    const int u = int(std::nearbyint(double(widthTwips) / cols)); // halves to even
    const int h = u / 2;
    const auto width = [](int twips) { return std::max(kMinColumnTwips, twips); };
    widths[0] = width(h);
    widths[1] = width(h + 2 * u);
    for (int c = 2; c < cols; ++c)
        widths[c] = width(u - lineWidth);
    widths[3] = width(h);
    widths[9] = width(h);
    widths[11] = width(2 * u);
    widths[12] = width(2 * u + h);
    widths[13] = width(2 * u + h);
    return widths;
}

void FitGrdApendixColumns(GridData& g, int widthTwips)
{
    g.setColWidths(ApendixColumnWidths(g.cols(), g.gridLineWidth(), widthTwips));
}

} // namespace report_grids
