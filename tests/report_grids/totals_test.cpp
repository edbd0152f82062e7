// What must hold for every report whatever the figures: a caption's totals
// are the sums of the rows below it in every column, for every section and
// period; sums beyond 32 bits do not wrap; the fills never change the data
// document; odd data fills without a crash.

#include "report_harness.h"

#include "data_index.h"
#include "numbers.h"
#include "report_texts.h"
#include "palette.h"

#include <optional>

namespace {

using namespace report_harness;

// Reads a grid cell as a number for the sums. An empty or blank cell counts as 0, so a grid may
// leave a zero blank. Text that does not parse records a failure and also yields 0; the failure is
// not fatal, so the remaining cells are still checked.
std::int64_t value(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    const std::optional<std::int64_t> v = core::ParseNumber(t);
    EXPECT_TRUE(v.has_value()) << s(t);
    return v.value_or(0);
}

// Counts the blanks before the first other character. The row readers take this indent as the
// depth of a caption, so it has to be measured before the text is trimmed.
int leadingBlanks(const QString& text)
{
    int n = 0;
    while (n < text.size() && text.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

// One report row as the sums see it: a caption of some depth, or an
// object's row, with the numbers of the checked columns.
struct SumRow {
    // Captions are checked but never added up; only rows where this is false feed a sum.
    bool caption = false;
    // An indent in blanks, not a level number. Only the order of two depths matters, so captions
    // with 1 and 3 blanks nest as well as captions with 1 and 2.
    int depth = 0;
    // The untrimmed first cell, used only to name the caption in a failure message.
    QString label;
    // Holds the same columns in the same order for every row of one list. The sums index all rows
    // by the caption's count without a check, so a row reader must push an equal number of values
    // for each row.
    std::vector<std::int64_t> numbers;
};

// Every caption equals the sum of the object rows below it up to the next
// caption at its depth or above.
void expectCaptionsAreSums(const std::vector<SumRow>& rows, const std::string& what)
{
    // Counted so that a list without captions fails at the end instead of passing with nothing
    // compared.
    int captions = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].caption)
            continue;
        ++captions;
        std::vector<std::int64_t> sum(rows[i].numbers.size(), 0);
        // Nested captions are passed over, since their objects are added one by one and would
        // otherwise count twice. For caption depth 0, caption depth 1, objects 5 and 7, caption
        // depth 1, object 3, the outer caption must show 15, the first inner one 12 and the second
        // 3, because the scan for 12 stops at the next caption of equal depth.
        for (std::size_t j = i + 1; j < rows.size() && !(rows[j].caption && rows[j].depth <= rows[i].depth); ++j)
            if (!rows[j].caption)
                for (std::size_t k = 0; k < sum.size(); ++k)
                    sum[k] += rows[j].numbers[k];
        for (std::size_t k = 0; k < sum.size(); ++k)
            EXPECT_EQ(rows[i].numbers[k], sum[k]) << what << ", caption " << s(rows[i].label) << ", column #" << k;
    }
    EXPECT_GT(captions, 0) << what;
}

// Tells object rows from captions by the first cell alone: an object's is a number without a
// point. "12" is an object, while "1.2", a word or a blank cell is not, so a caller that must not
// take the closing blank row for a caption skips it first.
bool isObjectId(const QString& text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && core::IsNumeric(t) && !t.contains(QLatin1Char('.'));
}

// Turns grdRaz into rows for the sums. Row 0 is the heading, and rows whose first cell is blank or
// "#" hold no figures to add. All columns from 3 to the last are compared, so a new column there
// joins the check by itself.
std::vector<SumRow> razRows(const GridData& g)
{
    std::vector<SumRow> out;
    for (int r = 1; r < g.rows(); ++r) {
        const QString id = g.text(r, 0);
        if (id.trimmed().isEmpty() || id.trimmed() == QLatin1String("#"))
            continue;
        SumRow row{!isObjectId(id), leadingBlanks(id), id, {}};
        for (int c = 3; c < g.cols(); ++c)
            row.numbers.push_back(value(g.text(r, c)));
        out.push_back(row);
    }
    return out;
}

// Turns grdPos into rows for the sums. Each entry takes two grid rows below three heading rows,
// and both halves go into one list of numbers, so each half is summed separately in its own place.
std::vector<SumRow> posRows(const GridData& g, bool withImport)
{
    std::vector<SumRow> out;
    // The middle columns come in pairs beside 9 fixed ones. With 17 columns n is 4, so columns 4
    // to 13 are read, and column 14 as well when the import share is wanted.
    const int n = (g.cols() - 9) / 2;
    // Asking for r + 1 as well leaves out the single blank row at the end, which has no second
    // half.
    for (int r = 3; r + 1 < g.rows(); r += 2) {
        const QString id = g.text(r, 0);
        SumRow row{!isObjectId(id), leadingBlanks(id), id, {}};
        for (int c = 4; c <= 2 * n + 5 + (withImport ? 1 : 0); ++c) {
            row.numbers.push_back(value(g.text(r, c)));
            row.numbers.push_back(value(g.text(r + 1, c)));
        }
        out.push_back(row);
    }
    return out;
}

// Turns the specification grid into rows for the sums. Here only columns 5 to 8 and 10 are read;
// the others, column 9 among them, take no part in the check.
std::vector<SumRow> apendixRows(const GridData& g)
{
    std::vector<SumRow> out;
    for (int r = 1; r < g.rows(); ++r) {
        const QString id = g.text(r, 0);
        if (id.trimmed().isEmpty())
            continue;
        SumRow row{!isObjectId(id), leadingBlanks(id), id, {}};
        for (int c : {5, 6, 7, 8, 10})
            row.numbers.push_back(value(g.text(r, c)));
        out.push_back(row);
    }
    return out;
}

// Runs the sum check over 5 sections and 5 periods on whatever document the harness holds, so it
// serves both the fixture and data loaded by a test. Each show() refills the grids, so they must
// be checked before the next call.
void expectAllReportsAdd(Reports& r)
{
    const ReportOptions everything = options(true, true, true);
    for (int section = 0; section <= 4; ++section)
        for (int part = 0; part <= 4; ++part) {
            const std::string at = "section " + std::to_string(section) + ", period " + std::to_string(part);
            r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), section, part, everything);
            // Two rows are just the heading and the closing blank row. Such an empty report is
            // legitimate, but it has no caption and would fail the caption count. The same test
            // guards grdPos, which this show() fills too.
            if (r.raz.rows() > 2) {
                expectCaptionsAreSums(razRows(r.raz), "financing plan, " + at);
                // The import share is summed over every object of a directory,
                // whatever the section, so it adds up only over all sections.
                expectCaptionsAreSums(posRows(r.pos, section == 0), "named distribution, " + at);
            }
            r.show(ReportKind::ExternalSources, QStringLiteral("/positions"), section, part, everything);
            if (r.raz.rows() > 2)
                expectCaptionsAreSums(razRows(r.raz), "external sources, " + at);
            for (const QString& key : {QStringLiteral("/3#"), QStringLiteral("/4#")}) {
                r.show(ReportKind::Specifications, key, section, part, everything);
                if (r.apendix.rows() > 2)
                    expectCaptionsAreSums(apendixRows(r.apendix), "specification " + s(key) + ", " + at);
            }
        }
}

TEST(Totals, CaptionsAreTheSumsOfTheirRowsOnTheFixture)
{
    Reports r;
    expectAllReportsAdd(r);
}

// Switching the object rows off must leave the captions and their figures as they were. Row a
// walks the grid with objects and row b the one without; b moves on only when a is not an object,
// which keeps equal captions side by side.
TEST(Totals, CaptionsWithoutObjectRowsAreTheSame)
{
    Reports r;
    for (int section = 0; section <= 2; ++section) {
        r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), section, 2, options(true, true, true));
        // A copy is needed, because the next show() refills r.raz.
        const GridData withRows = r.raz;
        r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), section, 2, options(true, false, true));
        int captions = 0;
        for (int a = 1, b = 1; a < withRows.rows() && b < r.raz.rows(); ++a) {
            if (isObjectId(withRows.text(a, 0)))
                continue;
            EXPECT_EQ(s(cells(withRows, a, {0, 3, 4, 5, 6, 7}).join('|')), s(cells(r.raz, b, {0, 3, 4, 5, 6, 7}).join('|')));
            ++b;
            ++captions;
        }
        // The closing blank row is not an object id either, so it is compared and counted with the
        // captions. Only the heading row is left over, hence rows() - 1.
        EXPECT_EQ(captions, r.raz.rows() - 1);
    }
}

// Two objects of 1,500,000,000 and one of the largest 32-bit amount, all in
// one directory: every total is beyond 32 bits.
QString bigData()
{
    // Each arg() call fills the lowest marker left, wherever it occurs: the first sets the id and
    // the name, the second puts one amount in all the figures. That is why a single expected total
    // serves every column: 1500000000 + 1500000000 + 2147483647 = 5147483647. Wrapped to 32 bits
    // it would read 852516351.
    const QString object = QStringLiteral(
        "<element id='%1'><name>Голям %1</name>"
        "<total><pos><src id='1' assimilate='0'>%2</src></pos></total>"
        "<group id='1'><pos><src id='1' a1='%2'>%2</src></pos>"
        "<raz><src id='3' type='1' a1='%2'>%2</src></raz></group></element>");
    return QStringLiteral("<positions><dir id='1'><dir id='12'>") + object.arg(1).arg(1500000000)
        + object.arg(2).arg(1500000000) + object.arg(3).arg(2147483647) + QStringLiteral("</dir></dir></positions>");
}

TEST(Totals, SumsBeyond32BitsDoNotWrap)
{
    // Tests with their own document construct the harness with false, load the markup, call
    // layout() and only then show().
    Reports r(false);
    ASSERT_TRUE(report_fixtures::load(r.state, report_fixtures::structureMarkup(), bigData()));
    r.layout();
    const QString total = QStringLiteral("5147483647");
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), 0, 1, options(true, true, true));
    // Row 1 is the first row below the heading, the outermost caption, so it covers all three
    // objects. In grdPos the same caption takes rows 3 and 4.
    EXPECT_EQ(s(r.raz.text(1, 3).trimmed()), s(total));
    EXPECT_EQ(s(r.raz.text(1, 4).trimmed()), s(total));
    EXPECT_EQ(s(r.raz.text(1, 7).trimmed()), s(total));
    EXPECT_EQ(s(r.pos.text(3, 4).trimmed()), s(total));
    EXPECT_EQ(s(r.pos.text(3, 9).trimmed()), s(total));
    EXPECT_EQ(s(r.pos.text(4, 9).trimmed()), s(total));
    r.show(ReportKind::ExternalSources, QStringLiteral("/positions"), 1, 0, options(true, true, true));
    EXPECT_EQ(s(r.raz.text(1, 7).trimmed()), s(total));
    r.show(ReportKind::Specifications, QStringLiteral("/3#"), 0, 1);
    EXPECT_EQ(s(r.apendix.text(1, 5)), s(total));
    EXPECT_EQ(s(r.apendix.text(1, 10)), s(total));
    expectAllReportsAdd(r);
}

TEST(Totals, FillsNeverChangeTheDataDocument)
{
    Reports r;
    const QString before = r.state.ElmDoc.rootMarkup();
    // The search for 99999 at the end proves something only if the document really has future
    // objects, so this is settled before any fill.
    ASSERT_EQ(s(r.state.ElmDoc.root().firstChildElement().name()), "future");
    for (ReportKind kind : {ReportKind::FinancingPlan, ReportKind::NamedDistribution, ReportKind::ExternalSources})
        for (int section = 0; section <= 4; ++section)
            r.show(kind, QStringLiteral("/positions"), section, 2, options(true, true, section % 2 == 0));
    // Fills the third grid, so that the search below has specification rows to look through as
    // well.
    r.show(ReportKind::Specifications, QStringLiteral("/3#"), 0, 0);
    EXPECT_EQ(s(r.state.ElmDoc.rootMarkup()), s(before));
    // The future object (99999 everywhere) appears in no grid.
    for (const GridData* g : {&r.raz, &r.pos, &r.apendix})
        for (int row = 0; row < g->rows(); ++row)
            for (int c = 0; c < g->cols(); ++c)
                EXPECT_FALSE(g->text(row, c).contains(QStringLiteral("99999"))) << row << "," << c;
}

// Data the structure does not describe, or that the program would not
// write: each fills every report without a crash, ends with the blank row,
// and keeps its totals the sums of its rows.
TEST(Totals, OddDataFillsEveryReport)
{
    // The first argument is the id, the second the whole content after the name, which lets a case
    // replace the amounts altogether.
    const QString object = QStringLiteral("<element id='%1'><name>О</name>%2</element>");
    // Mixes a total that is no number and an odd flag with valid figures, where a1 (9) is larger
    // than the plain amount (5).
    const QString amounts = QStringLiteral(
        "<total><pos><src id='1' assimilate='x'>abc</src></pos></total>"
        "<group id='1'><pos><src id='1' a1='9'>5</src></pos><raz><src id='3' a1='9'>5</src></raz></group>");
    // A caption shows no total of 0 or less, so with a negative amount the
    // sums hold only where the rows are positive (that case is tested below).
    const struct {
        const char* name;
        QString data;
        // False turns off only the comparison of sums; the case must still fill every report and
        // end with the blank row.
        bool positive = true;
    } cases[] = {
        {"empty document", QStringLiteral("<positions/>")},
        {"only future objects",
         QStringLiteral("<positions><future><dir id='1'>") + object.arg(1).arg(amounts) + "</dir></future></positions>"},
        {"object directly under the root", QStringLiteral("<positions>") + object.arg(1).arg(amounts) + "</positions>"},
        {"directory without an id",
         QStringLiteral("<positions><dir>") + object.arg(1).arg(amounts) + "</dir></positions>"},
        {"deep unknown directories",
         QStringLiteral("<positions><dir id='8'><dir id='88'><dir id='888'>") + object.arg(1).arg(amounts)
             + "</dir></dir></dir></positions>"},
        {"ids that are no numbers", QStringLiteral("<positions><dir id='1'><dir id='12'>") + object.arg("x").arg(
             "<group id='Z'><raz><src id='q' a2='-4'>zz</src></raz><pos><src>1</src></pos></group>"
             "<group><raz><src id='1' a2='7'>3</src></raz></group>") + "</dir></dir></positions>"},
        {"quotes in ids", QStringLiteral("<positions><dir id=\"a'b\"><dir id='x\"y'>") + object.arg(1).arg(amounts)
             + "</dir></dir></positions>"},
        {"two objects with one id",
         QStringLiteral("<positions><dir id='2'><dir id='21'>") + object.arg(5).arg(amounts)
             + object.arg(5).arg(amounts) + "</dir></dir></positions>"},
        {"negative plan", QStringLiteral("<positions><dir id='55'>")
             + object.arg(1).arg("<group id='1'><pos><src id='1'>-5</src></pos><raz><src id='1'>-5</src></raz></group>")
             + "</dir></positions>",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case, so that no grid or document of the case before can hide a
        // failure.
        Reports r(false);
        ASSERT_TRUE(report_fixtures::load(r.state, report_fixtures::structureMarkup(), c.data));
        r.layout();
        for (int section = 0; section <= 2; ++section)
            for (int part = 0; part <= 2; ++part) {
                for (ReportKind kind : {ReportKind::FinancingPlan, ReportKind::ExternalSources})
                    for (bool sums : {true, false}) {
                        r.show(kind, QStringLiteral("/positions"), section, part, options(sums, true, true));
                        const int last = r.raz.rows() - 1;
                        EXPECT_EQ(s(r.raz.text(last, 0)), " ");
                        EXPECT_EQ(s(r.pos.text(r.pos.rows() - 1, 0)), " ");
                        // Captions are compared only when sums are switched on, and only in a
                        // report with content: the empty document and the one with only future
                        // objects may leave nothing but the heading and the blank row.
                        if (sums && c.positive && r.raz.rows() > 2) {
                            expectCaptionsAreSums(razRows(r.raz), "grdRaz");
                            if (kind == ReportKind::FinancingPlan)
                                expectCaptionsAreSums(posRows(r.pos, section == 0), "grdPos");
                        }
                    }
                // The longer key names one directory, 21 within 2. Only the case of two objects
                // with one id has data there; for the others the report must still end properly.
                for (const QString& key : {QStringLiteral("/3#"), QStringLiteral("/3#/dir[@id='2']/dir[@id='21']")}) {
                    r.show(ReportKind::Specifications, key, section, part, options(true, true, false));
                    EXPECT_EQ(s(r.apendix.text(r.apendix.rows() - 1, 0)), " ");
                }
            }
    }
}

// Objects are counted as elements, not by id. A fill that kept one record per id would show 10 and
// 1 here instead of 20 and 2.
TEST(Totals, TwoObjectsWithOneIdAreBothCounted)
{
    const QString object = QStringLiteral(
        "<element id='5'><name>Двойник</name><group id='1'><pos><src id='1'>10</src></pos>"
        "<raz><src id='3'>10</src></raz></group></element>");
    Reports r(false);
    ASSERT_TRUE(report_fixtures::load(r.state, report_fixtures::structureMarkup(),
                                      QStringLiteral("<positions><dir id='2'><dir id='21'>") + object + object
                                          + QStringLiteral("</dir></dir></positions>")));
    r.layout();
    r.show(ReportKind::ExternalSources, QStringLiteral("/positions"), 0, 0);
    EXPECT_EQ(s(r.raz.text(1, 3).trimmed()), "20");
    // The summary row of specification directory 21 counts both.
    EXPECT_EQ(s(r.raz.text(4, 2)), "2");
}

TEST(Totals, NegativePlanIsRedInPlanMode)
{
    Reports r(false);
    ASSERT_TRUE(report_fixtures::load(
        r.state, report_fixtures::structureMarkup(),
        QStringLiteral("<positions><dir id='55'><element id='1'><name>О</name><group id='1'>"
                       "<pos><src id='1'>5</src></pos><raz><src id='1'>-5</src></raz></group></element></dir></positions>")));
    r.layout();
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), 0, 0);
    // Settles that row 3 is the object before its colour is read; with another layout the colour
    // check would look at a caption.
    ASSERT_EQ(s(r.raz.text(3, 0)), "1");
    EXPECT_TRUE(isRgb(r.raz.foreColor(3, 0), 255, 0, 0));
    // The caption shows no negative total.
    EXPECT_EQ(s(r.raz.text(1, 3)), "");
}

TEST(Totals, OnlyFutureObjectsMakeEmptyReports)
{
    Reports r(false);
    ASSERT_TRUE(report_fixtures::load(
        r.state, report_fixtures::structureMarkup(),
        QStringLiteral("<positions><future><dir id='1'><dir id='12'><element id='1'><name>О</name>"
                       "<total><pos><src id='1'>5</src></pos></total><group id='1'><pos><src id='1'>5</src></pos>"
                       "<raz><src id='3'>5</src></raz></group></element></dir></dir></future></positions>")));
    r.layout();
    for (ReportKind kind : {ReportKind::FinancingPlan, ReportKind::ExternalSources}) {
        r.show(kind, QStringLiteral("/positions"), 0, 0);
        // The heading and the closing blank row. The 4 rows of grdPos are its three heading rows
        // and the blank one.
        EXPECT_EQ(r.raz.rows(), 2);
        EXPECT_EQ(r.pos.rows(), 4);
    }
    r.show(ReportKind::Specifications, QStringLiteral("/3#"), 0, 0);
    EXPECT_EQ(r.apendix.rows(), 2);
}

// The object is stopped and its a1 amount of 20 exceeds the plan of 10. Period 1 must show it red
// in all three reports, period 0 navy.
TEST(Totals, FrozenAndOverPlanIsRed)
{
    Reports r(false);
    ASSERT_TRUE(report_fixtures::load(
        r.state, report_fixtures::structureMarkup(),
        QStringLiteral("<positions><dir id='1'><dir id='12'><element id='1' stop='1'><name>О</name>"
                       "<total><pos><src id='1'>10</src></pos></total><group id='1'><pos><src id='1' a1='20'>10</src>"
                       "</pos><raz><src id='3' a1='20'>10</src></raz></group></element></dir></dir></positions>")));
    r.layout();
    // Finds the first object row by the id the grid keeps for it, or -1 if there is none, which
    // the check on row then reports. It is called again after the second show(), because a refill
    // may place the object elsewhere.
    const auto objectRow = [](const GridData& g) {
        for (int row = 1; row < g.rows(); ++row)
            if (!report_grids::RowObjectId(g, row).isEmpty())
                return row;
        return -1;
    };
    for (ReportKind kind : {ReportKind::FinancingPlan, ReportKind::ExternalSources, ReportKind::Specifications}) {
        r.show(kind, kind == ReportKind::Specifications ? QStringLiteral("/3#") : QStringLiteral("/positions"), 0, 1,
               options(true, true, true));
        // A reference, not a copy, so after the second show() it gives the colours of the new
        // fill.
        const GridData& g = kind == ReportKind::Specifications ? r.apendix : r.raz;
        const int row = objectRow(g);
        ASSERT_GT(row, 0) << int(kind);
        EXPECT_TRUE(isRgb(g.foreColor(row, 1), 255, 0, 0)) << int(kind);
        // In plan mode the same object is navy.
        r.show(kind, kind == ReportKind::Specifications ? QStringLiteral("/3#") : QStringLiteral("/positions"), 0, 0,
               options(true, true, true));
        EXPECT_TRUE(isRgb(g.foreColor(objectRow(g), 1), 0, 0, 128)) << int(kind);
    }
}

// An unmarked name gets a blank where a marked one gets an asterisk, so both start at the same
// place. The full form puts a future object in brackets, with the asterisk inside but the blank
// outside; the external form ignores Future.
TEST(Totals, NameMarkers)
{
    report_grids::ObjectRecord o;
    o.Name = QStringLiteral("Име");
    const struct {
        bool future, marked;
        const char* full;
        const char* external;
    } cases[] = {{false, false, " Име", " Име"},
                 {true, false, " (Име)", " Име"},
                 {false, true, "*Име", "*Име"},
                 {true, true, "(*Име)", "*Име"}};
    for (const auto& c : cases) {
        o.Future = c.future ? 1 : 0;
        EXPECT_EQ(s(report_grids::MarkedName(o, c.marked)), c.full);
        EXPECT_EQ(s(report_grids::ExternalMarkedName(o, c.marked)), c.external);
    }
}

TEST(Totals, DefaultColumnWidths)
{
    // 17 columns make four pairs in the middle, the layout posRows uses as its example.
    GridData pos(4, 17);
    report_grids::FitGrdPosColumns(pos, 6735);
    EXPECT_EQ(pos.colWidth(0), 264);
    EXPECT_EQ(pos.colWidth(1), 1122);
    EXPECT_EQ(pos.colWidth(2), 198);
    for (int c = 3; c <= 15; ++c)
        EXPECT_EQ(pos.colWidth(c), 395) << c;
    EXPECT_EQ(pos.colWidth(16), 792);

    GridData raz(2, 8);
    report_grids::FitGrdRazColumns(raz, 6735);
    // d = (6735 - 55 - 9) / 9 = 741.22
    EXPECT_EQ(raz.colWidth(0), 370);
    // Built from whole parts: with d cut to 741 and its half to 370, this is 2 * 741 + 370, and
    // 740 is 2 * 370.
    EXPECT_EQ(raz.colWidth(1), 1852);
    EXPECT_EQ(raz.colWidth(2), 740);
    EXPECT_EQ(raz.colWidth(7), 740);
    EXPECT_EQ(raz.colAlignment(2), grid::Alignment::CenterCenter);

    GridData apendix(2, 14);
    report_grids::FitGrdApendixColumns(apendix, 6735);
    // u = 481, h = 240
    const int expected[] = {240, 1202, 480, 240, 480, 480, 480, 480, 480, 240, 480, 962, 1202, 1202};
    // In units of u and h, 480 is 2h, 962 is 2u and 1202 is 2u + h.
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(apendix.colWidth(c), expected[c]) << c;

    // A grid too narrow for the formulas still gets positive widths.
    report_grids::FitGrdPosColumns(pos, 10);
    // Here d would be (10 - 55 - 9) / 9 = -6, so without a lower limit the widths would be
    // negative.
    report_grids::FitGrdRazColumns(raz, 10);
    report_grids::FitGrdApendixColumns(apendix, 10);
    for (const GridData* g : {&pos, &raz, &apendix}) {
        for (int c = 0; c < g->cols(); ++c)
            EXPECT_EQ(g->colWidth(c), report_grids::kMinColumnTwips) << c;
    }
}

} // namespace
