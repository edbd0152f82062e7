/*
 * Exercises GridData through its setters and getters, without a model or a view. Two helpers write
 * coordinates into the cells and compare them after a change of shape, so the resizing tests check
 * positions as well as contents. The other cases cover stray coordinates, capped fixed counts,
 * default sizes, alignment fallback, clearing and copying. Each test builds its own grid, so no
 * state passes between them and their order does not matter.
 */
#include "grid_data.h"

#include <gtest/gtest.h>

using grid::Alignment;
using grid::GridData;

namespace {

// Every cell holds "r,c", so a cell that moved or was lost shows at once.
GridData numbered(int rows, int cols)
{
    GridData g(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.setText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    return g;
}

// Compares just the top-left rows × cols block, so the grid may be larger. That lets the same
// check serve after growing, when the new cells are empty, and after shrinking, when fewer cells
// are left.
void expectNumbered(const GridData& g, int rows, int cols)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            EXPECT_EQ(g.text(r, c), QStringLiteral("%1,%2").arg(r).arg(c)) << r << "," << c;
}

} // namespace

TEST(GridData, CellsKeepTextAndFormats)
{
    GridData g(3, 4);
    g.setText(1, 2, QStringLiteral("Раздел Б"));
    g.setBold(1, 2, true);
    g.setForeColor(1, 2, QColor(0, 0, 128));
    g.setBackColor(1, 2, QColor(230, 240, 230));
    g.setAlignment(1, 2, Alignment::RightCenter);
    g.setPicture(1, 2, QStringLiteral("yes"));

    EXPECT_EQ(g.text(1, 2), QStringLiteral("Раздел Б"));
    EXPECT_TRUE(g.bold(1, 2));
    EXPECT_EQ(g.foreColor(1, 2), QColor(0, 0, 128));
    EXPECT_EQ(g.backColor(1, 2), QColor(230, 240, 230));
    EXPECT_EQ(g.alignment(1, 2), Alignment::RightCenter);
    EXPECT_EQ(g.picture(1, 2), QStringLiteral("yes"));

    // A neighbour is untouched: default formats, invalid colours.
    EXPECT_EQ(g.text(1, 1), QString());
    EXPECT_FALSE(g.bold(1, 1));
    EXPECT_FALSE(g.foreColor(1, 1).isValid());
    EXPECT_FALSE(g.backColor(1, 1).isValid());
    // An untouched cell reports Inherit, not General: alignment() gives the cell's own setting,
    // while effectiveAlignment() resolves it through the column.
    EXPECT_EQ(g.alignment(1, 1), Alignment::Inherit);
    EXPECT_EQ(g.picture(1, 1), QString());

    // Back to the defaults.
    g.setBold(1, 2, false);
    g.setForeColor(1, 2, QColor());
    g.setBackColor(1, 2, QColor());
    g.setPicture(1, 2, QString());
    EXPECT_FALSE(g.bold(1, 2));
    EXPECT_FALSE(g.foreColor(1, 2).isValid());
    EXPECT_FALSE(g.backColor(1, 2).isValid());
    EXPECT_EQ(g.picture(1, 2), QString());
}

TEST(GridData, WritesOutsideTheTableAreIgnored)
{
    GridData g(2, 2);
    // The pairs take a negative index and an index equal to the count on each axis, then one far
    // outside. Reads there must also be harmless and give the same defaults as an empty cell.
    for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {100000, 100000}}) {
        g.setText(r, c, QStringLiteral("x"));
        g.setBold(r, c, true);
        g.setBackColor(r, c, Qt::red);
        g.setPicture(r, c, QStringLiteral("p"));
        EXPECT_EQ(g.text(r, c), QString());
        EXPECT_FALSE(g.bold(r, c));
        EXPECT_FALSE(g.backColor(r, c).isValid());
    }
    // A stray write must not land in a real cell either. If cells were numbered row by row in this
    // 2 × 2 grid, (0, 2) would give 0 * 2 + 2 = 2, the same number as (1, 0).
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(g.text(r, c), QString());
}

TEST(GridData, GrowingRowsKeepsCellsAndShrinkingDropsThem)
{
    // Also with room made first for a report of 20,000 rows (or less room
    // than the grid holds): the shape stays until the grid grows into it.
    for (const int room : {0, 2, 20000}) {
        SCOPED_TRACE(room);
        GridData g = numbered(4, 3);
        g.setBackColor(3, 2, Qt::green);
        g.setMergeRow(3, true);
        g.reserveRows(room);
        EXPECT_EQ(g.rows(), 4);
        EXPECT_EQ(g.cols(), 3);
        expectNumbered(g, 4, 3);

        // Rooms 0 and 2 grow to 10 rows, beyond what was reserved; room 20000 grows to exactly the
        // reserved count. Both ways must keep the four old rows and leave the added ones empty.
        const int rows = room > 10 ? room : 10;
        g.setRows(rows);
        EXPECT_EQ(g.rows(), rows);
        expectNumbered(g, 4, 3);
        EXPECT_EQ(g.backColor(3, 2), QColor(Qt::green));
        EXPECT_TRUE(g.mergeRow(3));
        EXPECT_EQ(g.text(rows - 1, 2), QString());
        EXPECT_FALSE(g.mergeRow(rows - 1));

        // Row 3 held a text, a colour and a merge flag, and all three must go with it. Otherwise a
        // shorter refill followed by a longer one would show remains of the earlier report.
        g.setRows(2);
        expectNumbered(g, 2, 3);
        // Growing again brings back empty rows, not the dropped ones.
        g.setRows(4);
        EXPECT_EQ(g.text(3, 2), QString());
        EXPECT_FALSE(g.backColor(3, 2).isValid());
        EXPECT_FALSE(g.mergeRow(3));
    }
}

TEST(GridData, ChangingColumnsKeepsEveryCellInPlace)
{
    GridData g = numbered(5, 3);
    g.setBold(4, 2, true);
    g.setColWidth(1, 500);

    // A change of column count can shift cells in storage: counted row by row, cell (4, 2) is
    // number 4 * 3 + 2 = 14 with 3 columns but 4 * 7 + 2 = 30 with 7. Text, bold and column width
    // must still be found under the same coordinates.
    g.setCols(7);
    expectNumbered(g, 5, 3);
    EXPECT_TRUE(g.bold(4, 2));
    EXPECT_EQ(g.colWidth(1), 500);
    EXPECT_EQ(g.text(4, 6), QString());
    EXPECT_EQ(g.colWidth(6), GridData::kDefaultColWidth);

    g.setCols(2);
    expectNumbered(g, 5, 2);
    // Column 2 comes back empty: its texts and the bold set on (4, 2) went when the grid was
    // narrowed to two columns.
    g.setCols(3);
    EXPECT_EQ(g.text(0, 2), QString());
    EXPECT_FALSE(g.bold(4, 2));
}

TEST(GridData, FixedCountsNeverExceedTheShape)
{
    GridData g(2, 14);
    // The requested count is remembered and capped by the current shape: 3 reads as 2 while there
    // are two rows, and as 3 once there are ten. A layout may therefore set fixed rows before the
    // rows exist.
    g.setFixedRows(3);
    g.setFixedCols(4);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.fixedCols(), 4);
    g.setRows(10);
    EXPECT_EQ(g.fixedRows(), 3);
    g.setCols(3);
    EXPECT_EQ(g.fixedCols(), 3);
    g.setFixedCols(-1);
    EXPECT_EQ(g.fixedCols(), 0);
}

TEST(GridData, WidthsHeightsAndHiddenColumns)
{
    GridData g(3, 3);
    EXPECT_EQ(g.colWidth(0), GridData::kDefaultColWidth);
    EXPECT_EQ(g.rowHeight(0), GridData::kDefaultRowHeight);
    EXPECT_FALSE(g.hasOwnRowHeight(0));

    // Width 0 hides a column, whereas -1 further down gives back the default width, so the two
    // values are not interchangeable.
    g.setColWidth(0, 0);
    g.setColWidth(1, 1234);
    g.setRowHeight(0, 3 * g.rowHeight(1));
    EXPECT_TRUE(g.colHidden(0));
    EXPECT_FALSE(g.colHidden(1));
    EXPECT_EQ(g.colWidth(1), 1234);
    EXPECT_EQ(g.rowHeight(0), 3 * GridData::kDefaultRowHeight);
    EXPECT_TRUE(g.hasOwnRowHeight(0));

    g.setColWidth(0, -1);
    // With -1 the row stops having a height of its own; hasOwnRowHeight() tells that apart from a
    // row whose height was set.
    g.setRowHeight(0, -1);
    EXPECT_EQ(g.colWidth(0), GridData::kDefaultColWidth);
    EXPECT_FALSE(g.hasOwnRowHeight(0));
}

TEST(GridData, AListOfWidthsSetsTheFirstColumnsAndNoMore)
{
    GridData g(2, 3);
    // Column 2 starts with a width of its own, so the 300 read back below proves that the list
    // replaces earlier widths.
    g.setColWidth(2, 700);
    g.setColWidths({100, -1, 300, 400}); // the fourth has no column
    EXPECT_EQ(g.colWidth(0), 100);
    EXPECT_EQ(g.colWidth(1), GridData::kDefaultColWidth);
    EXPECT_EQ(g.colWidth(2), 300);
    EXPECT_EQ(g.cols(), 3);
    g.setColWidths({50});
    EXPECT_EQ(g.colWidth(0), 50);
    EXPECT_EQ(g.colWidth(2), 300); // a shorter list leaves the rest
}

TEST(GridData, CellAlignmentFallsBackToItsColumn)
{
    GridData g(2, 2);
    EXPECT_EQ(g.effectiveAlignment(0, 0), Alignment::General);
    g.setColAlignment(0, Alignment::LeftCenter);
    EXPECT_EQ(g.effectiveAlignment(0, 0), Alignment::LeftCenter);
    g.setAlignment(0, 0, Alignment::CenterTop);
    EXPECT_EQ(g.effectiveAlignment(0, 0), Alignment::CenterTop);
    // The cell's own setting wins over its column's, and General is the last resort. CenterTop on
    // (0, 0) leaves (1, 0) with the column's LeftCenter, and column 1, with nothing set, stays
    // General.
    EXPECT_EQ(g.effectiveAlignment(1, 0), Alignment::LeftCenter);
    EXPECT_EQ(g.effectiveAlignment(1, 1), Alignment::General);
}

TEST(GridData, RowConveniencesTouchEveryCellOfTheRowOnly)
{
    GridData g(3, 5);
    g.setRowText(1, QStringLiteral(" "));
    g.setRowColors(1, QColor(255, 0, 0), QColor(240, 240, 240));
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(g.text(1, c), QStringLiteral(" "));
        EXPECT_EQ(g.foreColor(1, c), QColor(255, 0, 0));
        EXPECT_EQ(g.backColor(1, c), QColor(240, 240, 240));
        EXPECT_EQ(g.text(0, c), QString());
        EXPECT_FALSE(g.backColor(2, c).isValid());
    }
}

TEST(GridData, ClearEmptiesCellsButKeepsTheLayout)
{
    GridData g = numbered(3, 3);
    g.setFixedRows(1);
    g.setColWidth(2, 0);
    g.setMergeRow(1, true);
    g.setBold(1, 1, true);
    g.setPicture(2, 2, QStringLiteral("no"));
    g.clear();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(g.text(r, c), QString());
            EXPECT_FALSE(g.bold(r, c));
            EXPECT_EQ(g.picture(r, c), QString());
        }
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.fixedRows(), 1);
    // The hidden column, fixed row and merge flag belong to the layout, so they outlast clear(); a
    // refill that must not inherit merge flags has to reset them itself.
    EXPECT_TRUE(g.colHidden(2));
    EXPECT_TRUE(g.mergeRow(1));
}

TEST(GridData, CopiesAreIndependent)
{
    GridData a = numbered(2, 2);
    GridData b = a;
    b.setText(0, 0, QStringLiteral("changed"));
    EXPECT_EQ(a.text(0, 0), QStringLiteral("0,0"));
    EXPECT_EQ(b.text(0, 0), QStringLiteral("changed"));
}
