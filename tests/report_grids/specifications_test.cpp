// "Спесификации" on the hand-checked fixture: specification 3 lists the
// chains 1-12 (objects 1, 2) and 2-21 (object 5), specification 4 the chain
// 1-13 (objects 3, 4) and shows the design stage in its column 3.

#include "report_harness.h"

#include "palette.h"

namespace {

using namespace report_harness;

// These are keys of the specification tree: show() looks them up with indexOf() and selects the
// node found. Deeper nodes append their directory steps to the key, as dir12 does in cases().
const QString kSpec3 = QStringLiteral("/3#");
const QString kSpec4 = QStringLiteral("/4#");

QStringList row(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// A caption row as the forms read it: the name in cells 0..3, then the
// estimate, assimilated, task, import and reached totals.
QStringList caption(const char* name, const char* estimate, const char* assimilated, const char* task,
                    const char* import, const char* reached)
{
    // The name stands four times because reading any of the merged cells 0 to 3 gives it. The
    // empty texts stand for cells that really hold one or two spaces, which body() trims away.
    return row({name, name, name, name, "", estimate, assimilated, task, import, "", reached, "", "", ""});
}

// Each expected list ends with this row, since the grid keeps one empty row below the last filled
// one.
const QStringList kBlankRow = row({"", "", "", "", "", "", "", "", "", "", "", "", "", ""});

std::vector<int> allColumns()
{
    std::vector<int> cols;
    for (int c = 0; c < 14; ++c)
        cols.push_back(c);
    return cols;
}

// Section 0 takes all sections, 1 to 3 take А, Б and В. Period 0 is the plan, where the reached
// amount (column 10) is 0; periods 1 to 4 read a1 to a4 of the sources.
struct Case {
    const char* name;
    QString key;
    int section;
    int workPart;
    ReportOptions options;
    std::vector<QStringList> rows;
};

// Estimate, task and import belong to the whole object whatever the section. In section Б object 1
// keeps its estimate of 1200 and its task of 400, though only 100 of the plan lies in Б; just the
// reached amount (a2 = 10) and the source code "1;" narrow down. Object 2 has no group 2 and drops
// out, so the total estimate is 1200 + 150000 = 151200.
std::vector<Case> cases()
{
    const QString dir12 = QStringLiteral("/3#/dir[@id='1']/dir[@id='12']");
    // Worked figures: the unit price is the estimate over the quantity without the fraction, 1200
    // / 2 = 600 and 400 / 3 = 133, and stays empty for a quantity of 0. Object 4 counts its
    // unknown cost type, 90 + 20 = 110, and its unknown source, 60 + 60 = 120 reached in quarter
    // 4, but that source adds no code to "12;". For object 2 in quarter 1 two sources add up to 50
    // + 50 = 100.
    return {
        {"specification 3, all sections, plan",
         kSpec3,
         0,
         0,
         options(true, true, false),
         {caption("Спецификация А", "152000", "100", "2600", "10", "0"),
          caption("Функция 1", "2000", "100", "1100", "10", "0"),
          caption("Дейност 12", "2000", "100", "1100", "10", "0"),
          row({"1", "Училище", "2025/2026", "2", "600", "1200", "100", "400", "10", "II", "0", "12;1;", "Община Б",
               "Строител"}),
          row({"2", "Детска градина", "2026/2026", "1", "800", "800", "0", "700", "0", "IV", "0", "30;12;",
               "Община В", ""}),
          caption("Функция 2", "150000", "0", "1500", "0", "0"),
          caption("Дейност 21", "150000", "0", "1500", "0", "0"),
          row({"5", "*Болница", "2026/2028", "1", "150000", "150000", "0", "1500", "0", "", "0", "30;", "",
               "Медстрой"}),
          kBlankRow}},
        {"specification 3, section Б, quarter 2",
         kSpec3,
         2,
         2,
         options(true, true, false),
         {caption("Спецификация А", "151200", "100", "1900", "10", "210"),
          caption("Функция 1", "1200", "100", "400", "10", "10"),
          caption("Дейност 12", "1200", "100", "400", "10", "10"),
          row({"1", "Училище", "2025/2026", "2", "600", "1200", "100", "400", "10", "II", "10", "1;", "Община Б",
               "Строител"}),
          caption("Функция 2", "150000", "0", "1500", "0", "200"),
          caption("Дейност 21", "150000", "0", "1500", "0", "200"),
          row({"5", "*Болница", "2026/2028", "1", "150000", "150000", "0", "1500", "0", "", "200", "30;", "",
               "Медстрой"}),
          kBlankRow}},
        {"specification 4, quarter 4: the stage, a quantity of 0, an unknown source",
         kSpec4,
         0,
         4,
         options(true, true, false),
         {caption("Спецификация Б", "510", "50", "510", "5", "520"),
          caption("Функция 1", "510", "50", "510", "5", "520"),
          caption("Дейност 13", "510", "50", "510", "5", "520"),
          row({"3", "Път", "2024/2027", "", "133", "400", "50", "400", "5", "I", "400", "1;", "Община Б", "Пътстрой"}),
          row({"4", "Непознат", "2026/2026", "ТП", "", "110", "0", "110", "0", "", "120", "12;", "", ""}),
          kBlankRow}},
        {"section В: only the last directory keeps its caption, with zeros",
         kSpec4,
         3,
         0,
         options(true, true, false),
         {caption("Дейност 13", "0", "0", "0", "0", "0"), kBlankRow}},
        {"no sums: object rows only",
         kSpec3,
         0,
         0,
         options(false, true, false),
         {row({"1", "Училище", "2025/2026", "2", "600", "1200", "100", "400", "10", "II", "0", "12;1;", "Община Б",
               "Строител"}),
          row({"2", "Детска градина", "2026/2026", "1", "800", "800", "0", "700", "0", "IV", "0", "30;12;",
               "Община В", ""}),
          row({"5", "*Болница", "2026/2028", "1", "150000", "150000", "0", "1500", "0", "", "0", "30;", "",
               "Медстрой"}),
          kBlankRow}},
        {"no objects: the same totals",
         kSpec3,
         0,
         0,
         options(true, false, false),
         {caption("Спецификация А", "152000", "100", "2600", "10", "0"),
          caption("Функция 1", "2000", "100", "1100", "10", "0"),
          caption("Дейност 12", "2000", "100", "1100", "10", "0"),
          caption("Функция 2", "150000", "0", "1500", "0", "0"),
          caption("Дейност 21", "150000", "0", "1500", "0", "0"),
          kBlankRow}},
        {"a last directory selected",
         dir12,
         1,
         1,
         options(true, true, false),
         {caption("Дейност 12", "2000", "100", "1100", "10", "150"),
          row({"1", "Училище", "2025/2026", "2", "600", "1200", "100", "400", "10", "II", "50", "12;", "Община Б",
               "Строител"}),
          row({"2", "Детска градина", "2026/2026", "1", "800", "800", "0", "700", "0", "IV", "100", "30;12;",
               "Община В", ""}),
          kBlankRow}},
    };
}

TEST(Specifications, RowsOfEachCase)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new state for each case keeps the column name and title set by specification 4 from
        // reaching the next case.
        Reports r;
        r.show(ReportKind::Specifications, c.key, c.section, c.workPart, c.options);
        // The rows are compared as one text, so a missing or extra row fails too and the message
        // shows both grids whole.
        EXPECT_EQ(show(body(r.apendix, 1, allColumns())), show(c.rows));
    }
}

// Reads the texts untrimmed. Cells of equal text join in a row that merges, as the name does over
// cells 0 to 3, so the space after every second amount keeps equal neighbours, such as two zeros,
// from running together.
TEST(Specifications, CaptionTextsKeepNeighboursApart)
{
    Reports r;
    r.show(ReportKind::Specifications, kSpec3, 0, 0);
    const GridData& g = r.apendix;
    // This local list hides the harness function cells(), which would trim the very spaces checked
    // here.
    QStringList cells;
    for (int c = 4; c < 14; ++c)
        cells << g.text(1, c);
    EXPECT_EQ(s(cells.join('|')), " |152000|100 |2600|10 | |0| |  |  ");
    using namespace report_grids::palette;
    for (int c = 0; c < 14; ++c) {
        EXPECT_TRUE(g.bold(1, c)) << c;
        EXPECT_EQ(g.backColor(1, c), c <= 4 ? kWhite : kSum) << c;
    }
    EXPECT_TRUE(g.mergeRow(1));
    // Asked for column 2, the grid answers with the whole span, which starts at column 0.
    EXPECT_EQ(g.spanAt(1, 2), (grid::CellSpan{1, 0, 1, 4}));
}

TEST(Specifications, ColoursOfObjectRows)
{
    using namespace report_grids::palette;
    Reports r;
    // The default options show both sums and objects: rows 1 to 3 are the captions of
    // specification, function and directory, so objects 1 and 2 stand in rows 4 and 5.
    r.show(ReportKind::Specifications, kSpec3, 0, 0);
    const GridData& g = r.apendix;
    // Object 1 white, object 2 grey with the SIP id cell, estimates green.
    EXPECT_EQ(g.backColor(4, 1), kWhite);
    EXPECT_EQ(g.backColor(4, 5), kSum);
    EXPECT_EQ(g.backColor(5, 1), kGrey);
    EXPECT_TRUE(isRgb(g.backColor(5, 0), 102, 153, 102));
    EXPECT_TRUE(isRgb(g.foreColor(5, 0), 255, 255, 255));
    // Object rows must not merge: object 2 has 800 both as unit price and as estimate, and the two
    // cells would join.
    EXPECT_FALSE(g.mergeRow(4));
    EXPECT_EQ(g.alignment(4, 2), grid::Alignment::CenterCenter);
    EXPECT_EQ(g.alignment(4, 4), grid::Alignment::RightCenter);
    EXPECT_EQ(g.alignment(4, 11), grid::Alignment::LeftCenter);

    // Specification 4 in quarter 4: object 3 frozen (navy), object 4 over
    // the plan of its unknown source (red).
    r.show(ReportKind::Specifications, kSpec4, 0, 4);
    for (int c = 0; c < 14; ++c) {
        EXPECT_TRUE(isRgb(r.apendix.foreColor(4, c), 0, 0, 128)) << c;
        // Source 77 of object 4 has reached 60 by quarter 4 against a plan of 50, while its source
        // 1 stands exactly at its plan of 60.
        EXPECT_TRUE(isRgb(r.apendix.foreColor(5, c), 255, 0, 0)) << c;
        // For object 3 the white covers column 5 too, where object 1 above has the sum colour.
        EXPECT_EQ(r.apendix.backColor(4, c), kWhite) << c;
    }
}

TEST(Specifications, ColumnThreeFollowsTheSpecification)
{
    // One set of grids serves all the steps, because each step depends on the column name and
    // title the one before it left in the fill state.
    Reports r;
    r.show(ReportKind::Specifications, kSpec4, 0, 0);
    EXPECT_EQ(s(r.apendix.text(0, 3)), "ПГ");
    EXPECT_EQ(s(r.fill.colname), "stage");
    EXPECT_EQ(s(r.fill.colTitle), "ПГ");
    // A refresh writes only to the fill state; the application state gets the column name through
    // this call.
    report_grids::ApplyFillState(r.fill, r.state);
    EXPECT_EQ(s(r.state.colname), "stage");
    // Specification 3 names no column: the defaults.
    r.show(ReportKind::Specifications, kSpec3, 0, 0);
    EXPECT_EQ(s(r.apendix.text(0, 3)), "Бр.");
    EXPECT_EQ(s(r.fill.colname), "count");
    EXPECT_EQ(s(r.fill.colTitle), "Бр.");
    // A key without "#" leaves them as they were.
    r.fill.colname = QStringLiteral("stage");
    r.fill.colTitle = QStringLiteral("ПГ");
    // The heading is written from the kept title, so the values set by hand just above have to
    // show up in cell 3.
    report_grids::ClearGrdApendix(r.apendix, r.state, QStringLiteral("/positions"), r.fill);
    EXPECT_EQ(s(r.fill.colname), "stage");
    EXPECT_EQ(s(r.apendix.text(0, 3)), "ПГ");
}

TEST(Specifications, TheFillRecordsWhichSpecificationItShows)
{
    Reports r;
    r.show(ReportKind::Specifications, kSpec4, 0, 0);
    EXPECT_EQ(s(r.fill.apendixKey), s(kSpec4));
    // The selection moves without a refresh: the record stays.
    r.specTree.select(r.specTree.indexOf(kSpec3));
    // The key handed to the state is the one the grid was filled for, not the one now selected in
    // the tree.
    report_grids::ApplyFillState(r.fill, r.state);
    EXPECT_EQ(s(r.state.CurApendixKey), s(kSpec4));
    // Another report kind leaves the grid without a specification.
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), 0, 0);
    EXPECT_TRUE(r.fill.apendixKey.isEmpty());
    report_grids::ApplyFillState(r.fill, r.state);
    EXPECT_TRUE(r.state.CurApendixKey.isEmpty());
}

TEST(Specifications, HeadingsFollowYearAndPeriod)
{
    Reports r;
    // The year in the headings is the WorkYear of 2026 that the fixture sets; the period of 2
    // gives the quarter in column 10, and period 0 below leaves it out.
    r.show(ReportKind::Specifications, kSpec3, 0, 2);
    const QStringList expected{"#", "Име позиция", "Период", "Бр.", "Ед. цена", "Сметна ст-ст", "Усв. до2026",
                               "Зад. 2026", "в т.ч внос", "Срок изпълн.", "Усвоено вкл.2трим.", "Изт.на финансиране",
                               "Община", "Изпълнител (доставчик)"};
    EXPECT_EQ(s(cells(r.apendix, 0, allColumns()).join('|')), s(expected.join('|')));
    EXPECT_EQ(r.apendix.rowHeight(0), 2 * r.apendix.rowHeight(1));
    r.show(ReportKind::Specifications, kSpec3, 0, 0);
    EXPECT_EQ(s(r.apendix.text(0, 10)), "Усвоено");
}

TEST(Specifications, SpecificationTheStructureDoesNotKnow)
{
    Reports r;
    core::ReportTree tree;
    // The fixture knows specifications 3 and 4 only, so the tree is built by hand with a single
    // root node for 9.
    tree.select(tree.add(-1, QStringLiteral("/9#"), QStringLiteral("?")));
    r.state.CurSection = 0;
    r.state.WorkPart = 0;
    // show() always uses the harness's own tree, so the clear and the fill are called directly,
    // with the key of the tree made here.
    report_grids::ClearGrdApendix(r.apendix, r.state, tree.selectedKey(), r.fill);
    report_grids::FillGrdApendix(r.apendix, r.state, tree, {}, r.fill);
    // Heading, one caption and the blank row: an unknown specification still gets a caption, with
    // its number from the key at the end and zero totals.
    ASSERT_EQ(r.apendix.rows(), 3);
    // The first word ends in a Latin "a", byte for byte as the forms print it.
    const QByteArray expected = QByteArray(" Неидентифициран") + 'a' + QByteArray(" спесификация9");
    EXPECT_EQ(r.apendix.text(1, 0).toUtf8(), expected);
    EXPECT_EQ(s(r.apendix.text(1, 5)), "0");
    // Its column keeps the values it had.
    EXPECT_EQ(s(r.fill.colTitle), "Бр.");
}

TEST(Specifications, NodeWithoutDataShowsNothing)
{
    Reports r;
    core::ReportTree tree;
    // Specification 3 lists only directories 1-12 and 2-21, so no object falls under directory 7;
    // two rows are the heading and the blank one.
    tree.select(tree.add(-1, QStringLiteral("/3#/dir[@id='7']"), QString()));
    report_grids::ClearGrdApendix(r.apendix, r.state, tree.selectedKey(), r.fill);
    report_grids::FillGrdApendix(r.apendix, r.state, tree, {}, r.fill);
    EXPECT_EQ(r.apendix.rows(), 2);
    // No selection: nothing either.
    core::ReportTree none = core::BuildApendixTree(r.state.StrDoc);
    none.select(-1);
    // No clear comes between the two fills, so the unchanged row count shows that a fill without a
    // selection adds nothing.
    report_grids::FillGrdApendix(r.apendix, r.state, none, {}, r.fill);
    EXPECT_EQ(r.apendix.rows(), 2);
}

} // namespace
