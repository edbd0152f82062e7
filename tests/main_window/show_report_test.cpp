// What leads to a refresh: tree clicks and Enter, the section tabs, the
// report selector, the check boxes; and what a refresh keeps.

#include "window_fixture.h"

#include "app_state.h"
#include "grid_model.h"
#include "grid_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using mainwin::frmReports;
using mainwin_test::WindowFixture;

namespace {

// Shows a real window for each test and works it with mouse, keyboard and selector signals, then
// reads from the recorded fill calls whether a refresh took place and with which path. The
// recorder is cleared after the start, and again inside the tests, so that a count covers one
// action. The helpers find tree nodes by key, click them on screen and choose a report kind. The
// shown data path is held in the state's CurPath, while the tree has a selected key of its own;
// the two can differ until a refresh.
class Routing : public ::testing::Test {
protected:
    // The window must be exposed before the tests click, because the clicks use positions from the
    // layout. The reset comes last, since the start and the first show may fill the grids
    // themselves. A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(f.start());
        w().resize(1000, 700);
        w().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
        f.fills->reset();
    }
    frmReports& w() { return *f.window; }
    // Each item stores the index of its node under Qt::UserRole, and the key is looked up in the
    // window's tree. The result is nullptr if no item matches. A change of report kind can rebuild
    // the tree, so items are looked up again instead of being kept.
    QTreeWidgetItem* item(const QString& key)
    {
        for (QTreeWidgetItemIterator it(w().TreeObjects); *it; ++it)
            if (w().tree().node((*it)->data(0, Qt::UserRole).toInt()).key == key)
                return *it;
        return nullptr;
    }
    // A click on a node as the user makes it.
    void click(const QString& key)
    {
        QTreeWidgetItem* i = item(key);
        // ASSERT_NE returns from this helper only; the calling test goes on and fails at its own
        // checks.
        ASSERT_NE(i, nullptr) << key.toStdString();
        w().TreeObjects->scrollToItem(i);
        QCoreApplication::processEvents(); // lays the items out
        const QRect r = w().TreeObjects->visualItemRect(i);
        // On the text's start: long names reach past the viewport.
        QTest::mouseClick(w().TreeObjects->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
    }
    // Sets the index and then emits activated, which a change of index in code does not do.
    void chooseKind(int kind)
    {
        w().cboReports->setCurrentIndex(kind);
        emit w().cboReports->activated(kind);
    }
    WindowFixture f;
};

const QString kDir1 = QStringLiteral("/positions/dir[@id='1']");
const QString kDir11 = QStringLiteral("/positions/dir[@id='1']/dir[@id='11']");

// The root is the node shown after the start, so a click on it runs no fill. Another node fills
// both grids and becomes CurPath, and from then on it is the one that a click leaves alone.
TEST_F(Routing, TreeClickRefreshesOnlyAnotherNode)
{
    click(QStringLiteral("/positions"));
    EXPECT_TRUE(f.fills->fills().isEmpty()) << "the node shown";

    click(kDir1);
    EXPECT_EQ(f.fills->fills(), (QStringList{"FillGrdRaz " + kDir1, "FillGrdPos " + kDir1}));
    EXPECT_EQ(f.state().CurPath, kDir1);
    EXPECT_TRUE(f.fills->calls.back().hasNode);

    f.fills->reset();
    click(kDir1);
    EXPECT_TRUE(f.fills->fills().isEmpty());
}

// Moving with the arrows changes the selected key but not the data shown, which spares a refill
// for every node passed on the way. Enter refreshes for the node selected.
TEST_F(Routing, ArrowsMoveWithoutRefreshEnterRefreshes)
{
    w().TreeObjects->setFocus();
    w().TreeObjects->setCurrentItem(item(QStringLiteral("/positions")));
    QTest::keyClick(w().TreeObjects, Qt::Key_Down);
    EXPECT_EQ(w().tree().selectedKey(), kDir1);
    EXPECT_TRUE(f.fills->fills().isEmpty());
    QTest::keyClick(w().TreeObjects, Qt::Key_Return);
    EXPECT_EQ(f.fills->fills(), (QStringList{"FillGrdRaz " + kDir1, "FillGrdPos " + kDir1}));
}

// ShowReport still runs the fills for a path that finds nothing; they are told so by the missing
// node, which gives them the chance to show an empty report.
TEST_F(Routing, ADirectoryWithoutDataGivesTheFillsNoNode)
{
    // No data file holds a directory the classification lacks.
    w().ShowReport(QStringLiteral("/positions/dir[@id='999']"));
    ASSERT_FALSE(f.fills->calls.empty());
    EXPECT_FALSE(f.fills->calls.back().hasNode);
}

TEST_F(Routing, SectionTabRefreshesWhenTheSectionChanges)
{
    click(kDir11);
    f.fills->reset();
    // QTabBar emits currentChanged for a change made in code too, so unlike the selectors this
    // needs no emitted signal.
    w().tabReports->setCurrentIndex(2);
    EXPECT_EQ(f.state().CurSection, 2);
    ASSERT_EQ(f.fills->fills(), (QStringList{"FillGrdRaz " + kDir11, "FillGrdPos " + kDir11}));
    EXPECT_EQ(f.fills->calls.back().section, 2);

    f.fills->reset();
    QTest::mouseClick(w().tabReports, Qt::LeftButton, {}, w().tabReports->tabRect(2).center());
    EXPECT_TRUE(f.fills->fills().isEmpty()) << "the same tab again";
    QTest::mouseClick(w().tabReports, Qt::LeftButton, {}, w().tabReports->tabRect(0).center());
    EXPECT_EQ(f.state().CurSection, 0);
    EXPECT_EQ(f.fills->fills().size(), 2);
}

// A click on one of the three content boxes refills both grids for the path shown. The lock
// changes only the number of fixed columns and must not cost a refill.
TEST_F(Routing, CheckBoxesAlwaysRefreshTheLockOnlyFixesColumns)
{
    using mainwin_test::FillCall;
    struct Box {
        QCheckBox* box;
        // Points to the field of a recorded call that holds this box's state, so one loop can
        // check all three boxes.
        bool FillCall::*seen;
    };
    const Box boxes[] = {{w().chkObjects, &FillCall::objects},
                         {w().chkSums, &FillCall::sums},
                         {w().chkSpesifications, &FillCall::specifications}};
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        // Two clicks cover switching in both directions and leave the box as it was for the next
        // one.
        for (int round = 0; round < 2; ++round) {
            f.fills->reset();
            // The point is near the left edge, on the box itself, because the widget may be wider
            // than the part that reacts to a click.
            QTest::mouseClick(b.box, Qt::LeftButton, {}, QPoint(4, b.box->height() / 2));
            ASSERT_EQ(f.fills->fills(), (QStringList{"FillGrdRaz /positions", "FillGrdPos /positions"}));
            // The fill must have seen the new state, so the state has to be taken over before the
            // refresh runs.
            EXPECT_EQ(f.fills->calls.back().*b.seen, b.box->isChecked());
        }
    }

    f.fills->reset();
    w().chkFixed->setChecked(true);
    EXPECT_TRUE(f.fills->calls.empty());
    EXPECT_EQ(w().gridModel(0).grid().fixedCols(), 3);
    EXPECT_EQ(w().gridModel(1).grid().fixedCols(), 4);
    EXPECT_EQ(w().gridModel(2).grid().fixedCols(), 4);
    w().chkFixed->setChecked(false);
    EXPECT_EQ(w().gridModel(0).grid().fixedCols(), 0);
    EXPECT_EQ(w().gridModel(2).grid().fixedCols(), 0);
    EXPECT_TRUE(f.fills->calls.empty());
}

// Each row: the kind chosen, the fills it runs, the grid shown.
struct KindStep {
    int kind;
    QStringList fills;
    int shown; // 0 grdRaz, 1 grdPos, 2 grdApendix
};

// Each step starts from the kind left by the one before, so the order of the table matters. Kinds
// 0 and 1 share one pair of fills and switch without a refill; kind 3 puts other rows into grid 0,
// so leaving it for kind 1 fills both again.
TEST_F(Routing, ReportKindsRefillWhereTheirGridsDiffer)
{
    click(kDir11);
    f.fills->reset();
    const QString specRoot = QStringLiteral("/positions");
    const std::vector<KindStep> steps = {
        {1, {}, 1},                                                         // both grids filled already
        {0, {}, 0},                                                         // and back
        {3, {"FillGrdRazExternal " + kDir11}, 0},                           // other rows in grdRaz
        {3, {}, 0},                                                         // the same kind again
        {1, {"FillGrdRaz " + kDir11, "FillGrdPos " + kDir11}, 1},           // from the external sources
        {2, {"FillGrdApendix " + specRoot}, 2},                             // the specification tree
        {2, {"FillGrdApendix " + specRoot}, 2},                             // rebuilt again
        {0, {"FillGrdRaz /positions", "FillGrdPos /positions"}, 0},         // the object tree, root shown
    };
    for (const KindStep& s : steps) {
        SCOPED_TRACE(s.kind);
        f.fills->reset();
        chooseKind(s.kind);
        EXPECT_EQ(f.fills->fills(), s.fills);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(w().gridView(g).isVisible(), g == s.shown) << g;
        EXPECT_EQ(f.configOnDisk(QStringLiteral("workreport")), QString::number(s.kind));
        EXPECT_EQ(w().PrevReport, QString::number(s.kind));
    }
}

// Keys of this tree start with "/1#" while CurPath holds the mapped "/positions" path, so the test
// for the same node does not hold here and a second click fills again.
TEST_F(Routing, SpecificationNodesAlwaysRefreshAndMapToDataPaths)
{
    chooseKind(frmReports::Specifications);
    const QString node = QStringLiteral("/1#/dir[@id='2']/dir[@id='21']/dir[@id='211']");
    ASSERT_NE(item(node), nullptr);
    w().TreeObjects->expandAll();
    // Choosing the kind has already filled the grid once for the root, which must not count
    // towards the clicks.
    f.fills->reset();
    click(node);
    const QString path = QStringLiteral("/positions/dir[@id='2']/dir[@id='21']/dir[@id='211']");
    EXPECT_EQ(f.fills->fills(), QStringList{"FillGrdApendix " + path});
    EXPECT_EQ(f.state().CurPath, path);
    click(node);
    EXPECT_EQ(f.fills->count(QStringLiteral("FillGrdApendix")), 2) << "a key never equals the data path";

    // Back to the financing plan: the object tree keeps that branch open
    // and shows the root.
    f.fills->reset();
    chooseKind(frmReports::FinancingPlan);
    EXPECT_EQ(f.fills->fills(), (QStringList{"FillGrdRaz /positions", "FillGrdPos /positions"}));
    EXPECT_TRUE(item(QStringLiteral("/positions/dir[@id='2']/dir[@id='21']"))->isExpanded());
    EXPECT_FALSE(item(kDir1)->isExpanded());
    EXPECT_EQ(w().TreeObjects->currentItem(), item(QStringLiteral("/positions")));
}

// A refresh refills the grid, which could move it back to the start; the user's scroll position
// has to survive.
TEST_F(Routing, RefreshKeepsEachGridsTopRow)
{
    grid::GridView& view = w().gridView(0);
    ASSERT_TRUE(view.isVisible());
    view.setTopRow(30);
    // If the grid had too few rows to scroll to 30, the last check would prove nothing, so the
    // starting position is made sure of first.
    ASSERT_EQ(view.topRow(), 30);
    w().ShowReport(f.state().CurPath);
    EXPECT_EQ(view.topRow(), 30);
}

// The result is the node index plus one: the root at index 0 gives 1, the first directory gives 2,
// and 0 is left to mean that the key is not there.
TEST_F(Routing, TreeKeysMatchTheTreeIndex)
{
    EXPECT_EQ(w().TreeObjectApendixhasKey(QStringLiteral("/positions")), 1);
    EXPECT_EQ(w().TreeObjectApendixhasKey(kDir1), 2);
    EXPECT_EQ(w().TreeObjectApendixhasKey(QStringLiteral("/positions/dir[@id='42']")), 0);
    EXPECT_EQ(w().TreeObjects->topLevelItemCount(), 1);
    // The root item has one child for each top directory of the structure, so the widget and the
    // document agree on the first level.
    EXPECT_EQ(w().TreeObjects->topLevelItem(0)->childCount(),
              f.state().StrDoc.select(QStringLiteral("/nomenclatures/directories/dir")).size());
}

} // namespace
