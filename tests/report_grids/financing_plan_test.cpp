// "Разчет за финансиране" on the hand-checked fixture (figures in
// report_fixtures.h): every row of the grid for a table of sections,
// periods and check boxes, then the colours, markers, merges and headings.

#include "report_harness.h"

#include "palette.h"

namespace {

using namespace report_harness;

// Columns read: id or caption, count/name, annual plan, assimilated, then
// the three sources (1 Републикански бюджет, 2 Собствени средства,
// 3 Външни заеми).
const std::vector<int> kCols{0, 2, 3, 4, 5, 6, 7};

QStringList row(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

QStringList caption(const char* name, const char* plan, const char* reached, const char* s1, const char* s2,
                    const char* s3)
{
    return row({name, name, plan, reached, s1, s2, s3});
}

const QStringList kBlankRow = row({"", "", "", "", "", "", ""});

struct Case {
    const char* name;
    int section;
    int workPart;
    ReportOptions options;
    std::vector<QStringList> rows; // from row 1 on
};

std::vector<Case> cases()
{
    return {
        {"all sections, plan",
         0,
         0,
         options(true, true, false),
         {caption("Всички раздели", "3130", "", "630", "500", "2000"),
          caption("Функция 1", "1560", "", "560", "500", "500"),
          caption("Дейност 12", "1100", "", "500", "100", "500"),
          row({"#", "2", "1100", "", "500", "100", "500"}),
          // Directory 13 is a specification directory too.
          caption("Дейност 13", "460", "", "60", "400", ""),
          row({"#", "2", "460", "", "60", "400", ""}),
          caption("Функция 2", "1500", "", "", "", "1500"),
          caption("Дейност 21", "1500", "", "", "", "1500"),
          row({"#", "1", "1500", "", "", "", "1500"}),
          caption("Неидентифициран подраздел #55", "70", "", "70", "", ""),
          row({"6", "(Неизвестен)", "70", "", "70", "", ""}),
          kBlankRow}},
        {"all sections, plan, objects of specifications",
         0,
         0,
         options(true, true, true),
         {caption("Всички раздели", "3130", "", "630", "500", "2000"),
          caption("Функция 1", "1560", "", "560", "500", "500"),
          caption("Дейност 12", "1100", "", "500", "100", "500"),
          row({"1", "Училище", "400", "", "300", "100", ""}),
          row({"2", "Детска градина", "700", "", "200", "", "500"}),
          caption("Дейност 13", "460", "", "60", "400", ""),
          row({"3", "Път", "400", "", "", "400", ""}),
          row({"4", "Непознат", "60", "", "60", "", ""}),
          caption("Функция 2", "1500", "", "", "", "1500"),
          caption("Дейност 21", "1500", "", "", "", "1500"),
          row({"5", "*Болница", "1500", "", "", "", "1500"}),
          caption("Неидентифициран подраздел #55", "70", "", "70", "", ""),
          row({"6", "(Неизвестен)", "70", "", "70", "", ""}),
          kBlankRow}},
        {"section А, quarter 2",
         1,
         2,
         options(true, true, false),
         {caption("Раздел А", "2130", "840", "240", "", "600"),
          caption("Функция 1", "1060", "340", "240", "", "100"),
          caption("Дейност 12", "1000", "320", "220", "", "100"),
          row({"#", "2", "1000", "320", "220", "", "100"}),
          caption("Дейност 13", "60", "20", "20", "", ""),
          row({"#", "1", "60", "20", "20", "", ""}),
          caption("Функция 2", "1000", "500", "", "", "500"),
          caption("Дейност 21", "1000", "500", "", "", "500"),
          row({"#", "1", "1000", "500", "", "", "500"}),
          caption("Неидентифициран подраздел #55", "70", "", "", "", ""),
          row({"6", "(Неизвестен)", "70", "0", "0", "", ""}),
          kBlankRow}},
        {"section Б, quarter 3, objects of specifications",
         2,
         3,
         options(true, true, true),
         {caption("Раздел Б", "1000", "620", "", "320", "300"),
          caption("Функция 1", "500", "320", "", "320", ""),
          caption("Дейност 12", "100", "20", "", "20", ""),
          row({"1", "Училище", "100", "20", "", "20", ""}),
          caption("Дейност 13", "400", "300", "", "300", ""),
          row({"3", "Път", "400", "300", "", "300", ""}),
          caption("Функция 2", "500", "300", "", "", "300"),
          caption("Дейност 21", "500", "300", "", "", "300"),
          row({"5", "*Болница", "500", "300", "", "", "300"}),
          // Below the top, a directory without objects of the section keeps its caption.
          caption("Неидентифициран подраздел #55", "", "", "", "", ""),
          kBlankRow}},
        {"section Г holds nothing: headings and the blank row", 4, 1, options(true, true, false), {kBlankRow}},
        {"no sums: summary rows and objects only",
         0,
         0,
         options(false, true, false),
         {row({"#", "2", "", "", "", "", ""}),
          row({"#", "2", "", "", "", "", ""}),
          row({"#", "1", "", "", "", "", ""}),
          row({"6", "(Неизвестен)", "70", "", "70", "", ""}),
          kBlankRow}},
        {"no objects: the same totals, captions only",
         0,
         0,
         options(true, false, false),
         {caption("Всички раздели", "3130", "", "630", "500", "2000"),
          caption("Функция 1", "1560", "", "560", "500", "500"),
          caption("Дейност 12", "1100", "", "500", "100", "500"),
          caption("Дейност 13", "460", "", "60", "400", ""),
          caption("Функция 2", "1500", "", "", "", "1500"),
          caption("Дейност 21", "1500", "", "", "", "1500"),
          caption("Неидентифициран подраздел #55", "70", "", "70", "", ""),
          kBlankRow}},
        {"neither sums nor objects", 0, 2, options(false, false, false), {kBlankRow}},
    };
}

TEST(FinancingPlan, RowsOfEachCase)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Reports r;
        r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), c.section, c.workPart, c.options);
        EXPECT_EQ(show(body(r.raz, 1, kCols)), show(c.rows));
    }
}

TEST(FinancingPlan, OneDirectoryStartsWithItsOwnCaption)
{
    Reports r;
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions/dir[@id='1']/dir[@id='13']"), 0, 4,
           options(true, true, true));
    // Quarter 4: object 3 reached 400 of src2, object 4 60 of src1 (src77 is
    // no listed source and counts nowhere).
    const std::vector<QStringList> expected{caption("Дейност 13", "460", "460", "60", "400", ""),
                                            row({"3", "Път", "400", "400", "", "400", ""}),
                                            row({"4", "Непознат", "60", "60", "60", "", ""}), kBlankRow};
    EXPECT_EQ(show(body(r.raz, 1, kCols)), show(expected));
    // The caption is indented two blanks per level.
    EXPECT_EQ(s(r.raz.text(1, 0)), "    Дейност 13");
}

TEST(FinancingPlan, PathThatSelectsNothingLeavesTheReset)
{
    Reports r;
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions/dir[@id='7']"), 0, 0);
    EXPECT_EQ(r.raz.rows(), 2);
    // So does a path into the future objects.
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions/future/dir[@id='1']"), 0, 0);
    EXPECT_EQ(r.raz.rows(), 2);
}

TEST(FinancingPlan, HeadingsFollowSourcesAndPeriod)
{
    Reports r;
    const QStringList expected{"#", "Име позиция", "Брой", "Год. ст-ст", "Усвоено", "Републикански бюджет",
                               "Собствени средства", "Външни заеми"};
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), 0, 0);
    EXPECT_EQ(s(cells(r.raz, 0, {0, 1, 2, 3, 4, 5, 6, 7}).join('|')), s(expected.join('|')));
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), 0, 3);
    EXPECT_EQ(s(r.raz.text(0, 4)), "Усвоено вкл. 3трим.");
    EXPECT_EQ(r.raz.fixedRows(), 1);
    EXPECT_EQ(r.raz.rowHeight(0), 3 * GridData::kDefaultRowHeight);
    for (int c = 0; c < r.raz.cols(); ++c)
        EXPECT_EQ(r.raz.alignment(0, c), grid::Alignment::CenterTop) << c;
}

TEST(FinancingPlan, TrailingBlanksKeepTotalsApart)
{
    Reports r;
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions/dir[@id='55']"), 1, 2);
    // Caption of directory 55 in quarter 2: every total is 0 but the plan.
    EXPECT_EQ(s(r.raz.text(1, 3)), "70");
    EXPECT_EQ(s(r.raz.text(1, 4)), " ");
    EXPECT_EQ(s(r.raz.text(1, 5)), "");
    EXPECT_EQ(s(r.raz.text(1, 6)), " ");
    EXPECT_EQ(s(r.raz.text(1, 7)), "");
    // Object row: plan mode would show one blank in column 4; here "0".
    EXPECT_EQ(s(r.raz.text(2, 4)), "0 ");
    EXPECT_EQ(s(r.raz.text(2, 5)), "0");
}

TEST(FinancingPlan, ColoursOfRowKinds)
{
    using namespace report_grids::palette;
    Reports r;
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), 0, 0, options(true, true, true));
    const GridData& g = r.raz;
    // Rows: 1 root, 2 dir 1, 3 dir 12, 4 object 1, 5 object 2 (SIP), 6 dir 13,
    // 7 object 3 (frozen), 8 object 4, 9 dir 2, 10 dir 21, 11 object 5, ...
    ASSERT_EQ(s(g.text(5, 0)), "2");
    ASSERT_EQ(s(g.text(7, 0)), "3");
    // Caption: name cells bold on white, totals bold on the sum colour.
    for (int c = 0; c <= 2; ++c) {
        EXPECT_TRUE(g.bold(1, c));
        EXPECT_EQ(g.backColor(1, c), kWhite);
    }
    for (int c = 3; c < g.cols(); ++c) {
        EXPECT_TRUE(g.bold(1, c));
        EXPECT_EQ(g.backColor(1, c), kSum);
    }
    // Objects shaded by turns: 1 white, 2 grey, 3 white, 4 grey, 5 white.
    EXPECT_EQ(g.backColor(4, 1), kWhite);
    EXPECT_EQ(g.backColor(5, 1), kGrey);
    EXPECT_EQ(g.backColor(8, 1), kGrey);
    EXPECT_EQ(g.backColor(11, 1), kWhite);
    // Plan and assimilated columns of an ordinary object on the sum colour.
    EXPECT_EQ(g.backColor(4, 3), kSum);
    EXPECT_EQ(g.backColor(4, 4), kSum);
    EXPECT_FALSE(g.bold(4, 0));
    // SIP: the id cell green with white text.
    EXPECT_TRUE(isRgb(g.backColor(5, 0), 102, 153, 102));
    EXPECT_TRUE(isRgb(g.foreColor(5, 0), 255, 255, 255));
    EXPECT_TRUE(isRgb(g.foreColor(5, 1), 0, 0, 0));
    // Frozen: the whole row navy on its shading, the sum colour gone.
    for (int c = 0; c < g.cols(); ++c) {
        EXPECT_TRUE(isRgb(g.foreColor(7, c), 0, 0, 128)) << c;
        EXPECT_EQ(g.backColor(7, c), kWhite) << c;
    }
    // The last row is blank, black on white, merged.
    const int last = g.rows() - 1;
    for (int c = 0; c < g.cols(); ++c) {
        EXPECT_EQ(s(g.text(last, c)), " ");
        EXPECT_EQ(g.foreColor(last, c), kBlack);
        EXPECT_EQ(g.backColor(last, c), kWhite);
    }
    EXPECT_TRUE(g.mergeRow(last));
    EXPECT_TRUE(g.bold(last, 0));
}

TEST(FinancingPlan, OverPlanIsRedAndCoversFrozen)
{
    Reports r;
    // Quarter 4: object 4's unlisted source 77 reached 60 of a plan of 50.
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions/dir[@id='1']/dir[@id='13']"), 0, 4,
           options(true, true, true));
    ASSERT_EQ(s(r.raz.text(3, 0)), "4");
    for (int c = 0; c < r.raz.cols(); ++c)
        EXPECT_TRUE(isRgb(r.raz.foreColor(3, c), 255, 0, 0)) << c;
    // In plan mode nothing is over its plan.
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions/dir[@id='1']/dir[@id='13']"), 0, 0,
           options(true, true, true));
    EXPECT_TRUE(isRgb(r.raz.foreColor(3, 1), 0, 0, 0));
    // Object 3 is frozen and within its sources: navy, in every period.
    EXPECT_TRUE(isRgb(r.raz.foreColor(2, 1), 0, 0, 128));
}

TEST(FinancingPlan, MergedCellsFollowTheRowKinds)
{
    Reports r;
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions/dir[@id='1']/dir[@id='13']"), 0, 0,
           options(true, true, true));
    const GridData& g = r.raz;
    // Caption over columns 0..2; object names over columns 1..2; the blank row whole.
    EXPECT_EQ(g.spanAt(1, 1), (grid::CellSpan{1, 0, 1, 3}));
    EXPECT_EQ(g.spanAt(2, 2), (grid::CellSpan{2, 1, 1, 2}));
    EXPECT_EQ(g.spanAt(2, 0), (grid::CellSpan{2, 0, 1, 1}));
    EXPECT_EQ(g.spanAt(4, 5), (grid::CellSpan{4, 0, 1, g.cols()}));
    // No two totals merge, even when equal: the caption's 460 and the sums.
    for (int c = 3; c < g.cols(); ++c)
        EXPECT_EQ(g.spanAt(1, c).colSpan, 1) << c;
}

TEST(FinancingPlan, RegionOfLastListedObjectWhileMunicipality)
{
    Reports r;
    r.state.sSort = true;
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions/dir[@id='1']/dir[@id='12']"), 0, 0,
           options(true, true, true));
    EXPECT_TRUE(r.fill.regionListed);
    EXPECT_EQ(s(r.fill.sRegi1), "Община В");
    EXPECT_EQ(s(r.fill.sRegi2), "9102");
    report_grids::ApplyFillState(r.fill, r.state);
    EXPECT_EQ(s(r.state.sRegi1), "Община В");
}

TEST(FinancingPlan, ColumnOfASource)
{
    Reports r;
    EXPECT_EQ(report_grids::grdRazGetCol(r.state, QStringLiteral("1")), 5);
    EXPECT_EQ(report_grids::grdRazGetCol(r.state, QStringLiteral("3")), 7);
    EXPECT_EQ(report_grids::grdRazGetCol(r.state, QStringLiteral("77")), 0);
    EXPECT_EQ(report_grids::grdRazGetCol(r.state, QStringLiteral("01")), 0);
}

TEST(FinancingPlan, CurrentObjectOfARow)
{
    Reports r;
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), 0, 0);
    EXPECT_TRUE(report_grids::IsSpecificationRow(r.raz, 4));
    EXPECT_EQ(s(report_grids::RowObjectId(r.raz, 4)), "");
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), 0, 0, options(true, true, true));
    EXPECT_EQ(s(report_grids::RowObjectId(r.raz, 7)), "3");
    EXPECT_EQ(s(report_grids::RowObjectId(r.raz, 1)), "");
    EXPECT_FALSE(report_grids::IsSpecificationRow(r.raz, 7));
}

} // namespace
