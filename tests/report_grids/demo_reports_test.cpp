// The four reports on the shipped demo data, checked against sums taken
// straight from the data files with XPath (an independent reading of the
// same amounts), and the markers and colours the demo sets out to show.

#include "report_harness.h"

#include "numbers.h"
#include "palette.h"
#include "structure.h"
#include "test_support.h"
#include "xml_tools.h"

#include <QDir>

namespace {

using namespace report_harness;

// Loads the structure and one set of object data for 2026 into the state inherited from Reports.
// The loads use EXPECT because the fatal ASSERT macros return from the function and cannot be used
// in a constructor.
struct DemoReports : Reports {
    explicit DemoReports(const QString& razp) : Reports(false)
    {
        state.WorkYear = 2026;
        EXPECT_TRUE(state.StrDoc.loadFile(QDir(testing_support::demoDir()).filePath(QStringLiteral("Str2026.xml"))));
        EXPECT_TRUE(state.ElmDoc.loadFile(
            QDir(testing_support::demoDir()).filePath(QStringLiteral("data_%1/Elm2026.xml").arg(razp))));
        // The lists are built from StrDoc, so it must be loaded first. The layout comes last,
        // since the grids have columns for each listed source and cost type.
        core::CacheStructureLists(state);
        layout();
    }

    // The sum of an attribute (or, with "", of the text) over the nodes an
    // XPath selects in the data, outside the future objects.
    std::int64_t sum(const QString& xpath, const QString& attribute = QString()) const
    {
        // The total is 64-bit although each amount is read as a 32-bit number. Values that do not
        // parse count as 0.
        std::int64_t total = 0;
        for (const xml::Node& n : state.ElmDoc.select(xpath))
            total += core::ToInt32Or(attribute.isEmpty() ? n.text() : n.attr(attribute), 0);
        return total;
    }
};

// A blank cell reads as 0, so these tests accept either a blank or a printed zero where the
// expected sum is 0.
std::int64_t number(const QString& text) { return core::ParseNumber(text.trimmed()).value_or(0); }

// Section 0 stands for all sections: with no predicate the XPath takes every group.
QString sectionFilter(int section) { return section == 0 ? QString() : core::IdPredicate(QString::number(section)); }
QString withId(const QString& id) { return core::IdPredicate(id); }

class DemoData : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoData, FinancingPlanRootTotalsMatchTheFile)
{
    DemoReports r(QString::fromLatin1(GetParam()));
    ASSERT_GT(r.state.RazSrcList.size(), 0);
    for (int section = 0; section <= 4; ++section)
        for (int part : {0, 2}) {
            SCOPED_TRACE("section " + std::to_string(section) + ", period " + std::to_string(part));
            r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), section, part);
            // The path starts below a dir, which keeps the future objects out of the expected
            // sums.
            const QString amounts = QStringLiteral("/positions/dir//element/group") + sectionFilter(section)
                + QStringLiteral("/raz/src");
            std::int64_t plan = 0;
            for (int i = 0; i < r.state.RazSrcList.size(); ++i) {
                const QString id = r.state.RazSrcList[i].attr(QStringLiteral("id"));
                const QString ofSource = amounts + withId(id);
                // Period 0 shows the planned amount, held in the text of the node. Period 2 shows
                // the cumulative amount of that quarter, held in a2.
                const std::int64_t expected = r.sum(ofSource, part == 0 ? QString() : QStringLiteral("a2"));
                // The plan is summed from the text in both periods, because column 3 of the root
                // row shows the plan whatever the period.
                plan += r.sum(ofSource);
                // An empty report has only two rows and no root totals to compare. Whether it may
                // be empty is known only after the loop, when plan has been summed.
                if (r.raz.rows() > 2) {
                    EXPECT_EQ(number(r.raz.text(1, 5 + i)), expected) << s(id);
                }
            }
            if (plan == 0) {
                // Nothing in the section: an empty report.
                EXPECT_EQ(r.raz.rows(), 2);
                continue;
            }
            EXPECT_EQ(number(r.raz.text(1, 3)), plan);
        }
}

TEST_P(DemoData, NamedDistributionRootTotalsMatchTheFile)
{
    DemoReports r(QString::fromLatin1(GetParam()));
    r.show(ReportKind::NamedDistribution, QStringLiteral("/positions"), 0, 3);
    const int n = int(r.state.PosSrcList.size());
    // With n cost types, column 4 holds the estimate total and 5 to n + 4 its types, n + 5 the
    // plan total and the next n columns its types, and 2n + 6 the import sum. For n = 4 these are
    // 4, 5 to 8, 9, 10 to 13 and 14, out of 17 columns. Row 3 has the planned amounts, row 4 those
    // reached.
    ASSERT_EQ(r.pos.cols(), 2 * n + 9);
    std::int64_t estimate = 0, before = 0, plan = 0, reached = 0;
    for (int k = 1; k <= n; ++k) {
        const QString id = r.state.PosSrcList[k - 1].attr(QStringLiteral("id"));
        const QString est = QStringLiteral("/positions/dir//element/total/pos/src") + withId(id);
        const QString task = QStringLiteral("/positions/dir//element/group/pos/src") + withId(id);
        EXPECT_EQ(number(r.pos.text(3, 4 + k)), r.sum(est)) << k;
        EXPECT_EQ(number(r.pos.text(4, 4 + k)), r.sum(est, QStringLiteral("assimilate"))) << k;
        EXPECT_EQ(number(r.pos.text(3, n + 5 + k)), r.sum(task)) << k;
        // The reached amount of a type is compared only where the type has a plan. The total below
        // still adds a3 for every type.
        if (r.sum(task) > 0) {
            EXPECT_EQ(number(r.pos.text(4, n + 5 + k)), r.sum(task, QStringLiteral("a3"))) << k;
        }
        estimate += r.sum(est);
        before += r.sum(est, QStringLiteral("assimilate"));
        plan += r.sum(task);
        reached += r.sum(task, QStringLiteral("a3"));
    }
    EXPECT_EQ(number(r.pos.text(3, 4)), estimate);
    EXPECT_EQ(number(r.pos.text(4, 4)), before);
    EXPECT_EQ(number(r.pos.text(3, n + 5)), plan);
    EXPECT_EQ(number(r.pos.text(4, n + 5)), reached);
    EXPECT_EQ(number(r.pos.text(3, 2 * n + 6)), r.sum(QStringLiteral("/positions/dir//element/importsuma")));
}

TEST_P(DemoData, ExternalSourcesListOnlyObjectsOfTheExternalSource)
{
    DemoReports r(QString::fromLatin1(GetParam()));
    ASSERT_FALSE(r.state.ExternalSrcID.isEmpty());
    r.show(ReportKind::ExternalSources, QStringLiteral("/positions"), 0, 0, options(true, true, true));
    // The expected ids come straight from the data: objects with the external source in at least
    // one section. A set is used because the source may occur in several sections of one object.
    const QSet<QString> external = [&] {
        QSet<QString> ids;
        for (const xml::Node& e : r.state.ElmDoc.select(
                 QStringLiteral("/positions/dir//element[group/raz/src") + withId(r.state.ExternalSrcID) + QStringLiteral("]")))
            ids.insert(e.attr(QStringLiteral("id")));
        return ids;
    }();
    QSet<QString> listed;
    // Rows for directories and totals carry no object id and are passed over.
    for (int row = 1; row < r.raz.rows(); ++row)
        if (!report_grids::RowObjectId(r.raz, row).isEmpty())
            listed.insert(report_grids::RowObjectId(r.raz, row));
    EXPECT_EQ(listed, external);
    if (!external.isEmpty()) {
        // The column is looked up by the id of the source, as its place depends on the order of
        // the source list.
        const int col = report_grids::grdRazGetCol(r.state, r.state.ExternalSrcID);
        EXPECT_EQ(number(r.raz.text(1, col)),
                  r.sum(QStringLiteral("/positions/dir//element/group/raz/src") + withId(r.state.ExternalSrcID)));
    }
}

TEST_P(DemoData, SpecificationRootsSumTheirChains)
{
    DemoReports r(QString::fromLatin1(GetParam()));
    ASSERT_FALSE(r.specTree.isEmpty());
    for (int top : r.specTree.topNodes()) {
        const QString key = r.specTree.node(top).key;
        SCOPED_TRACE(s(key));
        r.show(ReportKind::Specifications, key, 0, 0);
        // The id lies between the first character of the key and the '#'. For a key such as
        // "x12#3" the '#' is at 3, so two characters are taken from position 1: "12".
        const QString id = key.mid(1, key.indexOf(QLatin1Char('#')) - 1);
        std::int64_t estimate = 0;
        for (const xml::Node& chain : r.state.StrDoc.select(
                 QStringLiteral("/nomenclatures/apendixes/apendix") + withId(id) + QStringLiteral("/dir"))) {
            QString path = QStringLiteral("/positions");
            // Each step of a chain id becomes one dir level: "1-12" leads to dir 12 inside dir 1.
            // The single slash before element then counts only objects directly in that last
            // directory.
            for (const QString& step : chain.attr(QStringLiteral("id")).split(QLatin1Char('-')))
                path += QStringLiteral("/") + core::IdStep(QStringLiteral("dir"), step);
            estimate += r.sum(path + QStringLiteral("/element/total/pos/src"));
        }
        // The first row is checked only when the chains have an estimate. The closing row, with a
        // single space in its first cell, is expected in either case.
        if (estimate > 0) {
            EXPECT_TRUE(r.apendix.text(1, 0).startsWith(QLatin1Char(' ')));
            EXPECT_EQ(number(r.apendix.text(1, 5)), estimate);
        }
        EXPECT_EQ(s(r.apendix.text(r.apendix.rows() - 1, 0)), " ");
    }
}

TEST_P(DemoData, FrozenSipAndProjectMarkers)
{
    DemoReports r(QString::fromLatin1(GetParam()));
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), 0, 0, options(true, true, true));
    int objects = 0;
    for (int row = 1; row < r.raz.rows(); ++row) {
        const QString id = report_grids::RowObjectId(r.raz, row);
        if (id.isEmpty())
            continue;
        ++objects;
        const xml::Node e = r.state.ElmDoc.selectSingle(QStringLiteral("/positions/dir//element") + withId(id));
        ASSERT_FALSE(e.isNull()) << s(id);
        const bool frozen = e.attr(QStringLiteral("stop")) == QLatin1String("1");
        // The over-plan colour takes precedence, so the colours for frozen and sip objects are
        // checked only on rows without it. Frozen in turn goes before sip: an object with both is
        // tested for the frozen colour alone.
        const bool red = r.raz.foreColor(row, 1) == report_grids::palette::kOverPlan;
        if (frozen && !red) {
            EXPECT_TRUE(isRgb(r.raz.foreColor(row, 0), 0, 0, 128)) << s(id);
        }
        if (e.attr(QStringLiteral("sip")) == QLatin1String("1") && !frozen && !red) {
            EXPECT_TRUE(isRgb(r.raz.backColor(row, 0), 102, 153, 102)) << s(id);
        }
        const std::int64_t estimate =
            r.sum(QStringLiteral("/positions/dir//element") + withId(id) + QStringLiteral("/total/pos/src"));
        // The asterisk needs both the attribute and a card that passes the check against the
        // estimate of the object. The comparison below works both ways, so an object failing
        // either condition must not carry it.
        const bool marked = e.attr(QStringLiteral("investproject")) == QLatin1String("1")
            && core::CheckCardContent(r.state, e, double(estimate));
        EXPECT_EQ(r.raz.text(row, 1).startsWith(QLatin1Char('*')), marked) << s(id);
    }
    // The count shows that every object outside the future ones has its row, so none escaped the
    // checks in the loop.
    EXPECT_EQ(objects, r.state.ElmDoc.select(QStringLiteral("/positions/dir//element")).size());
}

TEST(DemoData, IncompleteCardIsNotMarked)
{
    DemoReports r(QStringLiteral("sofia"));
    r.show(ReportKind::FinancingPlan, QStringLiteral("/positions"), 0, 0, options(true, true, true));
    for (int row = 1; row < r.raz.rows(); ++row)
        if (report_grids::RowObjectId(r.raz, row) == QLatin1String("12")) {
            // The first character of the name cell is the place of the asterisk; an unmarked
            // object has a space there.
            EXPECT_EQ(s(r.raz.text(row, 1).left(1)), " ");
        }
}

// Each name completes the folder name data_<name>, so a new entry needs a demo folder with its own
// Elm2026.xml. The structure file is common to all of them.
INSTANTIATE_TEST_SUITE_P(SubInvestors, DemoData, ::testing::Values("mrrb", "sofia"));

} // namespace
