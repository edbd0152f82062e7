// The grids show an object's fields as its record (clsElement) reads them:
// every estimate under every `total`, and a quantity by the record's rules,
// so that the named distribution, the specification and the record agree.

#include "report_harness.h"

#include "records.h"
#include "numbers.h"

namespace {

using namespace report_harness;

struct Case {
    const char* name;
    const char* children; // of the element, after its name
    // Hand-worked: the estimate and the amount assimilated before the year
    // of cost type 1 (the only one), the quantity and the unit price.
    const char* estimate;
    const char* before;
    const char* count;
    const char* unitPrice;
};

const Case kCases[] = {
    {"two totals add up",
     "<count>1</count><total><pos><src id='1' assimilate='10'>100</src></pos></total>"
     "<total><pos><src id='1' assimilate='5'>50</src></pos></total>",
     "150", "15", "1", "150"},
    {"two totals over a quantity of 2",
     "<count>2</count><total><pos><src id='1' assimilate='0'>100</src></pos></total>"
     "<total><pos><src id='1' assimilate='0'>50</src></pos></total>",
     "150", "", "2", "75"},
    {"a quantity beyond 32 bits is none",
     "<count>99999999999</count><total><pos><src id='1' assimilate='0'>300</src></pos></total>", "300", "", "0",
     ""},
    {"a quantity that is no number is 1",
     "<count>много</count><total><pos><src id='1' assimilate='0'>300</src></pos></total>", "300", "", "1", "300"},
};

QString dataOf(const Case& c)
{
    return QStringLiteral("<positions version='2026.1'><dir id='1'><dir id='12'>"
                          "<element id='7' stop='0' sip='0' future='0' investproject='0'><name>Обект</name>")
        + QString::fromUtf8(c.children)
        + QStringLiteral("<group id='1'><pos><src id='1' a1='5'>40</src></pos>"
                         "<raz><src id='1' type='1' a1='5'>40</src></raz></group>"
                         "</element></dir></dir></positions>");
}

int rowOfObject(const GridData& g, const char* id)
{
    for (int r = 1; r < g.rows(); ++r)
        if (g.text(r, 0).trimmed() == QLatin1String(id))
            return r;
    return -1;
}

TEST(ObjectReading, GridsShowTheRecordsFields)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Reports r(false);
        ASSERT_TRUE(report_fixtures::load(r.state, report_fixtures::structureMarkup(), dataOf(c)));
        r.layout();

        // The record itself, as the editors and the packages read it.
        core::clsElement record(r.state);
        record.LoadFromXMLNode(r.state.ElmDoc.selectSingle(QStringLiteral("//element")));
        EXPECT_EQ(core::NumberText(record.Suma), c.estimate);
        EXPECT_EQ(record.Assimilate == 0 ? QString() : core::NumberText(record.Assimilate), c.before);
        EXPECT_EQ(core::NumberText(record.Count), c.count);

        // Named distribution: the upper row of the pair holds the estimate
        // total and cost type 1's estimate, the lower row what was
        // assimilated before; the quantity in both.
        r.show(ReportKind::NamedDistribution, QStringLiteral("/positions"), 0, 1, options(false, true, true));
        const int pair = rowOfObject(r.pos, "7");
        ASSERT_GT(pair, 0);
        const int estimateCol = report_grids::grdPosGetCol(r.state, QStringLiteral("1"), false);
        for (int col : {4, estimateCol}) {
            EXPECT_EQ(s(r.pos.text(pair, col).trimmed()), c.estimate) << col;
            EXPECT_EQ(s(r.pos.text(pair + 1, col).trimmed()), c.before) << col;
        }
        EXPECT_EQ(s(r.pos.text(pair, 2).trimmed()), c.count);

        // Specification 3 lists directory 1-12: quantity, unit price,
        // estimate and assimilated.
        r.show(ReportKind::Specifications, QStringLiteral("/3#"), 0, 1, options(true, true, true));
        const int row = rowOfObject(r.apendix, "7");
        ASSERT_GT(row, 0);
        EXPECT_EQ(s(r.apendix.text(row, 3)), c.count);
        EXPECT_EQ(s(r.apendix.text(row, 4)), c.unitPrice);
        EXPECT_EQ(s(r.apendix.text(row, 5)), c.estimate);
        EXPECT_EQ(s(r.apendix.text(row, 6)), core::NumberText(record.Assimilate).toStdString());
        EXPECT_EQ(s(r.apendix.text(row, 7)), core::NumberText(record.SumaRaz).toStdString());
        // The caption above the objects carries the same estimate.
        EXPECT_EQ(s(r.apendix.text(row - 1, 5)), c.estimate);
    }
}

// The reports leave out the record's policy check against the structure, and
// only that: every other field reads the same with or without it.
TEST(ObjectReading, WithoutThePolicyCheckOnlyThePolicyDiffers)
{
    Reports r(false);
    ASSERT_TRUE(report_fixtures::load(
        r.state, report_fixtures::structureMarkup(),
        QStringLiteral("<positions><dir id='1'><dir id='12'><element id='7' stop='1' sip='1'>"
                       "<name>Обект</name><politics>42</politics><functions>5</functions><count>3</count>"
                       "<total><pos><src id='1' assimilate='1'>10</src></pos></total>"
                       "<total><pos><src id='2' assimilate='2'>20</src></pos></total>"
                       "<group id='1'><pos><src id='1'>7</src></pos><raz><src id='1'>8</src></raz></group>"
                       "</element></dir></dir></positions>")));
    const xml::Node element = r.state.ElmDoc.selectSingle(QStringLiteral("//element"));
    core::clsElement checked(r.state), unchecked(r.state);
    checked.LoadFromXMLNode(element);
    unchecked.LoadFromXMLNode(element, core::ElementReading{false, nullptr});
    // The structure has no strategies: the checked policy is none.
    EXPECT_EQ(checked.Politics, 0);
    EXPECT_EQ(unchecked.Politics, 42);
    EXPECT_EQ(checked.ID, unchecked.ID);
    EXPECT_EQ(checked.StopObject, unchecked.StopObject);
    EXPECT_EQ(checked.SIP, unchecked.SIP);
    EXPECT_EQ(checked.Count, unchecked.Count);
    EXPECT_EQ(checked.Functions, unchecked.Functions);
    EXPECT_EQ(checked.Suma, 30);
    EXPECT_EQ(unchecked.Suma, 30);
    EXPECT_EQ(unchecked.Assimilate, 3);
    EXPECT_EQ(unchecked.SumaRaz, 8);
    EXPECT_EQ(unchecked.SumaPos, 7);
    EXPECT_EQ(unchecked.EBKId, 12);
}

// The amounts handed out one by one are those the record sums.
TEST(ObjectReading, AmountsHandedOutAddUpToTheRecordsSums)
{
    struct Collected final : core::ElementAmounts {
        std::int64_t estimates = 0, before = 0, costs = 0, sources = 0;
        QStringList order;
        void estimate(const xml::Node&, const core::clsAllPeriod& a) override
        {
            estimates += a.Suma;
            before += a.Assimilate;
            order << QStringLiteral("e%1").arg(a.ID);
        }
        void group(const xml::Node& g) override { order << QLatin1Char('g') + g.attr(QStringLiteral("id")); }
        void cost(const xml::Node&, const core::clsPos& a) override
        {
            costs += a.Suma;
            order << QStringLiteral("c%1").arg(a.ID);
        }
        void source(const xml::Node&, const core::clsRaz& a) override
        {
            sources += a.Suma;
            order << QStringLiteral("s%1").arg(a.ID);
        }
    };
    Reports r(false);
    ASSERT_TRUE(report_fixtures::load(
        r.state, report_fixtures::structureMarkup(),
        QStringLiteral("<positions><dir id='1'><element id='7'>"
                       "<total><pos><src id='1' assimilate='4'>100</src></pos><pos><src id='2'>x</src></pos></total>"
                       "<group id='2'><raz><src id='3'>30</src></raz><pos><src id='1'>11</src></pos></group>"
                       "<total><pos><src id='3' assimilate=''>50</src></pos></total>"
                       "<group id='1'><pos><src id='2'>zz</src><src id='4'>9</src></pos></group>"
                       "</element></dir></positions>")));
    Collected c;
    core::clsElement record(r.state);
    record.LoadFromXMLNode(r.state.ElmDoc.selectSingle(QStringLiteral("//element")), core::ElementReading{false, &c});
    EXPECT_EQ(s(c.order.join(QLatin1Char(' '))), "e1 e2 g2 s3 c1 e3 g1 c2 c4");
    EXPECT_EQ(record.Suma, 150);
    EXPECT_EQ(c.estimates, record.Suma);
    EXPECT_EQ(c.before, record.Assimilate);
    EXPECT_EQ(record.Assimilate, 4);
    EXPECT_EQ(c.costs, record.SumaPos);
    EXPECT_EQ(c.sources, record.SumaRaz);
}

} // namespace
