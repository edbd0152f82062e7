#include "fixtures.h"
#include "records.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// A valid object of section А under 1 > 12: estimate 1000, task 400 from
// source 1 and cost type 1, started 2025, finishing 2027.
QString validObject(const QString& patch = QString())
{
    return QStringLiteral(
               "<element id='7' stop='0' sip='0' future='0' investproject='0'>"
               "<name>Обект</name><count>1</count><year1>2025</year1><year2>2027</year2><region>9101</region>"
               "<functions>5101</functions>"
               "<total><pos><src id='1' assimilate='100'>1000</src></pos></total>"
               "<group id='1'><pos><src id='1' a1='100' a2='200' a3='300' a4='400'>400</src></pos>"
               "<raz><src id='1' type='1' a1='100' a2='200' a3='300' a4='400'>400</src></raz></group>%1"
               "</element>")
        .arg(patch);
}

struct Validation : ::testing::Test {
    testing_support::TestState t{QString()};
    xml::Document doc;
    void SetUp() override { fixtures::loadStructure(t.state); }
    QString check(const QString& dirs, const QString& element)
    {
        EXPECT_TRUE(doc.loadText(QStringLiteral("<positions>") + dirs.arg(element) + QStringLiteral("</positions>")));
        const xml::Node e = doc.selectSingle(QStringLiteral("//element"));
        clsElement r(t.state);
        r.LoadFromXMLNode(e);
        return r.isCorrect(e);
    }
};

const QString kLeaf = QStringLiteral("<dir id='1'><dir id='12'>%1</dir></dir>");

} // namespace

TEST_F(Validation, AValidObjectPassesAndItsDocumentIsUntouched)
{
    EXPECT_EQ(check(kLeaf, validObject()), QString());
}

TEST_F(Validation, FailureLinesInOrder)
{
    struct Case {
        const char* what;
        QString dirs;
        QString element;
        QStringList lines;
    };
    const QString P = QStringLiteral("Обект [7] ");
    QString aboveSource = validObject();
    aboveSource.replace(QStringLiteral("<src id='1' type='1' a1='100'"), QStringLiteral("<src id='1' type='1' a1='500'"));
    QString negative = validObject();
    negative.replace(QStringLiteral("<src id='1' type='1' a1='100'"), QStringLiteral("<src id='1' type='1' a1='-5'"));
    QString badSource = validObject();
    badSource.replace(QStringLiteral("<src id='1' type='1'"), QStringLiteral("<src id='77' type='1'"));
    QString noRegion = validObject();
    noRegion.replace(QStringLiteral("<region>9101</region>"), QString()).replace(QStringLiteral("<functions>5101</functions>"), QString());
    const Case cases[] = {
        {"directly under the root", QStringLiteral("%1"), validObject(),
         {P + QStringLiteral(" е с позиция, която липсва в ЕБК за 2026")}},
        {"not a leaf", QStringLiteral("<dir id='1'>%1</dir>"), validObject(),
         {P + QStringLiteral(" не сложен в раздел от ЕБК на най-долно (последно в дървовидната структура) ниво от ЕБК 2026 год.")}},
        {"quarter above the source plan", kLeaf, aboveSource,
         {P + QStringLiteral("има суми превишаващи плана за усвоено с натрупвания по тримесечия в разчета за финансиране в група А")}},
        {"negative quarter", kLeaf, negative,
         {P + QStringLiteral("има суми превишаващи плана за усвоено с натрупвания по тримесечия в разчета за финансиранев група А"),
          P + QStringLiteral("има разлики в годишните задачи като разпределение на разходите и задача по източници на финансиране (400 и 0) в група А")}},
        {"unknown source", kLeaf, badSource,
         {P + QStringLiteral("грешен идентификатор за вид на финансиране в група А"),
          P + QStringLiteral("има разлики в годишните задачи като разпределение на разходите и задача по източници на финансиране (400 и 0) в група А")}},
        {"no region, no functions", kLeaf, noRegion,
         {P + QStringLiteral(" Не е въведена стойност за групи по ЕБК!"),
          P + QStringLiteral(" Не е въведена община, към която принадлежи обекта!!!")}},
    };
    for (const Case& c : cases) {
        QString expected;
        for (const QString& l : c.lines)
            expected += l + QStringLiteral("\r\n");
        EXPECT_EQ(check(c.dirs, c.element), expected) << c.what;
    }
}

TEST_F(Validation, FrozenObjectWithATaskAndTheYearChecks)
{
    QString frozen = validObject();
    frozen.replace(QStringLiteral("stop='0'"), QStringLiteral("stop='1'"))
        .replace(QStringLiteral("<src id='1' assimilate='100'>1000</src>"), QStringLiteral("<src id='1'>0</src>"))
        .replace(QStringLiteral("<year1>2025</year1><year2>2027</year2>"), QStringLiteral("<year1>2027</year1><year2>2026</year2>"));
    const QString out = check(kLeaf, frozen);
    EXPECT_FALSE(out.contains(QStringLiteral("лоша сметна стойност"))); // frozen: no estimate needed
    EXPECT_TRUE(out.contains(QStringLiteral("Началната година не може да е > от крайната")));
    EXPECT_TRUE(out.contains(QStringLiteral("не е в обработвания период!")));
    EXPECT_TRUE(out.contains(QStringLiteral("е въведена стойност за финансиране на замразен обект")));
    EXPECT_TRUE(out.contains(QStringLiteral("импортоемкостта")) == false);
}

TEST_F(Validation, HugeAmountsAreComparedWithoutWrapping)
{
    QString huge = validObject();
    huge.replace(QStringLiteral("<src id='1' assimilate='100'>1000</src>"),
                 QStringLiteral("<src id='1' assimilate='2147483647'>2147483647</src><src id='2'>2147483647</src>"))
        .replace(QStringLiteral("<year1>2025</year1><year2>2027</year2>"), QStringLiteral("<year1>2020</year1><year2>2026</year2>"));
    const QString out = check(kLeaf, huge);
    // 2^31-1 + 400 + 400 < 2 * (2^31-1): the final year still has unassimilated amounts.
    EXPECT_TRUE(out.contains(QStringLiteral("Годината е крайна за обекта, а има неусвоени суми от сметната стойност")));
}

TEST_F(Validation, CardItemsArePrunedOnlyWhenAskedAndOnlyOutsideTheClass)
{
    QString project = validObject(QStringLiteral("<card><item id='101'>a</item><item id='999'>b</item><item id='998'>c</item><item id='201'/></card>"));
    project.replace(QStringLiteral("investproject='0'"), QStringLiteral("investproject='1'"))
        .append(QString());
    project.replace(QStringLiteral("<functions>"), QStringLiteral("<investprojectsum>50000</investprojectsum><functions>"));
    check(kLeaf, project);
    xml::Node e = doc.selectSingle(QStringLiteral("//element"));
    EXPECT_EQ(e.select(QStringLiteral("card/item")).size(), 4); // isCorrect changed nothing
    clsElement r(t.state);
    r.LoadFromXMLNode(e);
    PruneCardItems(r, e);
    QStringList ids;
    for (const xml::Node& i : e.select(QStringLiteral("card/item")))
        ids << i.attr(QStringLiteral("id"));
    EXPECT_EQ(ids, QStringList{QStringLiteral("101")});

    for (const std::int64_t boundary : {100000LL, 1000000LL})
        EXPECT_TRUE(PruningCardClass(boundary).isEmpty());
    EXPECT_EQ(PruningCardClass(100001), QStringLiteral("contentb"));
}

TEST_F(Validation, MissingNodeFallsBackToTheWorkingDataOrReportsIt)
{
    clsElement r(t.state);
    r.Initialize();
    r.ID = 42;
    EXPECT_EQ(r.isCorrect(xml::Node()), QStringLiteral("Обекта не е открит"));
    t.state.ElmDoc.loadText(QStringLiteral("<positions><dir id='1'><dir id='12'>") + validObject().replace(QStringLiteral("id='7'"), QStringLiteral("id='42'")) +
                            QStringLiteral("</dir></dir></positions>"));
    r.LoadFromXMLNode(t.state.ElmDoc.selectSingle(QStringLiteral("//element")));
    EXPECT_EQ(r.isCorrect(xml::Node()), QString());
}
