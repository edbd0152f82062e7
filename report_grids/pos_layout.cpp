// grdPos: "#", name, quantity, years; the estimate block and the annual
// block (a total and one column per cost type each); import share,
// municipality, supplier. Three heading rows.

#include "report_fills.h"

#include "app_state.h"
#include "palette.h"
#include "pos_rows.h"
#include "xml_names.h"

#include <algorithm>
#include <cmath>

namespace names = core::names;

namespace report_grids {

namespace {

// Rows count from 0, so this is also the index of the first report row.
constexpr int kHeadingRows = 3;

QString estimateHeading(const core::AppState& state)
{
    return QStringLiteral("Сметна ст-ст и усвоено до ") + QString::number(state.WorkYear);
}

QString annualHeading(const core::AppState& state)
{
    if (state.WorkPart == 0)
        return QStringLiteral("Годишна задача ") + QString::number(state.WorkYear);
    // Quarter 2 of 2010 gives "Год.задача и усвоено 2трим. 2010г.".
    return QStringLiteral("Год.задача и усвоено ") + QString::number(state.WorkPart) + QStringLiteral("трим. ")
        + QString::number(state.WorkYear) + QStringLiteral("г.");
}

// Row 0 of both blocks and of the import column, by the working period.
void writeBlockHeadings(GridData& g, const core::AppState& state, const PosColumns& cols)
{
    const QString estimate = estimateHeading(state);
    const QString annual = annualHeading(state);
    for (int c = cols.estimateTotal(); c <= cols.estimate(cols.n); ++c)
        g.setText(0, c, estimate);
    for (int c = cols.annualTotal(); c <= cols.annual(cols.n); ++c)
        g.setText(0, c, annual);
    // The import column lies outside both loops but carries the annual text, so row 0 shows the
    // same period over it.
    g.setText(0, cols.import(), annual);
}

void writeColumnHeadings(GridData& g, int col, const QString& row0, const QString& row1, const QString& row2)
{
    g.setText(0, col, row0);
    g.setText(1, col, row1);
    g.setText(2, col, row2);
}

} // namespace

// Rebuilds the whole grid for the current cost type list: size, headings, merges, widths and the
// first report row. The state is not const because this call uses up PeriodChanged.
void InitGrdPos(GridData& g, core::AppState& state, const LayoutOptions& options, GridFillState& fill)
{
    fill.ObjectRowCount = 0;
    const PosColumns cols{int(state.PosSrcList.size())};
    // Dropping all rows before the column count changes keeps cells of the previous layout out of
    // the new one.
    g.setRows(0);
    g.setCols(cols.cols());
    // Three headings and one blank row, the last row into which the first caption or object is
    // written.
    g.setRows(kHeadingRows + 1);
    g.setFixedRows(kHeadingRows);
    g.setFixedCols(options.fixedColumns ? kPosFixedCols : 0);

    const QString id = QStringLiteral("#"), name = QStringLiteral("Име позиция"), count = QStringLiteral("Бр.");
    writeColumnHeadings(g, 0, id, id, id);
    writeColumnHeadings(g, 1, name, name, name);
    writeColumnHeadings(g, 2, count, count, count);
    writeColumnHeadings(g, 3, QString(), QStringLiteral("Год.нач."), QStringLiteral("Год.край"));

    // Block headings merge across row 0; the texts repeated in rows 0..2 of
    // the id, name, count, municipality and supplier columns merge down.
    g.setMergeRow(0, true);
    // The mode holds for the whole grid, and SetGrdPosCaptionRow switches it to Free. It therefore
    // outlasts this function only when the caption row is skipped below.
    g.setMergeCells(grid::MergeMode::RestrictColumns);
    for (int c : {0, 1, 2, cols.municipality(), cols.supplier()})
        g.setMergeCol(c, true);

    const QString assimilated = QStringLiteral("усвоено");
    writeColumnHeadings(g, cols.estimateTotal(), QString(), QStringLiteral("См.ст-ст"), assimilated);
    writeColumnHeadings(g, cols.annualTotal(), QString(), QStringLiteral("Год.ст-ст"), assimilated);
    writeColumnHeadings(g, cols.import(), QString(), QStringLiteral("Импортоемк."), QString());
    const QString municipality = QStringLiteral("Община"), supplier = QStringLiteral("Изп./доставчик");
    writeColumnHeadings(g, cols.municipality(), municipality, municipality, municipality);
    writeColumnHeadings(g, cols.supplier(), supplier, supplier, supplier);
    for (int k = 1; k <= cols.n; ++k) {
        // Column positions count cost types from 1 and the list from 0: k = 1 takes PosSrcList[0]
        // and fills one column in each block.
        const QString typeName = state.PosSrcList[k - 1].attr(names::kName);
        for (int c : {cols.estimate(k), cols.annual(k)}) {
            writeColumnHeadings(g, c, QString(), typeName, assimilated);
            for (int row = 0; row < kHeadingRows; ++row)
                g.setAlignment(row, c, Alignment::CenterBottom);
        }
    }
    // This must come after the column headings, which put an empty text into row 0 of the
    // estimate, annual and import columns.
    writeBlockHeadings(g, state, cols);

    if (options.autoFit)
        FitGrdPosColumns(g, options.widthTwips);
    const int last = LastRow(g);
    g.setMergeRow(last, false);
    // A click in the year selector leaves the first report row plain for one
    // layout; the reset before the next fill writes it again either way.
    if (state.PeriodChanged)
        state.PeriodChanged = false;
    else
        SetGrdPosCaptionRow(g, last, QStringLiteral(" "));
}

// Empties the report but keeps the heading rows and the column layout, so it needs a grid that
// InitGrdPos has already set up.
void ClearGrdPos(GridData& g, const core::AppState& state, GridFillState& fill)
{
    const PosColumns cols{int(state.PosSrcList.size())};
    // Four rows remain; row 3 may still hold the text and formats of the old report, hence the
    // reset that follows.
    g.setRows(kHeadingRows + 1);
    ResetRow(g, kHeadingRows);
    SetGrdPosCaptionRow(g, kHeadingRows, QStringLiteral(" "));
    ChangeRowColor(g, kHeadingRows, palette::kBlack, palette::kWhite);
    g.setMergeCol(0, true);
    // The heading positions come from the current cost type list. If the grid was laid out for
    // another number of types, they would hit the wrong columns, so the headings are left alone.
    if (g.cols() == cols.cols())
        writeBlockHeadings(g, state, cols);
    // The next fill starts again with the white shade.
    fill.ObjectRowCount = 0;
}

std::vector<int> PosColumnWidths(int cols, int lineWidth, int widthTwips)
{
    std::vector<int> widths(std::max(cols, 0));
    // Leaves before the division by the column count.
    if (cols == 0)
        return widths;
    // One equal share of the width, from which each column takes a multiple. With 10 columns,
    // 10000 twips and a line width of 15, a is 1000 and the widths before the kMinColumnTwips
    // floor are 666, 2833, 500, six times 985, and 2000.
    const int a = int(std::nearbyint(double(widthTwips) / cols)); // halves to even
    const auto width = [](double twips) { return std::max(kMinColumnTwips, int(std::floor(twips))); };
    widths[0] = width(2.0 * a / 3.0);
    if (cols > 1)
        widths[1] = width(2.0 * a + a / 2.0 + a / 3.0);
    if (cols > 2)
        widths[2] = width(a / 2.0);
    for (int c = 3; c <= cols - 2; ++c)
        widths[c] = width(a - lineWidth);
    // With three columns or fewer the last one already has its width from the rules above.
    if (cols > 3)
        widths[cols - 1] = width(2.0 * a);
    return widths;
}

void FitGrdPosColumns(GridData& g, int widthTwips)
{
    // Takes the column count from the grid itself, so the columns must be set before this call.
    g.setColWidths(PosColumnWidths(g.cols(), g.gridLineWidth(), widthTwips));
}

} // namespace report_grids
