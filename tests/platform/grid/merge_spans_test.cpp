/*
 * Builds small text grids, lets them compute merged blocks of equal neighbouring texts, and
 * compares the blocks with expected ones. The fixed cases pass through build, which fills a grid
 * with texts and row and column flags and then sets the merge mode. Block lists are sorted before
 * they are compared, so the order in which the grid reports them is not tested. Further tests look
 * up the block covering one cell, edit one grid step by step to see that its spans keep up, and
 * check general rules on random grids.
 */
#include "grid_data.h"
#include "merge_spans.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <string>
#include <vector>

using grid::CellSpan;
using grid::GridData;
using grid::MergeMode;

namespace {

// One table entry. mergeRows and mergeCols hold the indices of flagged rows and columns. A span
// reads {row, col, rowSpan, colSpan}, and cells left unmerged are not listed in expected.
struct MergeCase {
    const char* name;
    MergeMode mode;
    // Each row needs at least as many cells as the first, because build takes the column count
    // from the first row and indexes the others by it.
    std::vector<std::vector<const char*>> texts; // rows of cells
    std::vector<int> mergeRows;
    std::vector<int> mergeCols;
    std::vector<CellSpan> expected;
};

GridData build(const MergeCase& m)
{
    const int rows = static_cast<int>(m.texts.size());
    // front() must not be called on an empty vector, so a case without rows gets zero columns.
    const int cols = rows > 0 ? static_cast<int>(m.texts.front().size()) : 0;
    GridData g(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.setText(r, c, QString::fromUtf8(m.texts[r][c]));
    for (int r : m.mergeRows)
        g.setMergeRow(r, true);
    for (int c : m.mergeCols)
        g.setMergeCol(c, true);
    g.setMergeCells(m.mode);
    return g;
}

// Takes the list by value, so that sorting never reorders the grid's own spans. Blocks do not
// overlap, so no two share a top left cell and the order by row, then column, is unambiguous.
std::vector<CellSpan> sorted(std::vector<CellSpan> spans)
{
    std::sort(spans.begin(), spans.end(),
              [](const CellSpan& a, const CellSpan& b) { return std::tie(a.row, a.col) < std::tie(b.row, b.col); });
    return spans;
}

// Prints rows before columns: {0, 3, 1, 2} becomes "(0,3 1x2) ". An empty list gives an empty
// string.
std::string describe(const std::vector<CellSpan>& spans)
{
    std::string out;
    for (const CellSpan& s : spans)
        out += "(" + std::to_string(s.row) + "," + std::to_string(s.col) + " " + std::to_string(s.rowSpan) + "x"
            + std::to_string(s.colSpan) + ") ";
    return out;
}

// In free mode a block grows across first, and equal runs then stack. With rows "a a a" and "a a
// b" the runs are 3 and 2 wide, so they stay {0, 0, 1, 3} and {1, 0, 1, 2} although columns 0 and
// 1 match. SpanAtFindsTheBlockOfEveryCell picks its entry by index 13, so new entries belong after
// that one.
const MergeCase kCases[] = {
    {"equal neighbours merge in a flagged row", MergeMode::RestrictRows,
     {{"a", "a", "b"}, {"a", "a", "b"}}, {0}, {}, {{0, 0, 1, 2}}},
    {"a row without its flag never merges", MergeMode::RestrictRows,
     {{"a", "a", "a"}}, {}, {0, 1, 2}, {}},
    {"empty texts merge like any other", MergeMode::RestrictRows,
     {{"", "", "x", "", ""}}, {0}, {}, {{0, 0, 1, 2}, {0, 3, 1, 2}}},
    {"a row of all-equal texts is one block", MergeMode::RestrictRows,
     {{" ", " ", " ", " ", " "}}, {0}, {}, {{0, 0, 1, 5}}},
    {"texts differing by a blank stay apart", MergeMode::RestrictRows,
     {{"Раздел Б", "Раздел Б", "Раздел Б", "10", "10 ", "", " ", ""}}, {0}, {}, {{0, 0, 1, 3}}},
    {"restrict-to-rows ignores column flags", MergeMode::RestrictRows,
     {{"#", "x"}, {"#", "y"}}, {}, {0}, {}},
    {"never merges nothing", MergeMode::Never,
     {{"a", "a"}, {"a", "a"}}, {0, 1}, {0, 1}, {}},
    {"free merges down a flagged column", MergeMode::Free,
     {{"#", "Име"}, {"#", "Име"}, {"#", "Име"}}, {}, {0}, {{0, 0, 3, 1}}},
    {"restrict-to-columns merges down only", MergeMode::RestrictColumns,
     {{"a", "a"}, {"a", "b"}}, {0, 1}, {0}, {{0, 0, 2, 1}}},
    {"a different text breaks a column block", MergeMode::Free,
     {{"x"}, {"x"}, {"y"}, {"x"}, {"x"}}, {}, {0}, {{0, 0, 2, 1}, {3, 0, 2, 1}}},
    {"equal runs of equal extent stack into a rectangle", MergeMode::Free,
     {{"a", "a", "b"}, {"a", "a", "c"}}, {0, 1}, {0, 1}, {{0, 0, 2, 2}}},
    {"runs of different extent do not stack", MergeMode::Free,
     {{"a", "a", "a"}, {"a", "a", "b"}}, {0, 1}, {0, 1, 2}, {{0, 0, 1, 3}, {1, 0, 1, 2}}},
    {"a run stacks only when all its columns are flagged", MergeMode::Free,
     {{"a", "a"}, {"a", "a"}}, {0, 1}, {0}, {{0, 0, 1, 2}, {1, 0, 1, 2}}},
    {"three heading rows: tall cells and a block heading", MergeMode::Free,
     {{"#", "Име позиция", "", "Сметна", "Сметна", "Община"},
      {"#", "Име позиция", "Год.нач.", "См.ст-ст", "СМР", "Община"},
      {"#", "Име позиция", "Год.край", "усвоено", "усвоено", "Община"}},
     {0}, {0, 1, 5},
     {{0, 0, 3, 1}, {0, 1, 3, 1}, {0, 3, 1, 2}, {0, 5, 3, 1}}},
    {"an object pair: id, name and count down two rows", MergeMode::Free,
     {{"17", " Училище", "2", "  100"}, {"17", " Училище", "2", " "}, {" ", " ", " ", " "}},
     {0, 1, 2}, {0, 1, 2}, {{0, 0, 2, 1}, {0, 1, 2, 1}, {0, 2, 2, 1}, {2, 0, 1, 4}}},
};

} // namespace

TEST(MergeSpans, TableOfCases)
{
    for (const MergeCase& m : kCases) {
        const GridData g = build(m);
        const std::vector<CellSpan> got = sorted(grid::computeMergeSpans(g));
        const std::vector<CellSpan> want = sorted(m.expected);
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch; the name tells
        // which one failed.
        EXPECT_EQ(got, want) << m.name << "\n  got:  " << describe(got) << "\n  want: " << describe(want);
        // The grid's cached copy is the same.
        EXPECT_EQ(sorted(g.spans()), want) << m.name;
    }
}

TEST(MergeSpans, SpanAtFindsTheBlockOfEveryCell)
{
    const GridData g = build(kCases[13]); // three heading rows
    // Cell (2,1) is the bottom of the tall block that starts at (0,1), so the answer is the whole
    // block, not the part from row 2 on.
    EXPECT_EQ(g.spanAt(2, 1), (CellSpan{0, 1, 3, 1}));
    EXPECT_EQ(g.spanAt(0, 4), (CellSpan{0, 3, 1, 2}));
    // A cell in no block is answered as a block of its own, 1x1.
    EXPECT_EQ(g.spanAt(1, 4), (CellSpan{1, 4, 1, 1}));
    // The grid is 3x6, so (9,9) lies outside it; the answer is again a 1x1 span at the position
    // asked for.
    EXPECT_EQ(g.spanAt(9, 9), (CellSpan{9, 9, 1, 1}));
}

// The spans are read between the edits, so a result kept from before an edit would show up as a
// wrong list at the next check.
TEST(MergeSpans, FollowEveryChangeThatAffectsThem)
{
    GridData g(2, 3);
    g.setRowText(0, QStringLiteral("a"));
    g.setMergeCells(MergeMode::RestrictRows);
    EXPECT_TRUE(g.spans().empty()); // no flag yet
    g.setMergeRow(0, true);
    EXPECT_EQ(sorted(g.spans()), (std::vector<CellSpan>{{0, 0, 1, 3}}));
    g.setText(0, 1, QStringLiteral("b"));
    EXPECT_TRUE(g.spans().empty());
    g.setText(0, 1, QStringLiteral("a"));
    // Dropping the last column must shorten the block from 1x3 to 1x2, not leave it reaching past
    // the edge.
    g.setCols(2);
    EXPECT_EQ(sorted(g.spans()), (std::vector<CellSpan>{{0, 0, 1, 2}}));
    g.setRowText(1, QStringLiteral("a"));
    g.setMergeCol(0, true);
    g.setMergeCol(1, true);
    g.setMergeCells(MergeMode::Free);
    // Only with this flag does row 1 form a run over columns 0..1 like row 0. The two runs are
    // then equal in text and extent, both columns are flagged, and they stack to 2x2.
    g.setMergeRow(1, true);
    EXPECT_EQ(sorted(g.spans()), (std::vector<CellSpan>{{0, 0, 2, 2}}));
    g.setRows(1);
    EXPECT_EQ(sorted(g.spans()), (std::vector<CellSpan>{{0, 0, 1, 2}}));
    g.setMergeCells(MergeMode::Never);
    EXPECT_TRUE(g.spans().empty());
}

// Random grids over a small alphabet, so that merges are frequent: blocks
// lie inside the grid, never overlap, hold one text, and no two equal
// neighbours of a flagged row are left in different blocks.
TEST(MergeSpans, BlocksNeverOverlapAndAreMaximalAcross)
{
    // The fixed seed gives the same grids on every run, so a round number in a failure message can
    // be reproduced.
    QRandomGenerator rng(20260305);
    const QString alphabet[] = {QString(), QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("b")};
    // Never is left out, since it yields no blocks to check.
    const MergeMode modes[] = {MergeMode::Free, MergeMode::RestrictRows, MergeMode::RestrictColumns};
    for (int round = 0; round < 300; ++round) {
        // The upper bound is exclusive: sizes run from 1 to 8, which includes grids of one row or
        // one column.
        const int rows = rng.bounded(1, 9);
        const int cols = rng.bounded(1, 9);
        GridData g(rows, cols);
        for (int r = 0; r < rows; ++r) {
            // About two rows in three are flagged, so that flagged and unflagged neighbours both
            // occur; the columns below are treated alike.
            g.setMergeRow(r, rng.bounded(3) != 0);
            for (int c = 0; c < cols; ++c)
                g.setText(r, c, alphabet[rng.bounded(4)]);
        }
        for (int c = 0; c < cols; ++c)
            g.setMergeCol(c, rng.bounded(3) != 0);
        const MergeMode mode = modes[rng.bounded(3)];
        g.setMergeCells(mode);

        // Holds for each cell the index of the block covering it, or -1 for none. Cells are stored
        // row by row: with 5 columns, cell (2,3) is entry 13.
        std::vector<int> owner(rows * cols, -1);
        const std::vector<CellSpan>& spans = g.spans();
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const CellSpan& s = spans[i];
            ASSERT_GE(s.row, 0);
            ASSERT_GE(s.col, 0);
            ASSERT_LE(s.row + s.rowSpan, rows);
            ASSERT_LE(s.col + s.colSpan, cols);
            // A single cell must never be reported as a span.
            ASSERT_GT(s.rowSpan * s.colSpan, 1);
            // More than one column means a merge across, which this mode rules out; the next check
            // does the same for merges down.
            if (s.colSpan > 1) {
                ASSERT_NE(mode, MergeMode::RestrictColumns);
            }
            if (s.rowSpan > 1) {
                ASSERT_NE(mode, MergeMode::RestrictRows);
            }
            for (int r = s.row; r < s.row + s.rowSpan; ++r)
                for (int c = s.col; c < s.col + s.colSpan; ++c) {
                    ASSERT_EQ(owner[r * cols + c], -1) << "overlap in round " << round;
                    owner[r * cols + c] = static_cast<int>(i);
                    ASSERT_EQ(g.text(r, c), g.text(s.row, s.col));
                    // A wide block needs the flag of every row it covers, and a tall one the flag
                    // of every column, not just those of its first cell.
                    if (s.colSpan > 1) {
                        ASSERT_TRUE(g.mergeRow(r));
                    }
                    if (s.rowSpan > 1) {
                        ASSERT_TRUE(g.mergeCol(c));
                    }
                }
        }
        // Nothing merges across in this mode, so equal neighbours in a row rightly stay apart.
        // Down a column no such check is made at all, because equal texts may stay apart there
        // when their runs differ in extent.
        if (mode == MergeMode::RestrictColumns)
            continue;
        for (int r = 0; r < rows; ++r) {
            if (!g.mergeRow(r))
                continue;
            for (int c = 0; c + 1 < cols; ++c) {
                if (g.text(r, c) == g.text(r, c + 1)) {
                    // Must come before the comparison: two uncovered neighbours both hold -1 and
                    // would pass as being in the same block.
                    ASSERT_NE(owner[r * cols + c], -1) << "round " << round;
                    ASSERT_EQ(owner[r * cols + c], owner[r * cols + c + 1]) << "round " << round;
                }
            }
        }
    }
}
