/*
 * Checks how objects and their amount rows travel between XML nodes and record classes. The
 * XmlTools tests cover the helpers for child text, attributes, paths and removal. The RecordsTest
 * cases then load markup into a record, compare its fields, and in two of them save the record
 * back to the node. Loading replaces bad values by defaults and saving writes those defaults out,
 * so a load followed by a save can change a document.
 */
#include "fixtures.h"
#include "records.h"
#include "test_support.h"
#include "xml_tools.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// Gives each test a state with the structure already loaded, which the checks on strategies and
// functions depend on, and one document that owns the nodes under test.
struct RecordsTest : ::testing::Test {
    testing_support::TestState t{QString()};
    xml::Document doc;
    void SetUp() override
    {
        fixtures::loadStructure(t.state);
        t.state.WorkYear = 2030; // differs from the clock's 2026 on purpose
    }
    // Returns the first element of the markup. The node belongs to doc, so the next call replaces
    // the content it came from. A failed parse is reported with EXPECT because gtest's fatal
    // ASSERT macros work only in functions returning void.
    xml::Node load(const QString& markup)
    {
        EXPECT_TRUE(doc.loadText(markup));
        return doc.selectSingle(QStringLiteral("//element"));
    }
};

} // namespace

TEST(XmlTools, ChildTextAndAppendOnRepeatedChildren)
{
    xml::Document doc;
    xml::Node root = doc.createRoot(QStringLiteral("e"));
    AppendElement(root, QStringLiteral("name"), QStringLiteral("a"));
    AppendElement(root, QStringLiteral("name"), QStringLiteral("b"));
    // Setting changes the first child of that name and leaves later ones alone, while
    // AppendElement adds a new child even when the name exists. Reading takes the first one too.
    SetChildText(root, QStringLiteral("name"), QStringLiteral("c"));
    AppendElement(root, QStringLiteral("name"), QStringLiteral("d"));
    EXPECT_EQ(root.markup(), QStringLiteral("<e><name>c</name><name>b</name><name>d</name></e>"));
    EXPECT_EQ(GetChildText(root, QStringLiteral("name")), QStringLiteral("c"));
    EXPECT_EQ(GetChildText(xml::Node(), QStringLiteral("name")), QString());
    EXPECT_EQ(GetAttr(xml::Node(), QStringLiteral("id")), QString());
    SetAttr(root, QStringLiteral("n"), qint64(0));
    // An empty value still creates the attribute, so "present but empty" stays distinct from
    // "absent".
    SetAttr(root, QStringLiteral("e"), QString());
    EXPECT_EQ(root.attr(QStringLiteral("n")), QStringLiteral("0"));
    EXPECT_TRUE(root.hasAttr(QStringLiteral("e")));
    // A null node is tolerated: reads give an empty string and a write returns a null node.
    EXPECT_TRUE(SetChildText(xml::Node(), QStringLiteral("x"), QStringLiteral("y")).isNull());
}

TEST(XmlTools, NodePathOfObjectsInPositionsFutureAndRoot)
{
    xml::Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral("<positions><element id='9'/><dir id='1'><dir id='12'><element id='5'/></dir></dir>"
                                            "<future><dir id='1'><dir id='12'><element id='6'/></dir></dir></future></positions>")));
    EXPECT_EQ(GetNodePath(doc.selectSingle(QStringLiteral("//element[@id='5']"))),
              QStringLiteral("/positions/dir[@id='1']/dir[@id='12']"));
    // The path names the directories above the object, not the object itself. For a future object
    // it starts at /future, without the /positions root.
    EXPECT_EQ(GetNodePath(doc.selectSingle(QStringLiteral("//element[@id='6']"))),
              QStringLiteral("/future/dir[@id='1']/dir[@id='12']"));
    EXPECT_EQ(GetNodePath(doc.selectSingle(QStringLiteral("//element[@id='9']"))), QStringLiteral("/positions"));
    xml::Node detached = doc.selectSingle(QStringLiteral("//element[@id='9']"));
    // The node handle outlives the removal, and a second removal returns false because there is no
    // parent left to take it from.
    EXPECT_TRUE(RemoveNode(QString(), detached));
    EXPECT_FALSE(RemoveNode(QString(), detached));
    EXPECT_FALSE(RemoveNode(QString(), xml::Node()));
}

TEST_F(RecordsTest, ObjectReadsWithTheFileRulesAndWritesTheDefaultsBack)
{
    // Nearly every field is spoiled in its own way: count is empty, realize is outside its allowed
    // values, importsuma exceeds 32 bits, investprojectsum is text, sip is 2 and future is empty.
    // Unreadable amounts are mixed with valid ones in the sums.
    xml::Node e = load(QStringLiteral(
        "<positions><dir id='1'><dir id='12'><element id='17' stop='0' sip='2' future='' investproject='1'>"
        "<name>  Училище  </name><count></count><realize>7</realize><importsuma>99999999999</importsuma>"
        "<politics>8999</politics><functions>5101</functions><investprojectsum>abc</investprojectsum>"
        "<total><pos><src id='1' assimilate='100'>1000</src><src id='2' assimilate=''>x</src><src id='3'>2147483647</src></pos></total>"
        "<group id='1'><pos><src id='1'>300</src><src id='2'>букви</src></pos><raz><src id='1' type='1'>250</src><src id='2'></src></raz></group>"
        "<group id='2'><pos><src id='1'>2147483647</src></pos><raz><src id='2'>2147483647</src></raz></group>"
        "</element></dir></dir></positions>"));
    clsElement r(t.state);
    r.LoadFromXMLNode(e);
    EXPECT_EQ(r.ID, 17);
    // The name keeps its blanks while in the record; they are trimmed only on saving.
    EXPECT_EQ(r.Name, QStringLiteral("  Училище  "));
    EXPECT_EQ(r.Count, 1);
    EXPECT_EQ(r.Realize, 0);
    EXPECT_EQ(r.SIP, QStringLiteral("0"));
    EXPECT_EQ(r.Future, 0);
    EXPECT_EQ(r.InvestProject, 1);
    EXPECT_EQ(r.ImportSuma, 0);
    EXPECT_EQ(r.InvestProjectSum, 0);
    EXPECT_EQ(r.Politics, 0); // not under strategies
    EXPECT_EQ(r.Functions, 5101);
    EXPECT_EQ(r.Year1, 2026); // the clock's year, not WorkYear
    // Taken from the directory that holds the object, dir 12.
    EXPECT_EQ(r.EBKId, 12);
    EXPECT_EQ(r.Suma, 1000LL + 2147483647LL); // no wrap
    EXPECT_EQ(r.Assimilate, 100);
    // The sum runs over both groups: 300 from source 1, 0 for the unreadable text and 2147483647
    // from group 2 give 2147483947, which needs 64 bits.
    EXPECT_EQ(r.SumaPos, 300LL + 2147483647LL);
    EXPECT_EQ(r.SumaRaz, 250LL + 2147483647LL);

    // Saves into the node just read, so the defaults chosen while loading now replace the bad
    // values in the document.
    r.SavetoXMLNode(e);
    EXPECT_EQ(GetChildText(e, QStringLiteral("name")), QStringLiteral("Училище"));
    EXPECT_EQ(GetChildText(e, QStringLiteral("count")), QStringLiteral("1"));
    EXPECT_EQ(GetChildText(e, QStringLiteral("realize")), QStringLiteral("0"));
    EXPECT_EQ(GetChildText(e, QStringLiteral("politics")), QStringLiteral("0"));
    EXPECT_EQ(GetChildText(e, QStringLiteral("year1")), QStringLiteral("2026"));
    EXPECT_EQ(e.attr(QStringLiteral("sip")), QStringLiteral("0"));
    EXPECT_EQ(e.attr(QStringLiteral("future")), QStringLiteral("0"));
    EXPECT_EQ(e.select(QStringLiteral("name")).size(), 1); // replaced, not duplicated
}

TEST_F(RecordsTest, NewElementGetsAttributesAndChildrenInTheFileOrder)
{
    // The element starts bare, so the order of attributes and children checked below comes from
    // SavetoXMLNode alone.
    xml::Node e = load(QStringLiteral("<positions><element/></positions>"));
    clsElement r(t.state);
    r.Initialize();
    EXPECT_EQ(r.Year1, 2030); // a fresh record has WorkYear
    r.ID = 4;
    r.Name = QStringLiteral(" Мост ");
    // The doubled backslash puts a backslash and the letter n into the text, not a line break.
    // Both characters must survive the round trip.
    r.Descr = QStringLiteral("ред 1\\nред 2");
    r.SavetoXMLNode(e);
    EXPECT_EQ(e.attrNames(), (QList<QString>{"id", "stop", "sip", "future", "investproject"}));
    QStringList children;
    for (const xml::Node& c : e.childElements())
        children << c.name();
    EXPECT_EQ(children.join(','), QStringLiteral("name,importsuma,count,year1,year2,descr,supplier,realize,stage,"
                                                 "founds,region,regionname,investprojectsum,functions,politics"));
    // Saving twice changes nothing.
    const QString once = e.markup();
    r.SavetoXMLNode(e);
    EXPECT_EQ(e.markup(), once);
    clsElement back(t.state);
    back.LoadFromXMLNode(e);
    EXPECT_EQ(back.Name, QStringLiteral("Мост"));
    EXPECT_EQ(back.Descr, QStringLiteral("ред 1\\nред 2"));
    // Loading keeps a year that the file gives; the clock's 2026 stands in only when year1 is
    // absent, as in the earlier load test.
    EXPECT_EQ(back.Year1, 2030);
}

TEST_F(RecordsTest, AmountRecordsAndPeriods)
{
    xml::Node e = load(QStringLiteral("<positions><element><group id='1'><pos><src id='2' a1='10' a2='20' a3='x' a4='40'>50</src></pos>"
                                      "<raz><src id='1' type='свободен' a1='5'>7</src></raz></group></element></positions>"));
    clsPos p;
    p.LoadFromXMLNode(e.selectSingle(QStringLiteral("group/pos/src")));
    EXPECT_EQ(p.ID, 2);
    EXPECT_EQ(p.Suma, 50);
    EXPECT_EQ(p.a3, 0);
    // AssimaleteToPeriod gives the one quarter's value, here a2 = 20, not a running sum, and gives
    // 0 for a period past the fourth.
    EXPECT_EQ(p.AssimaleteToPeriod(2), 20);
    EXPECT_EQ(p.AssimaleteToPeriod(5), 0);
    // Adds the quarters before the given one: a1 + a2 = 10 + 20 = 30. Before period 1 there is
    // nothing to add.
    EXPECT_EQ(p.AssimilatedBeforePeriod(3), 30);
    EXPECT_EQ(p.AssimilatedBeforePeriod(1), 0);
    clsRaz r;
    r.LoadFromXMLNode(e.selectSingle(QStringLiteral("group/raz/src")));
    EXPECT_EQ(r.RazType, QStringLiteral("свободен"));
    EXPECT_EQ(r.AssimaleteToPeriod(1), 5);
    clsPos none;
    none.LoadFromXMLNode(xml::Node());
    // An ID of -1 marks a record loaded from a null node.
    EXPECT_EQ(none.ID, -1);
    clsAllPeriod a;
    a.LoadFromXMLNode(xml::Node());
    EXPECT_EQ(a.ID, -1);
}

TEST_F(RecordsTest, CountBeyondThirtyTwoBitsReadsAsZeroAndTextAsOne)
{
    struct Case {
        const char* text;
        std::int32_t count;
    };
    // Three outcomes must stay apart. Text that is no number gives the default 1, a number outside
    // 32 bits gives 0, and the rest is rounded, so 1.5 gives 2. The 22-digit value overflows even
    // 64 bits but still counts as a number and gives 0; a lone "+" has no digits and counts as
    // text.
    const Case cases[] = {
        {"", 1},           {"abc", 1},          {"1e3", 1},          {"5", 5},
        {"0", 0},          {"-3", -3},          {"2147483647", 2147483647}, {"2147483648", 0},
        {"-2147483649", 0}, {"99999999999", 0}, {"9999999999999999999999", 0}, {"1.5", 2}, {"+", 1},
    };
    for (const Case& c : cases) {
        const xml::Node e = load(QStringLiteral("<positions><element id='1'><count>%1</count></element></positions>")
                                     .arg(QString::fromLatin1(c.text)));
        clsElement r(t.state);
        r.LoadFromXMLNode(e);
        EXPECT_EQ(r.Count, c.count) << c.text;
    }
}

TEST_F(RecordsTest, EstimateAndAssimilatedAddUpEveryTotal)
{
    // The first total has two pos children and a second total follows after another element.
    // Stopping at the first pos would give 300 and at the first total 600; the full estimate is
    // 100 + 200 + 300 + 400 = 1000.
    const xml::Node e = load(QStringLiteral(
        "<positions><element id='1'>"
        "<total><pos><src id='1' assimilate='10'>100</src><src id='2' assimilate='20'>200</src></pos>"
        "<pos><src id='3' assimilate='30'>300</src></pos></total>"
        "<name>between the totals</name>"
        "<total><pos><src id='4' assimilate='40'>400</src></pos></total>"
        "</element></positions>"));
    clsElement r(t.state);
    r.LoadFromXMLNode(e);
    EXPECT_EQ(r.Suma, 1000);
    EXPECT_EQ(r.Assimilate, 100);
}
