// One sheet in memory: merges, formats over ranges, widths and heights.

#include "sheet.h"
#include "workbook_error.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>

using namespace workbook;

namespace {

// Gives the merges in the order the sheet holds them, unsorted, so a comparison with it checks
// that order too.
QStringList mergeTexts(const Sheet& s)
{
    QStringList out;
    for (const CellRange& m : s.merges())
        out.append(m.toString());
    return out;
}

// The items are range names in plain ASCII, so fromLatin1 is enough here.
QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out.append(QString::fromLatin1(i));
    return out;
}

} // namespace

// The merges a sequence of requests leaves: never two that overlap, and no
// one-cell merge.
TEST(Merge, ResolutionTable)
{
    // The two lists only refer to arrays that the braces of cases create. Those arrays live as
    // long as cases itself, so a Case copied out of it must not outlive it.
    struct Case {
        const char* name;
        std::initializer_list<const char*> requests;
        std::initializer_list<const char*> expected;
    };
    // The last request of a case may need more than one round. With A1:A2 and B2:B3 present, A1:B1
    // overlaps only A1:A2; their union A1:B2 now touches B2:B3, and the result grows to A1:B3. A
    // single pass over the merges would leave two that overlap.
    const Case cases[] = {
        {"one cell is a plain cell", {"A1"}, {}},
        {"one cell given as a range", {"B2:B2"}, {}},
        {"a row's A:C then A:B keeps the larger", {"A13:C13", "A13:B13"}, {"A13:C13"}},
        {"A:B then A:C grows to the larger", {"A13:B13", "A13:C13"}, {"A13:C13"}},
        {"the same range twice", {"A1:C1", "A1:C1"}, {"A1:C1"}},
        {"side by side stay apart", {"A1:B1", "C1:D1"}, {"A1:B1", "C1:D1"}},
        {"a partial overlap on a row unites", {"A1:C1", "B1:D1"}, {"A1:D1"}},
        {"across two rows", {"G13:J13", "G13:G14"}, {"G13:J14"}},
        {"a range holding two merges absorbs them", {"A1:A2", "C1:C2", "A1:C1"}, {"A1:C2"}},
        {"growth draws in a further merge", {"A1:A2", "B2:B3", "A1:B1"}, {"A1:B3"}},
        {"corners overlap", {"A1:B2", "B2:C3"}, {"A1:C3"}},
        {"the header columns of a form", {"A13:A14", "B13:B14", "C13:C14", "G13:J13"},
         {"A13:A14", "B13:B14", "C13:C14", "G13:J13"}},
        {"inside a larger one changes nothing", {"A1:D4", "B2:C3"}, {"A1:D4"}},
    };
    for (const Case& c : cases) {
        Sheet s(QStringLiteral("Лист"));
        for (const char* r : c.requests)
            s.merge(CellRange(QString::fromLatin1(r)));
        EXPECT_EQ(mergeTexts(s), list(c.expected)) << c.name;
        // Checks the rule itself, apart from the expected texts. j starts after i, so each pair is
        // compared once and no merge is compared with itself, which would count as an overlap.
        for (size_t i = 0; i < s.merges().size(); ++i) {
            EXPECT_FALSE(s.merges()[i].isSingleCell()) << c.name;
            for (size_t j = i + 1; j < s.merges().size(); ++j)
                EXPECT_FALSE(s.merges()[i].intersects(s.merges()[j])) << c.name;
        }
    }
}

// Merging drops the values of the covered cells but not their formats, and the sheet goes on
// refusing values for those cells without an error.
TEST(Merge, OnlyTheTopLeftValueStays)
{
    Sheet s(QStringLiteral("Лист"));
    s.setText(1, 1, QStringLiteral("Заглавие"));
    s.setText(1, 2, QStringLiteral("изгубено"));
    // D1 is the last cell of the coming merge and holds a number, so the clearing is checked at
    // the far edge and for both kinds of value.
    s.setNumber(1, 4, 5);
    // Set before the merge, so that the bold has to survive the clearing of B1's value.
    s.setBold(CellRange("B1"));
    s.merge(CellRange("A1:D1"));
    EXPECT_EQ(s.value(1, 1).text(), QStringLiteral("Заглавие"));
    EXPECT_TRUE(s.value(1, 2).isEmpty());
    EXPECT_TRUE(s.value(1, 4).isEmpty());
    EXPECT_TRUE(s.format(1, 2).bold) << "a covered cell keeps its format";

    // A value written into a covered cell afterwards is not kept; the top
    // left cell still takes one.
    s.setText(1, 3, QStringLiteral("скрито"));
    // The write above does not throw; the value is simply dropped.
    EXPECT_TRUE(s.value(1, 3).isEmpty());
    s.setNumber(1, 1, 42);
    EXPECT_EQ(s.value(1, 1).number(), 42);

    // Covered means inside a merge but not its top left cell: B1 is covered, A1 is not, and B2
    // lies one row below the merge.
    EXPECT_TRUE(s.isCovered(1, 2));
    EXPECT_FALSE(s.isCovered(1, 1));
    EXPECT_FALSE(s.isCovered(2, 2));
    // mergeAt answers for any cell of the merge, a covered one too. It is asserted because the
    // next line dereferences the result. Column 4 is the last inside A1:D1, column 5 the first
    // outside.
    ASSERT_TRUE(s.mergeAt(1, 4));
    EXPECT_EQ(s.mergeAt(1, 4)->toString(), QStringLiteral("A1:D1"));
    EXPECT_FALSE(s.mergeAt(1, 5));
}

// B1 is the top left of the first merge and keeps its text there. The second merge unites both to
// A1:C1, B1 becomes a covered cell and loses the text it had kept.
TEST(Merge, UnitedMergeKeepsTheTopLeftOfTheUnion)
{
    Sheet s(QStringLiteral("Лист"));
    s.setText(1, 2, QStringLiteral("B1"));
    s.merge(CellRange("B1:C1"));
    // A1 lies outside B1:C1 at this point, so it can still take a value.
    s.setText(1, 1, QStringLiteral("A1"));
    s.merge(CellRange("A1:B1"));
    EXPECT_EQ(mergeTexts(s), list({"A1:C1"}));
    EXPECT_EQ(s.value(1, 1).text(), QStringLiteral("A1"));
    EXPECT_TRUE(s.value(1, 2).isEmpty());
}

// A row's merges: those that hold any cell of it, also after a merge grew
// over others.
TEST(Merge, TheMergesOfARow)
{
    Sheet s(QStringLiteral("Лист"));
    s.merge(CellRange("A1:A3"));
    s.merge(CellRange("C2:D2"));
    s.merge(CellRange("F2:G2"));
    s.merge(CellRange("G2:H4")); // absorbs F2:G2
    // Sorted, so that the checks below do not depend on the order in which mergesInRow gives the
    // merges.
    const auto rowTexts = [&](int row) {
        QStringList out;
        for (const CellRange& m : s.mergesInRow(row))
            out << m.toString();
        out.sort();
        return out;
    };
    EXPECT_EQ(rowTexts(1), list({"A1:A3"}));
    // F2:G2 and G2:H4 share G2 and became F2:H4. Row 2 cuts all three merges that are left, though
    // A1:A3 starts above it.
    EXPECT_EQ(rowTexts(2), list({"A1:A3", "C2:D2", "F2:H4"}));
    // The absorbed F2:G2 ended at row 2, so this fails if a row lookup still goes by the ranges as
    // they were before the growth.
    EXPECT_EQ(rowTexts(4), list({"F2:H4"}));
    EXPECT_TRUE(s.mergesInRow(5).empty());
}

// Several setters run over ranges that overlap in G13 and H13. Each cell must end with the sum of
// what reached it, and no setter may reset what an earlier one set.
TEST(Format, RangeOperationsChangeOnlyTheirProperty)
{
    Sheet s(QStringLiteral("Лист"));
    s.setText(13, 7, QStringLiteral("Капиталови разходи"));
    // The range is given in lower case and must mean the same as A13:J15, since G13 and H13 are
    // checked for these alignments.
    s.setHorizontalAlignment(CellRange("a13:j15"), HAlign::CenterAcross);
    s.setVerticalAlignment(CellRange("a13:j15"), VAlign::Center);
    s.setWrap(CellRange("a13:j15"));
    s.setBold(CellRange("G13"));
    s.setFontName(CellRange("G13:H13"), QStringLiteral("Arial"));
    s.setFontSize(CellRange("G13"), 14);
    s.setItalic(CellRange("G13"));
    s.setUnderline(CellRange("G13"), Underline::Single);
    s.setRotation(CellRange("H13"), 90);
    s.setFill(CellRange("H13"), 0x669966);
    s.setNumberFormat(CellRange("H13"), QStringLiteral("0.00"));

    // g and h are references, read only before the setters further down run; after those, the
    // format is asked for anew.
    const Format& g = s.format(13, 7);
    EXPECT_EQ(g.horizontal, HAlign::CenterAcross);
    EXPECT_EQ(g.vertical, VAlign::Center);
    EXPECT_TRUE(g.wrap);
    EXPECT_TRUE(g.bold);
    EXPECT_TRUE(g.italic);
    EXPECT_EQ(g.underline, Underline::Single);
    EXPECT_EQ(g.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(g.fontSize, 14);
    EXPECT_EQ(s.value(13, 7).text(), QStringLiteral("Капиталови разходи")) << "formats keep values";

    // H13 shares the alignment and font name ranges with G13 but not its bold and size, so those
    // two must still be the defaults.
    const Format& h = s.format(13, 8);
    EXPECT_FALSE(h.bold);
    EXPECT_EQ(h.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(h.fontSize, kDefaultFontSize);
    EXPECT_EQ(h.rotation, 90);
    // The fill is optional, so a cell without one differs from a cell filled with colour 0.
    EXPECT_EQ(h.fill, std::optional<quint32>(0x669966));
    EXPECT_EQ(h.numberFormat, QStringLiteral("0.00"));
    EXPECT_EQ(h.horizontal, HAlign::CenterAcross);

    // Turning one property off must leave the others: italic stays.
    s.setBold(CellRange("G13"), false);
    EXPECT_FALSE(s.format(13, 7).bold);
    EXPECT_TRUE(s.format(13, 7).italic);
    s.clearFill(CellRange("H13"));
    EXPECT_FALSE(s.format(13, 8).fill);

    // Row 16 is the first below the formatted ranges. Reading a cell that was not written gives
    // the default format.
    const Format& outside = s.format(16, 1);
    EXPECT_TRUE(outside.isDefault());
    EXPECT_EQ(outside.fontName, kDefaultFontName);
}

TEST(Format, RefusesWhatNoSpreadsheetHolds)
{
    Sheet s(QStringLiteral("Лист"));
    // Sizes 0 and 410 both lie outside the accepted range.
    EXPECT_THROW(s.setFontSize(CellRange("A1"), 0), Error);
    EXPECT_THROW(s.setFontSize(CellRange("A1"), 410), Error);
    // The test above sets 90 degrees, so 91 is the first refused. kStackedText is a value of its
    // own that the range check has to let through.
    EXPECT_THROW(s.setRotation(CellRange("A1"), 91), Error);
    EXPECT_THROW(s.setRotation(CellRange("A1"), -91), Error);
    EXPECT_NO_THROW(s.setRotation(CellRange("A1"), kStackedText));
    // 0x1000000 is the first number that needs more than 24 bits.
    EXPECT_THROW(s.setFill(CellRange("A1"), 0x1000000), Error);
    EXPECT_THROW(s.setFontName(CellRange("A1"), QStringLiteral(" ")), Error);
    Format f;
    // A whole Format goes through the same check as the single setter, so setFormat is no way
    // around the limits.
    f.fontSize = 0;
    EXPECT_THROW(s.setFormat(CellRange("A2"), f), Error);
    // A refused call leaves the cell as it was; the size is still the default after two throws.
    EXPECT_TRUE(s.format(1, 1).fontSize == kDefaultFontSize);
}

namespace {

// The order of the fields matters: the expected values below are given by position, so {M, N, M,
// N} is medium on the left and on the top.
struct Sides {
    BorderStyle left, right, top, bottom;
};

// The cell name is read as a one-cell range, whose first row and column are the cell's own.
Sides sides(const Sheet& s, const char* cell)
{
    const CellRange r(QString::fromLatin1(cell));
    const Format& f = s.format(r.firstRow(), r.firstColumn());
    return {f.left, f.right, f.top, f.bottom};
}

void expectSides(const Sheet& s, const char* cell, Sides want)
{
    const Sides got = sides(s, cell);
    EXPECT_EQ(got.left, want.left) << cell << " left";
    EXPECT_EQ(got.right, want.right) << cell << " right";
    EXPECT_EQ(got.top, want.top) << cell << " top";
    EXPECT_EQ(got.bottom, want.bottom) << cell << " bottom";
}

constexpr BorderStyle N = BorderStyle::None;
constexpr BorderStyle T = BorderStyle::Thin;
constexpr BorderStyle M = BorderStyle::Medium;

} // namespace

// One call sets the outer and the inner lines, so all 30 cells of 3 rows by 10 columns hold all
// four edges.
TEST(Borders, AllInnerAndOuterGiveEveryCellFourEdges)
{
    Sheet s(QStringLiteral("Лист"));
    s.setBorders(CellRange("a13:j15"), T);
    for (int r = 13; r <= 15; ++r) {
        for (int c = 1; c <= 10; ++c) {
            const Format& f = s.format(r, c);
            EXPECT_TRUE(f.left == T && f.right == T && f.top == T && f.bottom == T) << r << "," << c;
        }
    }
    // K13 touches J13 and A16 touches A15. A border is stored only in the cells of the range, so
    // these neighbours show none in their own formats.
    expectSides(s, "K13", {N, N, N, N});
    expectSides(s, "A16", {N, N, N, N});
}

// A 3 by 3 range has corners, side cells and one middle cell, so an edge put on the wrong cell
// shows. The later calls add inner lines on top of the outline.
TEST(Borders, OutlineAndSingleEdges)
{
    Sheet s(QStringLiteral("Лист"));
    s.setOutline(CellRange("B2:D4"), M);
    expectSides(s, "B2", {M, N, M, N});
    expectSides(s, "C2", {N, N, M, N});
    expectSides(s, "D2", {N, M, M, N});
    expectSides(s, "B3", {M, N, N, N});
    // The middle cell touches no outer line and stays bare.
    expectSides(s, "C3", {N, N, N, N});
    expectSides(s, "D4", {N, M, N, M});
    expectSides(s, "B4", {M, N, N, M});
    expectSides(s, "A2", {N, N, N, N});

    // An inner line is stored twice, as the right edge of one cell and the left edge of the next:
    // B3 gets it on the right, C3 on both sides, D3 on the left. The medium outer edges stay.
    s.setBorder(CellRange("B2:D4"), Edge::InsideVertical, T);
    expectSides(s, "B3", {M, T, N, N});
    expectSides(s, "C3", {T, T, N, N});
    expectSides(s, "D3", {T, M, N, N});
    s.setBorder(CellRange("B2:D4"), Edge::InsideHorizontal, T);
    // C2 now combines three calls: the outline gave its top, the vertical lines its left and
    // right, the horizontal ones its bottom.
    expectSides(s, "C2", {T, T, M, T});
    expectSides(s, "C4", {T, T, T, M});

    // A one-column range has no inner vertical line.
    s.setBorder(CellRange("F1:F3"), Edge::InsideVertical, T);
    expectSides(s, "F2", {N, N, N, N});
}

TEST(Columns, WidthsAndHiddenColumns)
{
    Sheet s(QStringLiteral("Лист"));
    // Reading gives the default width for a column that has none of its own; hasColumnWidth tells
    // the two cases apart.
    EXPECT_EQ(s.columnWidth(3), kDefaultColumnWidth);
    EXPECT_FALSE(s.hasColumnWidth(3));
    s.setColumnWidth(1, 5);
    s.setColumnWidth(2, 50);
    s.setColumnWidth(2, s.columnWidth(2) * 1.2); // "current width × k"
    s.setColumnHidden(15);
    EXPECT_EQ(s.columnWidth(1), 5);
    // 50 × 1.2 is 60, compared with a tolerance because 1.2 has no exact binary form.
    EXPECT_DOUBLE_EQ(s.columnWidth(2), 60);
    EXPECT_TRUE(s.isColumnHidden(15));
    EXPECT_FALSE(s.hasColumnWidth(15)) << "hiding keeps the width";
    EXPECT_FALSE(s.isColumnHidden(1));
    s.setColumnHidden(15, false);
    EXPECT_FALSE(s.isColumnHidden(15));
    // Widths of -1 and 256 are refused, and so is column 0, since columns count from 1. The last
    // check shows that column 1 kept its 5.
    EXPECT_THROW(s.setColumnWidth(1, -1), Error);
    EXPECT_THROW(s.setColumnWidth(1, 256), Error);
    EXPECT_THROW(s.setColumnWidth(0, 5), Error);
    EXPECT_EQ(s.columnWidth(1), 5);
}

TEST(Rows, HeightsReadBackForDoubling)
{
    Sheet s(QStringLiteral("Лист"));
    EXPECT_EQ(s.rowHeight(20), kDefaultRowHeight);
    EXPECT_FALSE(s.hasRowHeight(20));
    // Row 20 has no height of its own yet, so the default of 15 is read, doubled and stored as 30.
    s.setRowHeight(20, s.rowHeight(20) * 2);
    EXPECT_EQ(s.rowHeight(20), 30);
    EXPECT_TRUE(s.hasRowHeight(20));
    EXPECT_THROW(s.setRowHeight(20, 410), Error);
    // The row number is checked as well as the height: one past kMaxRows throws.
    EXPECT_THROW(s.setRowHeight(kMaxRows + 1, 10), Error);
    EXPECT_EQ(s.rowHeight(20), 30);
}

TEST(Extent, LastRowAndColumn)
{
    Sheet s(QStringLiteral("Лист"));
    EXPECT_EQ(s.lastRow(), 0);
    EXPECT_EQ(s.lastColumn(), 0);
    s.setText(3, 2, QStringLiteral("x"));
    // A cell with only a format counts for the extent: A5 makes row 5 the last, below the text in
    // row 3.
    s.setBold(CellRange("A5"));
    // A merge counts as well: no cell of C1:E2 was written, yet its column E makes the last column
    // 5.
    s.merge(CellRange("C1:E2"));
    EXPECT_EQ(s.lastRow(), 5);
    EXPECT_EQ(s.lastColumn(), 5);
}

// Cells written in any order come back row by row and column by column;
// formats over ranges and merges keep only the cells that hold something;
// a copy of a sheet is a sheet of its own.
TEST(Cells, AnyOrderOfWritesReadsBackInOrder)
{
    Sheet s(QStringLiteral("Лист"));
    // Holds each number written, keyed by row and column, to compare with what the sheet gives
    // back.
    std::map<std::pair<int, int>, double> expected;
    // Rows from the bottom up and columns from the right, as a form may
    // write a signature block below the body before the body.
    for (int r = 295; r >= 1; r -= 7)
        for (int c = 9; c >= 1; c -= 2) {
            // The value encodes its place: row 15, column 3 holds 1503. A value that ended up in
            // another cell would be noticed.
            s.setNumber(r, c, r * 100 + c);
            expected[{r, c}] = r * 100 + c;
        }
    // Rows 15, 22 and 29 already hold cells in odd columns, so the borders have to insert new
    // cells between existing ones.
    s.setBorders(CellRange(14, 2, 30, 6), BorderStyle::Thin); // fills the gaps of those rows
    s.setBold(CellRange(40, 1, 40, 3));
    // Row 40 got no number from the loop, so its cells existed for their bold alone and must be
    // gone.
    s.setBold(CellRange(40, 1, 40, 3), false); // back to the default: nothing stays
    // Columns 3 and 5 of this row lose their values but stay as cells because of their borders;
    // columns 7 and 9 have neither left and must disappear.
    s.merge(CellRange(15, 1, 15, 9));           // drops the values it covers

    std::vector<CellKey> order;
    int values = 0;
    for (const auto& [key, cell] : s.cells()) {
        order.push_back(key);
        EXPECT_FALSE(cell.value.isEmpty() && cell.format.isDefault()) << key.row << "," << key.column;
        const auto it = expected.find({key.row, key.column});
        const bool covered = key.row == 15 && key.column > 1;
        if (it != expected.end() && !covered) {
            EXPECT_EQ(cell.value.number(), it->second);
            ++values;
        } else {
            EXPECT_TRUE(cell.value.isEmpty()) << key.row << "," << key.column;
        }
    }
    // is_sorted accepts equal neighbours, so adjacent_find is needed too: together they show that
    // no key comes twice.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(std::adjacent_find(order.begin(), order.end()), order.end());
    // 43 rows of 5 columns make 215 numbers, of which 211 are left.
    EXPECT_EQ(values, int(expected.size()) - 4); // row 15 lost columns 3, 5, 7 and 9
    EXPECT_EQ(s.cells().size(), order.size());
    // Column 4 is even, so the loop wrote no number here and the cell exists only for its border.
    EXPECT_EQ(s.format(22, 4).left, BorderStyle::Thin);
    EXPECT_TRUE(s.format(40, 2).isDefault());
    EXPECT_EQ(s.lastRow(), 295);

    Sheet copy = s;
    // Writes into a cell that both sheets hold for its border, so shared storage would show in the
    // original.
    copy.setText(22, 4, QStringLiteral("само в копието"));
    copy.clearValue(1, 1);
    EXPECT_TRUE(s.value(22, 4).isEmpty());
    EXPECT_EQ(s.value(1, 1).number(), 101);
    EXPECT_EQ(copy.value(22, 4).text(), QStringLiteral("само в копието"));
    EXPECT_TRUE(copy.value(1, 1).isEmpty());
    Sheet moved = std::move(copy);
    // The sheet taken over by the move must accept new cells too; copy is not read after it.
    moved.setNumber(500, 1, 5);
    EXPECT_EQ(moved.value(22, 4).text(), QStringLiteral("само в копието"));
    EXPECT_EQ(moved.lastRow(), 500);
}
