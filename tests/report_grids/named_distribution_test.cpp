// "Поименно разпределение": headings and merges of the three heading rows,
// the worked example of one object pair cell by cell, caption pairs and
// object pairs of the hand-checked fixture, and the rules that keep
// neighbouring cells from merging.

#include "report_harness.h"

#include "palette.h"

namespace {

using namespace report_harness;
using grid::CellSpan;

QStringList raw(const GridData& g, int row, int from, int to)
{
    QStringList out;
    for (int c = from; c <= to; ++c)
        out << g.text(row, c);
    return out;
}

QStringList texts(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* t : list)
        out << QString::fromUtf8(t);
    return out;
}

std::string joined(const QStringList& l) { return s(QLatin1Char('[') + l.join(QStringLiteral("][")) + QLatin1Char(']')); }

TEST(NamedDistribution, HeadingRowsAndTheirMerges)
{
    Reports r;
    r.show(ReportKind::NamedDistribution, QStringLiteral("/positions"), 0, 0);
    const GridData& g = r.pos;
    ASSERT_EQ(g.cols(), 17);
    EXPECT_EQ(g.fixedRows(), 3);
    EXPECT_EQ(joined(raw(g, 1, 0, 16)),
              joined(texts({"#", "Име позиция", "Бр.", "Год.нач.", "См.ст-ст", "СМР", "МиС", "ППР", "Др.", "Год.ст-ст",
                            "СМР", "МиС", "ППР", "Др.", "Импортоемк.", "Община", "Изп./доставчик"})));
    EXPECT_EQ(joined(raw(g, 2, 0, 16)),
              joined(texts({"#", "Име позиция", "Бр.", "Год.край", "усвоено", "усвоено", "усвоено", "усвоено",
                            "усвоено", "усвоено", "усвоено", "усвоено", "усвоено", "усвоено", "", "Община",
                            "Изп./доставчик"})));
    for (int c = 4; c <= 8; ++c)
        EXPECT_EQ(s(g.text(0, c)), "Сметна ст-ст и усвоено до 2026") << c;
    for (int c = 9; c <= 14; ++c)
        EXPECT_EQ(s(g.text(0, c)), "Годишна задача 2026") << c;
    // Block headings once over their columns, the repeated texts as tall cells.
    EXPECT_EQ(g.spanAt(0, 6), (CellSpan{0, 4, 1, 5}));
    EXPECT_EQ(g.spanAt(0, 12), (CellSpan{0, 9, 1, 6}));
    for (int c : {0, 1, 2, 15, 16})
        EXPECT_EQ(g.spanAt(1, c), (CellSpan{0, c, 3, 1})) << c;
    EXPECT_EQ(g.spanAt(1, 3), (CellSpan{1, 3, 1, 1}));
    // Cost-type headings centred at the bottom.
    for (int c : {5, 8, 10, 13})
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(g.alignment(row, c), grid::Alignment::CenterBottom) << row << "," << c;

    // A quarter shows without a new layout.
    r.show(ReportKind::NamedDistribution, QStringLiteral("/positions"), 0, 2);
    EXPECT_EQ(s(g.text(0, 9)), "Год.задача и усвоено 2трим. 2026г.");
    EXPECT_EQ(s(g.text(0, 14)), "Год.задача и усвоено 2трим. 2026г.");
}

TEST(NamedDistribution, WorkedExampleOfOneObjectPair)
{
    // Estimate 100 for cost type 1, annual task 40 of it in section А, no
    // import, municipality X, no supplier; the first pair, plan mode.
    Reports r(false);
    ASSERT_TRUE(report_fixtures::load(r.state, report_fixtures::structureMarkup(), QStringLiteral(
        "<positions><dir id='55'><element id='7'><name>Обект</name><count>1</count><year1>2026</year1>"
        "<year2>2027</year2><regionname>X</regionname>"
        "<total><pos><src id='1' assimilate='0'>100</src></pos></total>"
        "<group id='1'><pos><src id='1'>40</src></pos><raz><src id='1'>40</src></raz></group>"
        "</element></dir></positions>")));
    r.layout();
    // grdPos alone, right after its reset (a refresh of kind 1 would have
    // shaded one row of grdRaz first).
    report_grids::ClearGrdPos(r.pos, r.state, r.fill);
    report_grids::FillGrdPos(r.pos, r.state, QStringLiteral("/positions"), options(false, true, false), r.fill);
    const GridData& g = r.pos;
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(joined(raw(g, 3, 0, 16)),
              joined(texts({"7", " Обект", "1", "2026", "  100", " 100", "  ", " ", "  ", " 40", "  40", " ", "  ", " ",
                            "  ", " X", "      "})));
    EXPECT_EQ(joined(raw(g, 4, 0, 16)),
              joined(texts({"7", " Обект", "1", "2027", " ", "  ", " ", "  ", " ", "  ", " ", "  ", " ", "  ", " ",
                            "  ", "      "})));
    using namespace report_grids::palette;
    for (int row = 3; row <= 4; ++row)
        for (int c = 0; c < g.cols(); ++c)
            EXPECT_EQ(g.backColor(row, c), c == 4 || c == 9 ? kSum : kWhite) << row << "," << c;
    EXPECT_EQ(g.alignment(3, 0), grid::Alignment::LeftCenter);
    EXPECT_EQ(g.alignment(4, 0), grid::Alignment::RightCenter);
    // Id, name and count as one tall cell per pair.
    for (int c = 0; c <= 2; ++c)
        EXPECT_EQ(g.spanAt(4, c), (CellSpan{3, c, 2, 1})) << c;
    EXPECT_EQ(g.spanAt(4, 3).rowSpan, 1);
}

TEST(NamedDistribution, CaptionPairs)
{
    Reports r;
    r.show(ReportKind::NamedDistribution, QStringLiteral("/positions"), 0, 2, options(true, false, false));
    const GridData& g = r.pos;
    // Root: estimate 152560 (152360 СМР + 200 МиС; cost type 9 is no listed
    // type), 150 before the year; task 3160 of which 1750 reached by
    // quarter 2; import 10 + 5. The supplier cells hold two blanks.
    const char* root = "Всички раздели";
    EXPECT_EQ(joined(raw(g, 3, 0, 3)), joined(texts({root, root, root, root})));
    EXPECT_EQ(joined(raw(g, 4, 0, 3)), joined(texts({" ", " ", " ", " "})));
    EXPECT_EQ(joined(raw(g, 3, 4, 16)),
              joined(texts({" 152560", "152360", " 200", "", " ", "3160", " 3060", "100", " ", "", " 15", "", "  "})));
    EXPECT_EQ(joined(raw(g, 4, 4, 16)),
              joined(texts({"150", " 150", "", " ", "", " 1750", "1740", " 10", "", " ", "", " ", "  "})));
    // Directory 1 right below: four blanks in the supplier cells.
    EXPECT_EQ(s(g.text(5, 0)), "  Функция 1");
    EXPECT_EQ(joined(raw(g, 5, 4, 16)),
              joined(texts({" 2490", "2290", " 200", "", " ", "1590", " 1490", "100", " ", "", " 15", "", "    "})));
    EXPECT_EQ(joined(raw(g, 6, 4, 16)),
              joined(texts({"150", " 150", "", " ", "", " 550", "540", " 10", "", " ", "", " ", "    "})));
    using namespace report_grids::palette;
    for (int c = 0; c < g.cols(); ++c) {
        EXPECT_TRUE(g.bold(3, c)) << c;
        EXPECT_EQ(g.backColor(3, c), c <= 3 ? kWhite : kSum) << c;
    }
    // Seven directories, one pair each, and the blank row.
    EXPECT_EQ(g.rows(), 3 + 7 * 2 + 1);
}

TEST(NamedDistribution, ImportTotalIgnoresTheSection)
{
    Reports r;
    r.show(ReportKind::NamedDistribution, QStringLiteral("/positions/dir[@id='1']"), 1, 0, options(true, false, false));
    // Object 3 (import 5) has no section А, yet its import counts.
    EXPECT_EQ(s(r.pos.text(3, 14).trimmed()), "15");
    // Its estimate does not: 1000 + 200 + 800 + 90 of objects 1, 2 and 4.
    EXPECT_EQ(s(r.pos.text(3, 4).trimmed()), "2090");
}

TEST(NamedDistribution, ObjectPairsOfTheFixture)
{
    Reports r;
    r.show(ReportKind::NamedDistribution, QStringLiteral("/positions"), 0, 3, options(false, true, true));
    const GridData& g = r.pos;
    ASSERT_EQ(g.rows(), 3 + 6 * 2 + 1);
    // Object 1: both sections add up; quarter 3 reached 200 and 20.
    EXPECT_EQ(joined(raw(g, 3, 0, 16)),
              joined(texts({"1", " Училище", "2", "2025", "  1200", " 1000", "  200", " ", "  ", " 400", "  300", " 100",
                            "  ", " ", "  10", " Община Б", "Строител    "})));
    EXPECT_EQ(joined(raw(g, 4, 0, 16)),
              joined(texts({"1", " Училище", "2", "2026", " 100", "  100", " ", "  ", " ", "  220", " 200", "  20", " ",
                            "  ", " ", "  ", "Строител    "})));
    // Object 2: no supplier, the second pair: five blanks.
    EXPECT_EQ(s(g.text(5, 16)), "     ");
    // Object 4: cost type 9 is not listed and is left out of cells and totals.
    EXPECT_EQ(s(g.text(9, 0)), "4");
    EXPECT_EQ(s(g.text(9, 4).trimmed()), "90");
    EXPECT_EQ(s(g.text(9, 9).trimmed()), "90");
    EXPECT_EQ(s(g.text(10, 9).trimmed()), "30");
    // Object 5: quarter 3 of both sections, 1000 + 300.
    EXPECT_EQ(s(g.text(11, 10).trimmed()), "1500");
    EXPECT_EQ(s(g.text(12, 10).trimmed()), "1300");
    EXPECT_EQ(s(g.text(11, 1)), "*Болница");
    // Object 6 follows object 5 with the same count: set apart by a blank.
    EXPECT_EQ(s(g.text(13, 2)), "1 ");
    EXPECT_EQ(s(g.text(14, 2)), "1 ");
    EXPECT_EQ(s(g.text(14, 10).trimmed()), "0");
    EXPECT_EQ(s(g.text(13, 1)), " (Неизвестен)");

    using namespace report_grids::palette;
    // Shading by pairs; SIP id; object 3 frozen and over its plan in
    // quarter 3: red wins over navy.
    EXPECT_EQ(g.backColor(3, 1), kWhite);
    EXPECT_EQ(g.backColor(6, 1), kGrey);
    EXPECT_TRUE(isRgb(g.backColor(5, 0), 102, 153, 102));
    EXPECT_TRUE(isRgb(g.foreColor(5, 0), 255, 255, 255));
    EXPECT_EQ(g.backColor(6, 0), kGrey);
    for (int row = 7; row <= 8; ++row)
        for (int c = 0; c < g.cols(); ++c) {
            EXPECT_TRUE(isRgb(g.foreColor(row, c), 255, 0, 0)) << row << "," << c;
            EXPECT_EQ(g.backColor(row, c), kWhite) << row << "," << c;
        }
    r.show(ReportKind::NamedDistribution, QStringLiteral("/positions"), 0, 2, options(false, true, true));
    EXPECT_TRUE(isRgb(r.pos.foreColor(7, 0), 0, 0, 128));
    // Plan mode shows no reached amounts in the lower rows.
    r.show(ReportKind::NamedDistribution, QStringLiteral("/positions"), 0, 0, options(false, true, true));
    EXPECT_EQ(s(r.pos.text(4, 9).trimmed()), "");
    EXPECT_EQ(s(r.pos.text(4, 10).trimmed()), "");
}

TEST(NamedDistribution, SpecificationSummaryPair)
{
    Reports r;
    r.show(ReportKind::NamedDistribution, QStringLiteral("/positions"), 0, 0);
    const GridData& g = r.pos;
    // Root 3-4, directory 1 5-6, directory 12 7-8, its summary 9-10.
    ASSERT_EQ(s(g.text(7, 0)), "    Дейност 12");
    EXPECT_EQ(joined(raw(g, 9, 0, 3)), joined(texts({"# ", "спесиф. Спецификация А", "2", ""})));
    EXPECT_EQ(joined(raw(g, 9, 4, 16)),
              joined(texts({" 2000", "1800", " 200", "", " ", "1100", " 1000", "100", " ", "", " 10", "", "       "})));
    EXPECT_EQ(joined(raw(g, 10, 4, 16)),
              joined(texts({"100", " 100", "", " ", "", " ", "", " ", "", " ", "", " ", "       "})));
    EXPECT_FALSE(g.mergeRow(9));
    using namespace report_grids::palette;
    EXPECT_EQ(g.backColor(9, 4), kSum);
    EXPECT_EQ(g.backColor(9, 9), kSum);
    EXPECT_EQ(g.backColor(9, 5), kWhite);
    EXPECT_FALSE(g.bold(9, 5));
    // The next directory's caption takes over the plain row below.
    EXPECT_EQ(s(g.text(11, 0)), "    Дейност 13");
    // The second summary pair (directory 13) has an even count: "#" alone.
    EXPECT_EQ(s(g.text(13, 0)), "#");
}

TEST(NamedDistribution, NeighbouringPairsStayApart)
{
    Reports r(false);
    const QString object = QStringLiteral(
        "<element id='%1'><name>Обект %1</name><count>%2</count><supplier>%3</supplier>"
        "<group id='1'><pos><src id='1'>10</src></pos><raz><src id='1'>10</src></raz></group></element>");
    ASSERT_TRUE(report_fixtures::load(
        r.state, report_fixtures::structureMarkup(),
        QStringLiteral("<positions><dir id='55'>") + object.arg(1).arg(2).arg(QStringLiteral("Фирма"))
            + object.arg(2).arg(2).arg(QStringLiteral("Фирма")) + object.arg(3).arg(5).arg(QString())
            + object.arg(4).arg(6).arg(QString()) + QStringLiteral("</dir></positions>")));
    r.layout();
    r.show(ReportKind::NamedDistribution, QStringLiteral("/positions"), 0, 0, options(false, true, false));
    const GridData& g = r.pos;
    EXPECT_EQ(s(g.text(3, 16)), "Фирма    ");
    // The same supplier again: five blanks, on white.
    EXPECT_EQ(s(g.text(5, 16)), "Фирма     ");
    EXPECT_EQ(s(g.text(6, 16)), "Фирма     ");
    EXPECT_EQ(g.backColor(5, 16), report_grids::palette::kWhite);
    EXPECT_EQ(g.backColor(5, 15), report_grids::palette::kGrey);
    // The same count again: one blank after it.
    EXPECT_EQ(s(g.text(5, 2)), "2 ");
    EXPECT_EQ(s(g.text(3, 2)), "2");
    // No supplier: six blanks after an odd count of pairs, five after an even one.
    EXPECT_EQ(s(g.text(7, 16)), "      ");
    EXPECT_EQ(s(g.text(9, 16)), "     ");
    // Hence no supplier cell spans two pairs.
    for (int row = 3; row < g.rows() - 1; ++row)
        EXPECT_LE(g.spanAt(row, 16).rowSpan, 2) << row;
}

TEST(NamedDistribution, ColumnOfACostType)
{
    Reports r;
    EXPECT_EQ(report_grids::grdPosGetCol(r.state, QStringLiteral("2"), false), 6);
    EXPECT_EQ(report_grids::grdPosGetCol(r.state, QStringLiteral("2"), true), 11);
    EXPECT_EQ(report_grids::grdPosGetCol(r.state, QStringLiteral("1"), true), 10);
    for (const char* id : {"9", "", "01", " 1"})
        EXPECT_EQ(report_grids::grdPosGetCol(r.state, QString::fromLatin1(id), true), 0) << id;

    // Without cost types: nine columns, every lookup 0.
    Reports none(false);
    QString structure = report_fixtures::structureMarkup();
    structure.remove(structure.indexOf(QStringLiteral("<pos>")),
                     structure.indexOf(QStringLiteral("</pos>")) + 6 - structure.indexOf(QStringLiteral("<pos>")));
    ASSERT_TRUE(report_fixtures::load(none.state, structure, report_fixtures::dataMarkup()));
    none.layout();
    EXPECT_EQ(none.pos.cols(), 9);
    EXPECT_EQ(report_grids::grdPosGetCol(none.state, QStringLiteral("1"), true), 0);
    none.show(ReportKind::NamedDistribution, QStringLiteral("/positions"), 0, 0);
    EXPECT_EQ(s(none.pos.text(1, 8)), "Изп./доставчик");
}

TEST(NamedDistribution, LayoutAfterAYearClickLeavesTheFirstRowPlain)
{
    Reports r;
    r.state.PeriodChanged = true;
    report_grids::InitGrdPos(r.pos, r.state, {}, r.fill);
    EXPECT_FALSE(r.state.PeriodChanged);
    EXPECT_EQ(s(r.pos.text(3, 0)), "");
    report_grids::InitGrdPos(r.pos, r.state, {}, r.fill);
    EXPECT_EQ(s(r.pos.text(3, 0)), " ");
}

TEST(NamedDistribution, ShadingContinuesFromTheFinancingPlan)
{
    Reports r;
    // Kind 0 fills grdRaz first and grdPos continues its count of shaded rows.
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions/dir[@id='1']/dir[@id='13']"), 0, 0,
           options(true, true, false));
    // grdRaz: one summary row (count 1), so grdPos's summary pair is the second: grey.
    EXPECT_EQ(r.pos.backColor(5, 1), report_grids::palette::kGrey);
    EXPECT_EQ(s(r.pos.text(5, 0)), "#");
}

} // namespace
