// The objects listed for a section, an object's amounts read and written
// with their carry-forward, the cost-type lookup and the undo snapshot,
// without any widget.

#include "cost_type_columns.h"
#include "entry_fixture.h"
#include "object_amounts.h"
#include "report_fills.h"
#include "undo_snapshot.h"

#include "app_state.h"
#include "structure.h"
#include "xml_tools.h"

#include <gtest/gtest.h>

using namespace report_entry;

namespace {

QStringList lines(const QList<ListedObject>& objects)
{
    QStringList out;
    for (const auto& o : objects)
        out << o.line;
    return out;
}

// Collects a1 to a4 into positions 0 to 3. A value that is empty or not a number reads as 0, so a
// result of zeros does not prove that the attributes exist.
Quarters quartersOf(const xml::Node& src)
{
    Quarters q{};
    for (int i = 0; i < 4; ++i)
        q[i] = src.attr(QStringLiteral("a%1").arg(i + 1)).toInt();
    return q;
}

// Loads the fixture afresh for each test with quarter 2 as the working period. The helpers search
// the document on every call, so they also work after the tree has been replaced. Cost types are
// found by id within a section, sources are returned as a list in document order.
class EntryData : public ::testing::Test {
protected:
    void SetUp() override { entry_fixture::load(state, 2); }
    xml::Node object(const QString& id) { return core::FindObject(state.ElmDoc, id); }
    xml::Node pos(const QString& object, int group, const QString& id)
    {
        // The parameter named object hides the method of that name, so the call needs the explicit
        // this.
        return this->object(object).selectSingle(QStringLiteral("group[@id='%1']/pos/src[@id='%2']").arg(group).arg(id));
    }
    QList<xml::Node> raz(const QString& object, int group)
    {
        return this->object(object).select(QStringLiteral("group[@id='%1']/raz/src").arg(group));
    }
    core::AppState state;
};

} // namespace

TEST_F(EntryData, ListsObjectsOfTheSectionButNeitherFrozenNorFuture)
{
    EXPECT_EQ(lines(LoadGroup(state, 1)),
              QStringList({QStringLiteral("[1] Училище „Христо Ботев“"), QStringLiteral("[2] Път [II-19]")}));
    // The same object can appear under several sections: object 1 is listed for 1 and 2, object 2
    // only for 1, and a section without objects gives an empty list.
    EXPECT_EQ(lines(LoadGroup(state, 2)), QStringList({QStringLiteral("[1] Училище „Христо Ботев“")}));
    EXPECT_TRUE(LoadGroup(state, 3).isEmpty());
}

TEST_F(EntryData, AnEmptyPathCountsAsTheWholeDocumentWithoutFutureObjects)
{
    state.CurPath.clear();
    EXPECT_EQ(lines(LoadGroup(state, 1)),
              QStringList({QStringLiteral("[1] Училище „Христо Ботев“"), QStringLiteral("[2] Път [II-19]")}));
}

TEST_F(EntryData, ObjectsDirectlyUnderThePathComeBeforeThoseBelowIt)
{
    // Only objects directly under the leaf directory: the same two.
    state.CurPath = QStringLiteral("/positions/dir[@id='1']/dir[@id='12']");
    EXPECT_EQ(LoadGroup(state, 1).size(), 2);
    // An object directly under the path hides those further below.
    xml::Node dir1 = state.ElmDoc.selectSingle(QStringLiteral("/positions/dir[@id='1']"));
    xml::Node extra = dir1.appendElement(QStringLiteral("element"));
    extra.setAttr(QStringLiteral("id"), QStringLiteral("9"));
    extra.appendElement(QStringLiteral("name"), QStringLiteral("Горе"));
    // The new object needs a group with id 1, as the listing below asks for section 1.
    extra.appendElement(QStringLiteral("group")).setAttr(QStringLiteral("id"), QStringLiteral("1"));
    state.CurPath = QStringLiteral("/positions/dir[@id='1']");
    EXPECT_EQ(lines(LoadGroup(state, 1)), QStringList({QStringLiteral("[9] Горе")}));
    state.CurPath = QStringLiteral("/positions/dir[@id='2']");
    // A path that yields no objects gives an empty list; the search does not widen to the rest of
    // the document.
    EXPECT_TRUE(LoadGroup(state, 1).isEmpty());
}

TEST(ObjectLine, TheIdStandsBetweenTheFirstBrackets)
{
    // The name may contain brackets too, so the id ends at the first closing one: "2" and not
    // "II-19". An empty name is accepted, and a line without brackets gives an empty id.
    EXPECT_EQ(ObjectIdFromLine(QStringLiteral("[2] Път [II-19]")), QStringLiteral("2"));
    EXPECT_EQ(ObjectIdFromLine(QStringLiteral("[17] ")), QStringLiteral("17"));
    EXPECT_EQ(ObjectIdFromLine(QStringLiteral("без скоби")), QString());
}

TEST_F(EntryData, AMissingObjectGivesANullNodeAndNoAmounts)
{
    EXPECT_TRUE(core::FindObject(state.ElmDoc, QStringLiteral("77")).isNull());
    // An id containing quotes must be compared as plain text. Pasted unescaped into a predicate it
    // would be true for every object, and the search would return one instead of a null node.
    EXPECT_TRUE(core::FindObject(state.ElmDoc, QStringLiteral("1' or '1'='1")).isNull());
    // The empty braces pass a null object: reading then marks every row as not present, and both
    // store functions return false.
    const SectionCosts costs = ReadSectionCosts(state.PosSrcList, {}, 1);
    for (const auto& row : costs.rows)
        EXPECT_FALSE(row.present);
    EXPECT_FALSE(StoreCostTypeAmount(state.PosSrcList, {}, 1, 1, 2, 5));
    EXPECT_FALSE(StoreSourceAmount({}, 1, 1, 2, 5));
}

TEST_F(EntryData, ReadsCostTypesByRowAndSourcesInOrder)
{
    const SectionCosts costs = ReadSectionCosts(state.PosSrcList, object(QStringLiteral("1")), 1);
    // Rows are indexed from 0 by the position of the cost type, so type 1 is rows[0]. The present
    // flag separates a type the section lacks, as in rows[3], from one whose amount is simply 0.
    ASSERT_TRUE(costs.rows[0].present);
    EXPECT_EQ(costs.rows[0].plan, 1000);
    EXPECT_EQ(costs.rows[0].quarters, (Quarters{100, 200, 200, 200}));
    EXPECT_EQ(costs.rows[1].plan, 500);
    EXPECT_EQ(costs.rows[2].plan, 0);
    EXPECT_FALSE(costs.rows[3].present);
    EXPECT_TRUE(costs.unknown.isEmpty());

    const QList<SourceLine> sources = ReadSectionSources(state, object(QStringLiteral("1")), 1);
    ASSERT_EQ(sources.size(), 2);
    // The name joins two parts with " / ". When the second part is empty the separator stays, as
    // in the other source below.
    EXPECT_EQ(sources[0].name, QStringLiteral("Републикански бюджет / Субсидия"));
    EXPECT_EQ(sources[0].task, 900);
    EXPECT_EQ(sources[0].quarters, (Quarters{100, 200, 200, 200}));
    EXPECT_EQ(sources[1].name, QStringLiteral("Собствени средства / "));
    EXPECT_EQ(sources[1].task, 600);
}

TEST_F(EntryData, AnUnknownCostTypeIsReportedSkippedAndKept)
{
    const SectionCosts costs = ReadSectionCosts(state.PosSrcList, object(QStringLiteral("5")), 4);
    // Type 9 has no position in the list of cost types, so it gets no row. It is reported with its
    // amount of 70 instead, while its node stays in the document and would be saved again.
    ASSERT_EQ(costs.unknown.size(), 1);
    EXPECT_EQ(costs.unknown[0].message(),
              QStringLiteral("Разпределение на разход 9 за текущата година не е намерен в номенклатурата. Това "
                             "разпределение от 70 лв отпада от данните за обекта"));
    EXPECT_EQ(costs.rows[0].plan, 30);
    EXPECT_FALSE(pos(QStringLiteral("5"), 4, QStringLiteral("9")).isNull());
}

namespace {
// The quarter to write, then the four amounts expected after 500 goes to cost type 1 and 300 to
// the second source of object 1.
struct StoreCase {
    int quarter;
    Quarters posExpected;
    Quarters razExpected;
};
// The parameter interface is added to the existing fixture. TestWithParam would bring in a second
// ::testing::Test base beside the one in EntryData.
class StoreAmount : public EntryData, public ::testing::WithParamInterface<StoreCase> {};
void PrintTo(const StoreCase& c, std::ostream* os) { *os << "quarter " << c.quarter; }
} // namespace

TEST_P(StoreAmount, WritesTheQuarterAndCarriesItForward)
{
    const StoreCase& c = GetParam();
    ASSERT_TRUE(StoreCostTypeAmount(state.PosSrcList, object(QStringLiteral("1")), 1, 1, c.quarter, 500));
    EXPECT_EQ(quartersOf(pos(QStringLiteral("1"), 1, QStringLiteral("1"))), c.posExpected);
    // Sources are addressed by position counted from 1, so 2 here is index 1 in the list that raz
    // returns.
    ASSERT_TRUE(StoreSourceAmount(object(QStringLiteral("1")), 1, 2, c.quarter, 300));
    EXPECT_EQ(quartersOf(raz(QStringLiteral("1"), 1)[1]), c.razExpected);
    // The other source and the other sections are untouched.
    EXPECT_EQ(quartersOf(raz(QStringLiteral("1"), 1)[0]), (Quarters{100, 200, 200, 200}));
    EXPECT_EQ(quartersOf(pos(QStringLiteral("1"), 2, QStringLiteral("1"))), (Quarters{0, 0, 0, 0}));
}

// The starting amounts are {100, 200, 200, 200} and {7, 7, 7, 7}. Amounts are cumulative, so a new
// one replaces its own quarter and all later ones, while earlier quarters stay. For quarter 3 the
// cost type becomes {100, 200, 500, 500}.
INSTANTIATE_TEST_SUITE_P(Quarters, StoreAmount,
                         ::testing::Values(StoreCase{1, {500, 500, 500, 500}, {300, 300, 300, 300}},
                                           StoreCase{2, {100, 500, 500, 500}, {7, 300, 300, 300}},
                                           StoreCase{3, {100, 200, 500, 500}, {7, 7, 300, 300}},
                                           StoreCase{4, {100, 200, 200, 500}, {7, 7, 7, 300}}));

TEST_F(EntryData, WritesNothingWhereTheSectionLacksTheNode)
{
    const QString before = state.ElmDoc.rootMarkup();
    EXPECT_FALSE(StoreCostTypeAmount(state.PosSrcList, object(QStringLiteral("1")), 1, 4, 2, 5)); // no Др.
    EXPECT_FALSE(StoreCostTypeAmount(state.PosSrcList, object(QStringLiteral("1")), 1, 5, 2, 5)); // sum row
    EXPECT_FALSE(StoreSourceAmount(object(QStringLiteral("1")), 1, 3, 2, 5));                     // no 3rd source
    EXPECT_FALSE(StoreSourceAmount(object(QStringLiteral("1")), 1, 0, 2, 5));
    EXPECT_FALSE(StoreSourceAmount(object(QStringLiteral("1")), 1, 1, 0, 5)); // no working quarter
    // A refused write must not leave a partial change either, hence the comparison of the whole
    // markup and not only of the return values.
    EXPECT_EQ(state.ElmDoc.rootMarkup(), before);
}

TEST_F(EntryData, WritesTheAttributesInTheirOrderOnANodeWithoutThem)
{
    // The frozen object's source has no a1..a4 yet.
    xml::Node frozen = object(QStringLiteral("3"));
    // Writing 8 for quarter 3 creates all four attributes: the earlier quarters get 0, quarters 3
    // and 4 get 8. They are appended after id and type in the order a1 to a4.
    ASSERT_TRUE(StoreSourceAmount(frozen, 1, 1, 3, 8));
    EXPECT_EQ(raz(QStringLiteral("3"), 1)[0].attrNames(),
              QList<QString>({QStringLiteral("id"), QStringLiteral("type"), QStringLiteral("a1"), QStringLiteral("a2"),
                              QStringLiteral("a3"), QStringLiteral("a4")}));
    EXPECT_EQ(quartersOf(raz(QStringLiteral("3"), 1)[0]), (Quarters{0, 0, 8, 8}));
}

TEST(PosColumns, FollowTheOrderOfTheCostTypes)
{
    core::AppState state;
    entry_fixture::load(state, 1);
    // With four cost types, type k stands in column 4 + k of the first block and in 4 + 5 + k of
    // the second, so type 2 gives 6 and 11. Column 0 means not found. Ids are compared as text, so
    // "02" does not match "2".
    EXPECT_EQ(report_grids::grdPosGetCol(state.PosSrcList, QStringLiteral("2"), false), 6);
    EXPECT_EQ(report_grids::grdPosGetCol(state.PosSrcList, QStringLiteral("2"), true), 11);
    EXPECT_EQ(report_grids::grdPosGetCol(state.PosSrcList, QStringLiteral("02"), true), 0);
    EXPECT_EQ(report_grids::grdPosGetCol(state.PosSrcList, QString(), true), 0);
    EXPECT_EQ(report_grids::grdPosGetCol(QList<xml::Node>{}, QStringLiteral("1"), true), 0);
    EXPECT_EQ(CostTypePosition(state.PosSrcList, QStringLiteral("4")), 4);
    EXPECT_EQ(CostTypePosition(state.PosSrcList, QStringLiteral("9")), 0);
    EXPECT_EQ(CostTypeIdAt(state.PosSrcList, 3), QStringLiteral("3"));
    // Positions run from 1 to the number of cost types, so 5 is just past the end and gives an
    // empty id.
    EXPECT_EQ(CostTypeIdAt(state.PosSrcList, 5), QString());
}

TEST_F(EntryData, TheSnapshotPutsTheDocumentAndTheFlagBackExactly)
{
    const QByteArray bytes = state.ElmDoc.toBytes();
    const QString markup = state.ElmDoc.rootMarkup();
    UndoSnapshot snapshot;
    // Before anything has been taken, restore reports false.
    EXPECT_FALSE(snapshot.restore(state));
    state.DataChanged = false;
    snapshot.take(state);
    // This handle is taken before the restore on purpose, to show below what becomes of handles
    // into the old tree.
    xml::Node held = object(QStringLiteral("1"));
    StoreCostTypeAmount(state.PosSrcList, held, 1, 1, 2, 999);
    StoreSourceAmount(held, 1, 1, 2, 999);
    state.DataChanged = true;
    // Makes sure that the two writes, whose results are not checked, really changed something;
    // otherwise the restore would prove nothing.
    ASSERT_NE(state.ElmDoc.rootMarkup(), markup);

    ASSERT_TRUE(snapshot.restore(state));
    EXPECT_EQ(state.ElmDoc.rootMarkup(), markup);
    EXPECT_EQ(state.ElmDoc.toBytes(), bytes);
    EXPECT_FALSE(state.DataChanged);
    // Handles into the replaced tree are dead; the object is taken again.
    EXPECT_TRUE(held.isNull());
    EXPECT_FALSE(object(QStringLiteral("1")).isNull());
}
