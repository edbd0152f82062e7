// "Външни източници" on the hand-checked fixture: only objects 2 and 5 use
// the external source 3; object 2 also has source 1, object 5 only source 3.

#include "report_harness.h"

#include "palette.h"

namespace {

using namespace report_harness;

// Grid columns compared, in the order of the texts of an expected row: id or caption, count or
// name, annual plan, assimilated, then sources 1, 2 and 3. Column 1 is left out, so an expected
// row has seven texts, not eight.
const std::vector<int> kCols{0, 2, 3, 4, 5, 6, 7};

QStringList row(std::initializer_list<const char*> texts)
{
    QStringList out;
    // The literals hold Cyrillic text as UTF-8, so they must be decoded as such to equal the
    // grid's texts.
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// A caption shows its name in column 0 and again in column 2, hence the doubled name in front of
// the five amounts.
QStringList caption(const char* name, const char* plan, const char* reached, const char* s1, const char* s2,
                    const char* s3)
{
    return row({name, name, plan, reached, s1, s2, s3});
}

// A directory that is shown although none of its objects count: the name stays, the amounts are
// blank.
QStringList emptyCaption(const char* name) { return caption(name, "", "", "", "", ""); }

// Closes the expected rows of each case. Padding is not written in these tables: a grid cell
// holding a single blank is expected as an empty text.
const QStringList kBlankRow = row({"", "", "", "", "", "", ""});

struct Case {
    const char* name;
    // 0 takes all sections together, 2 is section Б and 3 section В.
    int section;
    // 0 is plan mode, where the assimilated column stays blank and the source columns split the
    // plan. A quarter number fills that column, and the sources then split the reached amount.
    int workPart;
    // In order: sums (captions with totals), objects, and objects of specifications one by one
    // instead of one "#" row per directory.
    ReportOptions options;
    // Expected from grid row 1 on; the headings in row 0 are not part of it.
    std::vector<QStringList> rows;
};

// Amounts add up from objects to the root. In plan mode object 2 gives 700 (200 + 500) and object
// 5 gives 1500, so the root has 2200, with 200 under source 1 and 2000 under source 3. In quarter
// 1 the same plan stands beside 200 reached, split 50 and 150. A "#" row counts the listed
// objects, or shows "?" where it has none to count or sums are off. With nothing to list at all,
// as in section В, even the root caption is dropped.
std::vector<Case> cases()
{
    return {
        {"all sections, plan: source 1 only from object 2",
         0,
         0,
         options(true, true, false),
         {caption("Всички раздели", "2200", "", "200", "", "2000"),
          caption("Функция 1", "700", "", "200", "", "500"),
          caption("Дейност 12", "700", "", "200", "", "500"),
          row({"#", "1", "700", "", "200", "", "500"}),
          // Below the top a directory without such objects keeps an empty caption.
          emptyCaption("Дейност 13"),
          row({"#", "?", "", "", "", "", ""}),
          caption("Функция 2", "1500", "", "", "", "1500"),
          caption("Дейност 21", "1500", "", "", "", "1500"),
          row({"#", "1", "1500", "", "", "", "1500"}),
          emptyCaption("Неидентифициран подраздел #55"),
          kBlankRow}},
        {"without sums the counts are unknown",
         0,
         0,
         options(false, true, false),
         {row({"#", "?", "", "", "", "", ""}), row({"#", "?", "", "", "", "", ""}),
          row({"#", "?", "", "", "", "", ""}), kBlankRow}},
        {"quarter 1 with the objects of specifications",
         0,
         1,
         options(true, true, true),
         {caption("Всички раздели", "2200", "200", "50", "", "150"),
          caption("Функция 1", "700", "100", "50", "", "50"),
          caption("Дейност 12", "700", "100", "50", "", "50"),
          row({"2", "Детска градина", "700", "100", "50", "", "50"}),
          emptyCaption("Дейност 13"),
          caption("Функция 2", "1500", "100", "", "", "100"),
          caption("Дейност 21", "1500", "100", "", "", "100"),
          // Both sections of object 5 add up in its row and count it once.
          row({"5", "*Болница", "1500", "100", "", "", "100"}),
          emptyCaption("Неидентифициран подраздел #55"),
          kBlankRow}},
        {"section Б",
         2,
         0,
         options(true, true, false),
         {caption("Раздел Б", "500", "", "", "", "500"),
          emptyCaption("Функция 1"),
          emptyCaption("Дейност 12"),
          row({"#", "?", "", "", "", "", ""}),
          emptyCaption("Дейност 13"),
          row({"#", "?", "", "", "", "", ""}),
          caption("Функция 2", "500", "", "", "", "500"),
          caption("Дейност 21", "500", "", "", "", "500"),
          row({"#", "1", "500", "", "", "", "500"}),
          emptyCaption("Неидентифициран подраздел #55"),
          kBlankRow}},
        {"section В: nothing external", 3, 0, options(true, true, false), {kBlankRow}},
    };
}

TEST(ExternalSources, RowsOfEachCase)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new set of grids per case, so no rows or shading carry over from the case before.
        Reports r;
        r.show(ReportKind::ExternalSources, QStringLiteral("/positions"), c.section, c.workPart, c.options);
        EXPECT_EQ(show(body(r.raz, 1, kCols)), show(c.rows));
    }
}

TEST(ExternalSources, CostTypeBeyondPlanMakesTheRowRed)
{
    Reports r;
    // Starting at directory 2, the captions of 2 and 21 take rows 1 and 2 and object 5 lands in
    // row 3. The third option is needed to give it a row of its own.
    r.show(ReportKind::ExternalSources, QStringLiteral("/positions/dir[@id='2']"), 0, 1, options(true, true, true));
    // Object 5: cost type 1 reached 1500 of 1000 in quarter 1, its source within plan.
    ASSERT_EQ(s(r.raz.text(3, 0)), "5");
    EXPECT_TRUE(isRgb(r.raz.foreColor(3, 0), 255, 0, 0));
    // The financing plan judges by sources: the same row is black there.
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions/dir[@id='2']"), 0, 1, options(true, true, true));
    // Checked again after the second fill, since the colour below means something only if row 3 is
    // still object 5.
    ASSERT_EQ(s(r.raz.text(3, 0)), "5");
    EXPECT_TRUE(isRgb(r.raz.foreColor(3, 0), 0, 0, 0));
}

TEST(ExternalSources, CaptionIsASumRowAndUnusedSourcesStayUnwritten)
{
    using namespace report_grids::palette;
    Reports r;
    r.show(ReportKind::ExternalSources, QStringLiteral("/positions"), 0, 0);
    const GridData& g = r.raz;
    for (int c = 0; c < g.cols(); ++c)
        EXPECT_EQ(g.foreColor(1, c), kBlack) << c;
    EXPECT_EQ(g.backColor(1, 0), kWhite);
    // Columns 5 to 7 belong to sources 1 to 3. Source 1 counts here through object 2, so its total
    // is written in bold.
    EXPECT_TRUE(g.bold(1, 5));
    // Source 2 is used by no external object: green, not bold, one blank.
    EXPECT_EQ(g.backColor(1, 6), kSum);
    EXPECT_FALSE(g.bold(1, 6));
    EXPECT_EQ(s(g.text(1, 6)), " ");
}

TEST(ExternalSources, ShortMarkerAndNoMunicipality)
{
    Reports r;
    // With this flag the financing plan does list a region, so it has to be on for the last check
    // to tell the two reports apart.
    r.state.sSort = true;
    r.show(ReportKind::ExternalSources, QStringLiteral("/positions"), 0, 0, options(true, true, true));
    // Row 4 follows the captions of the root, directory 1 and directory 12, and is object 2, its
    // name set off by one blank.
    EXPECT_EQ(s(r.raz.text(4, 1)), " Детска градина");
    EXPECT_FALSE(r.fill.regionListed);
}

TEST(ExternalSources, EmptyReportIsSkippedWithOrWithoutFutureObjects)
{
    for (bool withFuture : {true, false}) {
        SCOPED_TRACE(withFuture ? "with future" : "without future");
        Reports r(false);
        QString data = report_fixtures::dataMarkup();
        if (!withFuture)
            data.remove(data.indexOf(QStringLiteral("<future>")),
                        data.indexOf(QStringLiteral("</future>")) + 9 - data.indexOf(QStringLiteral("<future>")));
        // Makes sure the cut above really took the element out; the 9 there is the length of its
        // closing tag.
        ASSERT_EQ(data.contains(QStringLiteral("<future>")), withFuture);
        ASSERT_TRUE(report_fixtures::load(r.state, report_fixtures::structureMarkup(), data));
        r.layout();
        // Done after load and layout but before the fill, which then finds no source to match.
        r.state.ExternalSrcID.clear(); // a structure without an external source
        r.show(ReportKind::ExternalSources, QStringLiteral("/positions"), 0, 0);
        // The heading row and one row below it: the root gets no caption either.
        EXPECT_EQ(r.raz.rows(), 2);
        EXPECT_FALSE(r.fill.HasObjects);
    }
}

// The external source is the one whose id text is the structure's, as a
// selection by `[@id='…']` finds it: "03" is not "3".
TEST(ExternalSources, SourceIsMatchedByItsIdText)
{
    // Ids compare as text, not as numbers: with "3" in the structure, an object using "03" or " 3"
    // is not listed, while "03" on both sides matches.
    const struct {
        const char* externalId;
        const char* sourceId;
        bool listed;
    } cases[] = {
        {"3", "3", true}, {"3", "03", false}, {"03", "03", true}, {"03", "3", false}, {"3", " 3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("externalid ") + c.externalId + ", source " + c.sourceId);
        QString structure = report_fixtures::structureMarkup();
        structure.replace(QStringLiteral("externalid='3'"), QStringLiteral("externalid='%1'").arg(c.externalId));
        Reports r(false);
        ASSERT_TRUE(report_fixtures::load(
            r.state, structure,
            QStringLiteral("<positions><dir id='2'><dir id='21'><element id='5'><name>Болница</name>"
                           "<group id='1'><pos><src id='1'>30</src></pos><raz><src id='%1'>20</src>"
                           "<src id='1' type='1'>10</src></raz></group></element></dir></dir></positions>")
                .arg(c.sourceId)));
        // Layout follows the load because the grids' columns are built from the lists of the
        // loaded structure.
        r.layout();
        r.show(ReportKind::ExternalSources, QStringLiteral("/positions"), 0, 0, options(true, true, true));
        // The row is searched for, not read at a fixed place, as the number of rows differs
        // between listed and unlisted. When listed, the caption's 30 is the object's whole plan:
        // 20 from the source under test plus 10 from source 1.
        bool rowOfObject = false;
        for (int row = 1; row < r.raz.rows(); ++row)
            rowOfObject = rowOfObject || r.raz.text(row, 0) == QLatin1String("5");
        EXPECT_EQ(rowOfObject, c.listed);
        // The caption counts the object's sources only when it is listed.
        EXPECT_EQ(s(r.raz.text(1, 3).trimmed()), c.listed ? "30" : "");
        EXPECT_EQ(r.fill.HasObjects, c.listed);
    }
}

} // namespace
