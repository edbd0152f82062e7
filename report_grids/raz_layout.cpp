// grdRaz: columns "#", name, count, annual plan, assimilated, then one
// column per source of financing in the structure file's order.

#include "report_fills.h"

#include "app_state.h"
#include "palette.h"
#include "raz_rows.h"
#include "report_texts.h"
#include "xml_names.h"

#include <algorithm>
#include <cmath>

namespace names = core::names;

namespace report_grids {

void InitGrdRaz(GridData& g, const core::AppState& state, const LayoutOptions& options, GridFillState& fill)
{
    // Object and summary rows take their shading from this count, so a new layout starts again at
    // the first shade.
    fill.ObjectRowCount = 0;
    const int n = int(state.RazSrcList.size());
    // Columns keep their widths, as the grid control keeps them.
    g.setRows(0);
    // The sources follow the five leading columns, so three listed sources give 8 columns,
    // numbered 0 to 7.
    g.setCols(n + kRazFirstSourceCol);
    g.setRows(2);
    g.setFixedRows(1);
    g.setRowHeight(0, 3 * GridData::kDefaultRowHeight);
    g.setWordWrap(true);
    g.setFixedCols(options.fixedColumns ? kRazFixedCols : 0);

    const QString headings[] = {QStringLiteral("#"), QStringLiteral("Име позиция"), QStringLiteral("Брой"),
                                QStringLiteral("Год. ст-ст"), RazAssimilatedHeading(state.WorkPart)};
    for (int c = 0; c < kRazFirstSourceCol; ++c) {
        g.setText(0, c, headings[c]);
        g.setText(1, c, QString());
    }
    if (options.autoFit)
        FitGrdRazColumns(g, options.widthTwips);
    for (int c = 0; c < kRazFirstSourceCol; ++c)
        g.setAlignment(0, c, Alignment::CenterTop);
    for (int i = 0; i < n; ++i) {
        const int c = kRazFirstSourceCol + i;
        g.setText(0, c, state.RazSrcList[i].attr(names::kName));
        g.setText(1, c, QString());
        g.setAlignment(0, c, Alignment::CenterTop);
    }
}

void ClearGrdRaz(GridData& g, const core::AppState& state, GridFillState& fill)
{
    fill.ObjectRowCount = 0;
    g.setRows(2);
    // Row 1 survives the cut to two rows and may still hold an old caption or object, so it is
    // reset before the blank text goes in.
    ResetRow(g, 1);
    SetGrdRazCaptionRow(g, 1, QStringLiteral(" "));
    ChangeRowColor(g, 1, palette::kBlack, palette::kWhite);
    // The period may have changed since the layout.
    g.setText(0, 4, RazAssimilatedHeading(state.WorkPart));
}

// What borders and lines leave is split into cols + 1 shares d: half a share for column 0, two and
// a half for column 1, one for each further column. With 7 columns, lines of 15 and a width of
// 6735, d = (6680 - 8 * 15) / 8 = 820, which gives 410, 2050 and five times 805.
std::vector<int> RazColumnWidths(int cols, int lineWidth, int widthTwips)
{
    std::vector<int> widths(std::max(cols, 0));
    if (cols == 0)
        return widths;
    // 55 twips go to the borders.
    const double d = double((widthTwips - 55) - (cols + 1) * lineWidth) / double(cols + 1);
    // Widths are rounded down, then raised to the minimum, so with many columns their sum can
    // exceed the grid's width.
    const auto width = [](double twips) { return std::max(kMinColumnTwips, int(std::floor(twips))); };
    widths[0] = width(d / 2);
    if (cols > 1)
        widths[1] = width(std::floor(d / 2) + 2 * d);
    for (int c = 2; c < cols; ++c)
        widths[c] = width(d - lineWidth);
    return widths;
}

void FitGrdRazColumns(GridData& g, int widthTwips)
{
    g.setColWidths(RazColumnWidths(g.cols(), g.gridLineWidth(), widthTwips));
    g.setColAlignment(2, Alignment::CenterCenter);
}

} // namespace report_grids
