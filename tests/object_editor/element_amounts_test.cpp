// The step-3 edits on an element: estimates, sections, split, sources.

#include "element_amounts.h"
#include "step_validation.h"

#include <gtest/gtest.h>

using namespace object_editor;

namespace {
// Wraps the given body in an element with id 7 and parses it. A body that doesn't parse is
// recorded as a failure, but EXPECT_TRUE lets the test go on with whatever the document then
// holds. The nodes handed out by e() are handles into doc, so edits made through them show up in
// markup(). Input attributes may be in single quotes, while markup() writes double quotes, so
// expected strings use the latter.
struct Element {
    xml::Document doc;
    explicit Element(const QString& body = QString())
    {
        EXPECT_TRUE(doc.loadText(QStringLiteral("<element id='7'>") + body + QStringLiteral("</element>")));
    }
    xml::Node e() const { return doc.root(); }
    QString markup() const { return doc.rootMarkup(); }
};
} // namespace

// Starting from an empty element, the first setter has to build total, pos and src. The second
// SetEstimate for cost type 2 finds that entry and replaces 500 with 600 instead of adding
// another. Entries stay in the order of their creation, so 2 stands before 1.
TEST(Amounts, EstimateAndAssimilatedCreateTheirEntries)
{
    Element x;
    SetEstimate(x.e(), 2, QStringLiteral("500"));
    SetAssimilated(x.e(), 1, QStringLiteral("30"), QStringLiteral("90"));
    SetEstimate(x.e(), 2, QStringLiteral("600"));
    EXPECT_EQ(x.markup(), QStringLiteral("<element id=\"7\"><total><pos><src id=\"2\">600</src>"
                                         "<src id=\"1\" assimilate=\"30\">90</src></pos></total></element>"));
    // Clearing writes a 0 to each entry, also to the one of cost type 2, which had no assimilate
    // attribute until now.
    ClearAssimilated(x.e());
    EXPECT_EQ(TotalEntries(x.e())[0].attr(QStringLiteral("assimilate")), QStringLiteral("0"));
}

// The ids under pos are cost types, while those under raz are financing sources. Removing cost
// type 2 must therefore spare the raz entry that happens to carry id 2 as well. A pos that loses
// its last entry stays behind as an empty element.
TEST(Amounts, RemovingACostTypeTakesItFromEverySection)
{
    // МиС in А and in Б, in either order of the groups.
    Element x(QStringLiteral("<total><pos><src id='1'>10</src><src id='2'>20</src></pos></total>"
                             "<group id='2'><pos><src id='2' a1='5'>7</src><src id='1'>3</src></pos>"
                             "<raz><src id='2' type=''>9</src></raz></group>"
                             "<group id='1'><pos><src id='2'>4</src></pos></group>"));
    // Cost type 2 has a1='5' in group 2, and one quarter in one section is enough. Cost type 1 has
    // amounts but no quarter attributes.
    EXPECT_TRUE(CostTypeHasQuarterAmounts(x.e(), 2));
    EXPECT_FALSE(CostTypeHasQuarterAmounts(x.e(), 1));
    RemoveCostType(x.e(), 2);
    EXPECT_EQ(x.markup(), QStringLiteral("<element id=\"7\"><total><pos><src id=\"1\">10</src></pos></total>"
                                         "<group id=\"2\"><pos><src id=\"1\">3</src></pos>"
                                         "<raz><src id=\"2\" type=\"\">9</src></raz></group>"
                                         "<group id=\"1\"><pos/></group></element>"));
}

TEST(Amounts, SectionsComeAndGoWithTheirData)
{
    // The entry has an amount of 5, but four quarters of 0 count as no quarter amounts.
    Element x(QStringLiteral("<group id='1'><pos><src id='1' a1='0' a2='0' a3='0' a4='0'>5</src></pos></group>"));
    EXPECT_FALSE(SectionHasQuarterAmounts(x.e(), 1));
    EnsureSectionContainers(x.e(), 3);
    SetSplit(x.e(), 3, 4, QStringLiteral("12"));
    // The containers are created with raz before pos, and the split entry goes into pos.
    EXPECT_EQ(SectionGroup(x.e(), 3).markup(),
              QStringLiteral("<group id=\"3\"><raz/><pos><src id=\"4\">12</src></pos></group>"));
    RemoveSection(x.e(), 1);
    EXPECT_FALSE(HasSection(x.e(), 1));
    // Ticked again: an empty group after the others.
    EnsureSection(x.e(), 1);
    // EnsureSection adds the bare group without raz and pos, and appends it, so groups need not
    // stand in the order of their ids.
    EXPECT_EQ(x.e().childElements().last().markup(), QStringLiteral("<group id=\"1\"/>"));
}

TEST(Amounts, AutoFillKeepsEachCostTypesQuarters)
{
    // Split stored Др. then СМР, with quarter amounts; estimate СМР 1000
    // (200 assimilated), Др. 50; section Б is the only one.
    Element x(QStringLiteral("<total><pos><src id='1' assimilate='200'>1000</src><src id='4'>50</src></pos></total>"
                             "<group id='2'><raz/><pos><src id='4' a1='1' a2='2' a3='3' a4='4'>10</src>"
                             "<src id='1' a1='9' a2='8' a3='7' a4='6'>100</src></pos></group>"));
    // The split has to be cleared before the sums are taken, because the remainder is estimate
    // minus assimilated minus the split. With the split gone, cost type 1 has 1000 - 200 = 800
    // left. With the old 100 still stored it would be 700, and the rebuilt split would fall short.
    const HeldQuarters held = ClearSplit(x.e(), 2);
    const AmountRows rows = SumFieldsAll(x.e());
    RebuildSplit(x.e(), 2, rows.remainder, held);
    // The rebuilt split lists cost types 1 to 4 in order, with zeros for those without an
    // estimate. Held quarters are matched by cost type and not by position: 4 was stored first,
    // yet its 1, 2, 3, 4 end up in the last entry.
    EXPECT_EQ(SectionGroup(x.e(), 2).markup(),
              QStringLiteral("<group id=\"2\"><raz/><pos>"
                             "<src id=\"1\" a1=\"9\" a2=\"8\" a3=\"7\" a4=\"6\">800</src>"
                             "<src id=\"2\" a1=\"0\" a2=\"0\" a3=\"0\" a4=\"0\">0</src>"
                             "<src id=\"3\" a1=\"0\" a2=\"0\" a3=\"0\" a4=\"0\">0</src>"
                             "<src id=\"4\" a1=\"1\" a2=\"2\" a3=\"3\" a4=\"4\">50</src></pos></group>"));
}

// An entry is identified by source id and type together. Adding 1/2 twice leaves one entry with
// the later amount, and 1/3 becomes a second one.
TEST(Sources, SamePairIsReplacedOtherTypesAdded)
{
    Element x;
    SourceStash stash;
    AddOrReplaceSource(x.e(), 1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("100"), stash);
    AddOrReplaceSource(x.e(), 1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("150"), stash);
    AddOrReplaceSource(x.e(), 1, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), stash);
    const QList<xml::Node> entries = SectionSources(x.e(), 1);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].text(), QStringLiteral("150"));
    EXPECT_EQ(entries[1].attr(QStringLiteral("type")), QStringLiteral("3"));
}

TEST(Sources, FreeTextWithQuotesIsMatchedExactly)
{
    Element x;
    SourceStash stash;
    // The type holds both kinds of quotes, and an XPath 1.0 string literal can't contain both. A
    // lookup that pasted the text into an expression would break here.
    const QString type = QStringLiteral("Дарение от „Фонд' \"Х\"");
    AddOrReplaceSource(x.e(), 2, QStringLiteral("2"), type, QStringLiteral("10"), stash);
    AddOrReplaceSource(x.e(), 2, QStringLiteral("2"), type, QStringLiteral("20"), stash);
    AddOrReplaceSource(x.e(), 2, QStringLiteral("2"), QString(), QStringLiteral("30"), stash);
    const QList<xml::Node> entries = SectionSources(x.e(), 2);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].attr(QStringLiteral("type")), type);
    EXPECT_EQ(entries[0].text(), QStringLiteral("20"));
    // An empty type is a pair of its own and doesn't match the entry with the free text.
    EXPECT_TRUE(entries[1].attr(QStringLiteral("type")).isEmpty());
}

TEST(Sources, DeletedQuartersComeBackWithTheSamePair)
{
    Element x(QStringLiteral("<group id='1'><raz><src id='1' type='1' a1='10' a2='20' a3='30' a4='40'>100</src>"
                             "<src id='2' type='' a1='' >7</src></raz></group>"));
    SourceStash stash;
    DeleteSource(SectionSources(x.e(), 1)[0], stash);
    EXPECT_EQ(stash.srcId, QStringLiteral("1"));
    // Another pair first: it gets nothing.
    AddOrReplaceSource(x.e(), 2, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("5"), stash);
    EXPECT_FALSE(SectionSources(x.e(), 2)[0].hasAttr(QStringLiteral("a1")));
    // The deleted pair, in any section, gets its quarters back.
    const xml::Node back = AddOrReplaceSource(x.e(), 3, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("90"), stash);
    EXPECT_EQ(back.attr(QStringLiteral("a1")), QStringLiteral("10"));
    EXPECT_EQ(back.attr(QStringLiteral("a4")), QStringLiteral("40"));
    // Once the quarters are handed out, the id in the stash is "0", so a later add of the same
    // pair gets none.
    EXPECT_EQ(stash.srcId, QStringLiteral("0"));
    // An entry without quarter amounts empties the stash.
    AddOrReplaceSource(x.e(), 1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), stash);
    // The pair 1/1 was just appended after the entry of source 2, so it has index 1. Deleting it
    // first keeps index 0 valid for the next line. That second entry has a blank a1, which also
    // counts as no quarter amounts.
    DeleteSource(SectionSources(x.e(), 1)[1], stash);
    DeleteSource(SectionSources(x.e(), 1)[0], stash);
    EXPECT_TRUE(stash.srcId.isEmpty());
}
