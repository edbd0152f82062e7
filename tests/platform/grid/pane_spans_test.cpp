/*
 * Checks how merged blocks are split at the fixed rows and columns into the corner, top, left and
 * body panes. Nearly all rests on gridWithBlock, which makes a grid holding exactly one block, so
 * each expected piece can be worked out from the block's edges and the two boundaries. Pieces keep
 * the coordinates of the whole grid. The last test tries every pair of boundaries on one grid and
 * counts how often each cell is covered.
 */
#include "grid_data.h"
#include "pane_spans.h"

#include <gtest/gtest.h>

#include <algorithm>

using grid::CellSpan;
using grid::GridData;
using grid::MergeMode;

namespace {

std::vector<CellSpan> sorted(std::vector<CellSpan> spans)
{
    std::sort(spans.begin(), spans.end(),
              [](const CellSpan& a, const CellSpan& b) { return std::tie(a.row, a.col) < std::tie(b.row, b.col); });
    return spans;
}

// One block of `text` over rows r0..r1 and columns c0..c1 in a grid of
// distinct texts.
GridData gridWithBlock(int rows, int cols, int r0, int r1, int c0, int c1)
{
    GridData g(rows, cols);
    for (int r = 0; r < rows; ++r) {
        // All rows and columns are flagged, so only the differing texts keep the other cells from
        // merging.
        g.setMergeRow(r, true);
        for (int c = 0; c < cols; ++c)
            g.setText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    }
    for (int c = 0; c < cols; ++c)
        g.setMergeCol(c, true);
    // Both ends are inclusive: rows 1..2 and columns 1..3 give a 2x3 block.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            g.setText(r, c, QStringLiteral("block"));
    g.setMergeCells(MergeMode::Free);
    return g;
}

} // namespace

TEST(PaneSpans, WithoutFixedCellsEverythingIsBody)
{
    GridData g = gridWithBlock(6, 6, 1, 2, 1, 3);
    const grid::PaneSpans p = grid::splitSpansIntoPanes(g);
    EXPECT_TRUE(p.corner.empty());
    EXPECT_TRUE(p.top.empty());
    EXPECT_TRUE(p.left.empty());
    EXPECT_EQ(p.body, (std::vector<CellSpan>{{1, 1, 2, 3}}));
}

TEST(PaneSpans, ABlockAcrossBothBoundariesIsCutIntoFour)
{
    // The block is 4 rows by 5 columns. Cut after row 1 and column 2 it gives 2x3, 2x2, 2x3 and
    // 2x2, together its 20 cells.
    GridData g = gridWithBlock(8, 8, 0, 3, 0, 4);
    g.setFixedRows(2);
    g.setFixedCols(3);
    const grid::PaneSpans p = grid::splitSpansIntoPanes(g);
    EXPECT_EQ(p.corner, (std::vector<CellSpan>{{0, 0, 2, 3}}));
    EXPECT_EQ(p.top, (std::vector<CellSpan>{{0, 3, 2, 2}}));
    EXPECT_EQ(p.left, (std::vector<CellSpan>{{2, 0, 2, 3}}));
    EXPECT_EQ(p.body, (std::vector<CellSpan>{{2, 3, 2, 2}}));
}

TEST(PaneSpans, PiecesOfOneCellAreDropped)
{
    // A caption over columns 0..3 with four fixed columns less one.
    GridData g = gridWithBlock(4, 6, 2, 2, 0, 3);
    // The block lies in row 2, below the one fixed row, so only the column boundary cuts it:
    // columns 0..2 go left, and column 3 alone is too small to be a span.
    g.setFixedRows(1);
    g.setFixedCols(3);
    const grid::PaneSpans p = grid::splitSpansIntoPanes(g);
    EXPECT_EQ(p.left, (std::vector<CellSpan>{{2, 0, 1, 3}}));
    EXPECT_TRUE(p.body.empty());
}

TEST(PaneSpans, HiddenColumnsAreCutOffTheEnds)
{
    GridData g = gridWithBlock(3, 6, 1, 1, 0, 5);
    // A width of 0 hides a column.
    g.setColWidth(0, 0);
    g.setColWidth(5, 0);
    g.setColWidth(3, 0); // inside: stays covered
    const grid::PaneSpans p = grid::splitSpansIntoPanes(g);
    // Columns 0 and 5 are trimmed, leaving 1..4. The hidden column 3 still counts in the span of
    // 4.
    EXPECT_EQ(sorted(p.body), (std::vector<CellSpan>{{1, 1, 1, 4}}));

    g.setColWidth(1, 0);
    g.setColWidth(2, 0);
    g.setColWidth(4, 0);
    // With all six columns hidden, trimming leaves nothing of the block.
    EXPECT_TRUE(grid::splitSpansIntoPanes(g).body.empty());
}

TEST(PaneSpans, EveryCellOfTheBlockIsCoveredOnce)
{
    GridData g = gridWithBlock(9, 9, 1, 6, 2, 7);
    // Both loops run to 9 inclusive, so they cover no fixed cells, a boundary at each edge of the
    // block, and everything fixed.
    for (int fr = 0; fr <= 9; ++fr) {
        for (int fc = 0; fc <= 9; ++fc) {
            g.setFixedRows(fr);
            g.setFixedCols(fc);
            const grid::PaneSpans p = grid::splitSpansIntoPanes(g);
            std::vector<int> seen(81, 0);
            // Counts the cells each piece covers and checks that the piece lies wholly on its
            // pane's side of both boundaries.
            auto mark = [&](const std::vector<CellSpan>& pane, bool topRows, bool leftCols) {
                for (const CellSpan& s : pane) {
                    // The end and the start are both checked because one alone can miss a
                    // straddling piece. With fr 4, rows 2..5 in a lower pane pass the test of the
                    // end and fail that of the start.
                    ASSERT_EQ(s.row + s.rowSpan <= fr, topRows);
                    ASSERT_EQ(s.row >= fr, !topRows);
                    ASSERT_EQ(s.col + s.colSpan <= fc, leftCols);
                    ASSERT_EQ(s.col >= fc, !leftCols);
                    for (int r = s.row; r < s.row + s.rowSpan; ++r)
                        for (int c = s.col; c < s.col + s.colSpan; ++c)
                            ++seen[r * 9 + c];
                }
            };
            mark(p.corner, true, true);
            mark(p.top, true, false);
            mark(p.left, false, true);
            mark(p.body, false, false);
            for (int r = 0; r < 9; ++r)
                for (int c = 0; c < 9; ++c) {
                    const bool inBlock = r >= 1 && r <= 6 && c >= 2 && c <= 7;
                    // A piece of a single cell is not a span: count only cells
                    // whose piece has more than one cell.
                    const int pieceRows = (r < fr) ? std::min(fr, 7) - 1 : 7 - std::max(fr, 1);
                    // The block's columns are 2..7, so 8 is its exclusive end. With fc 4, cell
                    // column 3 lies in a piece of 4 - 2 = 2 columns and column 5 in one of 8 - 4 =
                    // 4.
                    const int pieceCols = (c < fc) ? std::min(fc, 8) - 2 : 8 - std::max(fc, 2);
                    // The piece sizes mean something only inside the block, hence inBlock comes
                    // first. With fr 2 and fc 3 the corner piece is 1x1, so cell (1,2) is expected
                    // in no span.
                    const bool inPiece = inBlock && pieceRows * pieceCols > 1;
                    ASSERT_EQ(seen[r * 9 + c], inPiece ? 1 : 0) << r << "," << c << " fixed " << fr << "," << fc;
                }
        }
    }
}
