/*
 * Tests the rules that an object must meet before it is accepted. A valid object is the base; each
 * case alters a piece of its markup, loads it into a clsElement and compares the lines isCorrect
 * returns, where an empty string means valid. Since the lines are compared whole and in order, the
 * sequence of the checks is fixed as well. The remaining tests cover the pruning of card items,
 * the lookup by ID when no node is given, and the classification table against plain path
 * selection.
 */
#include "fixtures.h"
#include "records.h"
#include "test_support.h"
#include "xml_tools.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// A valid object of section А under 1 > 12: estimate 1000, task 400 from
// source 1 and cost type 1, started 2025, finishing 2027.
QString validObject(const QString& patch = QString())
{
    // The numbers are chosen so that no check fires. Quarters are cumulative and end at the task,
    // 100, 200, 300, 400. The estimate of 1000 differs from task plus assimilated, 400 + 100 =
    // 500, and the end year lies after the working year 2026. A change here shifts the meaning of
    // every case built on it. The patch lands behind the group, just before the closing tag.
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

// Loads the structure before each test, since classification, sources and cost types are all
// judged against it.
struct Validation : ::testing::Test {
    testing_support::TestState t{QString()};
    xml::Document doc;
    void SetUp() override { fixtures::loadStructure(t.state); }
    // Places the element into the directory pattern at its %1, loads the result and returns the
    // lines of isCorrect. The document stays in doc, so a test can inspect it after the call.
    QString check(const QString& dirs, const QString& element)
    {
        EXPECT_TRUE(doc.loadText(QStringLiteral("<positions>") + dirs.arg(element) + QStringLiteral("</positions>")));
        const xml::Node e = doc.selectSingle(QStringLiteral("//element"));
        clsElement r(t.state);
        r.LoadFromXMLNode(e);
        return r.isCorrect(e);
    }
};

// Dir 12 under dir 1 has no subdirectories in the fixture's structure, and an object may sit only
// at such a lowest level.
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
    // Only the row by source has a type attribute, so this pattern leaves the similar cost type
    // row alone. The first quarter, 500, now exceeds the yearly 400.
    aboveSource.replace(QStringLiteral("<src id='1' type='1' a1='100'"), QStringLiteral("<src id='1' type='1' a1='500'"));
    QString negative = validObject();
    negative.replace(QStringLiteral("<src id='1' type='1' a1='100'"), QStringLiteral("<src id='1' type='1' a1='-5'"));
    QString badSource = validObject();
    badSource.replace(QStringLiteral("<src id='1' type='1'"), QStringLiteral("<src id='77' type='1'"));
    QString noRegion = validObject();
    noRegion.replace(QStringLiteral("<region>9101</region>"), QString()).replace(QStringLiteral("<functions>5101</functions>"), QString());
    // A source row with a negative quarter or an unknown source adds nothing to its section's sum,
    // so 400 by cost type stands against 0 by source and a second line follows. A quarter that is
    // merely above the plan still counts, and gives one line only.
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
        // Each line ends with a carriage return and line feed, the last one included.
        for (const QString& l : c.lines)
            expected += l + QStringLiteral("\r\n");
        EXPECT_EQ(check(c.dirs, c.element), expected) << c.what;
    }
}

TEST_F(Validation, FrozenObjectWithATaskAndTheYearChecks)
{
    // Freezes the object, sets its estimate to zero and makes it run from 2027 to 2026, but keeps
    // the task of 400. One object thus breaks the year order, the working period and the rule
    // against financing a frozen object.
    QString frozen = validObject();
    frozen.replace(QStringLiteral("stop='0'"), QStringLiteral("stop='1'"))
        .replace(QStringLiteral("<src id='1' assimilate='100'>1000</src>"), QStringLiteral("<src id='1'>0</src>"))
        .replace(QStringLiteral("<year1>2025</year1><year2>2027</year2>"), QStringLiteral("<year1>2027</year1><year2>2026</year2>"));
    const QString out = check(kLeaf, frozen);
    EXPECT_FALSE(out.contains(QStringLiteral("лоша сметна стойност"))); // frozen: no estimate needed
    EXPECT_TRUE(out.contains(QStringLiteral("Началната година не може да е > от крайната")));
    EXPECT_TRUE(out.contains(QStringLiteral("не е в обработвания период!")));
    EXPECT_TRUE(out.contains(QStringLiteral("е въведена стойност за финансиране на замразен обект")));
    // The object has no import amount, so nothing may be said about it exceeding the task.
    EXPECT_TRUE(out.contains(QStringLiteral("импортоемкостта")) == false);
}

TEST_F(Validation, HugeAmountsAreComparedWithoutWrapping)
{
    QString huge = validObject();
    // The end year becomes 2026, the working year, because the check for unassimilated amounts
    // applies only to the final year.
    huge.replace(QStringLiteral("<src id='1' assimilate='100'>1000</src>"),
                 QStringLiteral("<src id='1' assimilate='2147483647'>2147483647</src><src id='2'>2147483647</src>"))
        .replace(QStringLiteral("<year1>2025</year1><year2>2027</year2>"), QStringLiteral("<year1>2020</year1><year2>2026</year2>"));
    // The estimate is 4294967294 and the amounts set against it come to 2147484447. In 32 bits the
    // estimate would wrap to -2 and the line would go missing.
    const QString out = check(kLeaf, huge);
    // 2^31-1 + 400 + 400 < 2 * (2^31-1): the final year still has unassimilated amounts.
    EXPECT_TRUE(out.contains(QStringLiteral("Годината е крайна за обекта, а има неусвоени суми от сметната стойност")));
}

TEST_F(Validation, CardItemsArePrunedOnlyWhenAskedAndOnlyOutsideTheClass)
{
    // Item 101 belongs to the lowest value class, 201 to the next one, and 999 and 998 to neither.
    // The adjacent unwanted items also check that removing one does not make the loop skip its
    // neighbour.
    QString project = validObject(QStringLiteral("<card><item id='101'>a</item><item id='999'>b</item><item id='998'>c</item><item id='201'/></card>"));
    project.replace(QStringLiteral("investproject='0'"), QStringLiteral("investproject='1'"))
        .append(QString());
    project.replace(QStringLiteral("<functions>"), QStringLiteral("<investprojectsum>50000</investprojectsum><functions>"));
    // Called for its effect on the document, not its result: validation must leave all four items
    // in place.
    check(kLeaf, project);
    xml::Node e = doc.selectSingle(QStringLiteral("//element"));
    EXPECT_EQ(e.select(QStringLiteral("card/item")).size(), 4); // isCorrect changed nothing
    clsElement r(t.state);
    r.LoadFromXMLNode(e);
    // Pruning relies on the record, so it has to be loaded from the node first. With an estimate
    // of 1000 and a project total of 50000 the lowest class applies and only item 101 survives.
    PruneCardItems(r, e);
    QStringList ids;
    for (const xml::Node& i : e.select(QStringLiteral("card/item")))
        ids << i.attr(QStringLiteral("id"));
    EXPECT_EQ(ids, QStringList{QStringLiteral("101")});

    // Exactly at a boundary there is no class to prune by. One unit above 100000 the next class
    // begins.
    for (const std::int64_t boundary : {100000LL, 1000000LL})
        EXPECT_TRUE(PruningCardClass(boundary).isEmpty());
    EXPECT_EQ(PruningCardClass(100001), QStringLiteral("contentb"));
}

TEST_F(Validation, MissingNodeFallsBackToTheWorkingDataOrReportsIt)
{
    clsElement r(t.state);
    r.Initialize();
    r.ID = 42;
    // With a null node the object is looked up by ID in ElmDoc. It holds no 42 yet, so a bare
    // message comes back, without the usual prefix and line end.
    EXPECT_EQ(r.isCorrect(xml::Node()), QStringLiteral("Обекта не е открит"));
    // Now ElmDoc holds a valid object 42, and the same call with a null node finds and accepts it.
    t.state.ElmDoc.loadText(QStringLiteral("<positions><dir id='1'><dir id='12'>") + validObject().replace(QStringLiteral("id='7'"), QStringLiteral("id='42'")) +
                            QStringLiteral("</dir></dir></positions>"));
    r.LoadFromXMLNode(t.state.ElmDoc.selectSingle(QStringLiteral("//element")));
    EXPECT_EQ(r.isCorrect(xml::Node()), QString());
}

namespace {

// validObject() with each (from, to) replacement made once.
QString patched(std::initializer_list<std::pair<QString, QString>> edits)
{
    QString out = validObject();
    for (const auto& [from, to] : edits) {
        // QString::replace is silent when nothing matches, and the case would then test the
        // unchanged valid object.
        EXPECT_TRUE(out.contains(from)) << from.toStdString();
        out.replace(from, to);
    }
    return out;
}

// Builds expected output in the form isCorrect uses, with prefix and line end. An empty list gives
// an empty string, the result for a valid object.
QString lines(const QStringList& texts)
{
    QString out;
    for (const QString& l : texts)
        out += QStringLiteral("Обект [7] ") + l + QStringLiteral("\r\n");
    return out;
}

// Must match the text in validObject exactly, as patched searches for it. The same holds for the
// cost type row below.
const QString kEstimate = QStringLiteral("<src id='1' assimilate='100'>1000</src>");
const QString kCostType = QStringLiteral("<pos><src id='1' a1='100' a2='200' a3='300' a4='400'>400</src></pos>");

} // namespace

TEST_F(Validation, EachCheckAloneGivesItsLine)
{
    struct Case {
        const char* what;
        QString element;
        QStringList lines;
    };
    // Each patch goes just past one limit. An estimate of 500 equals task 400 plus assimilated 100
    // while the end year is still 2027. With a start in 2026 there is no earlier year for the
    // assimilated 100. A quarter of 401 and an import of 401 each exceed 400 by one. A quantity of
    // 4294967296, 2^32, reads as 0. An unknown cost type also empties its sum, hence the second
    // line with 0 and 400. A project total of 999 is below the estimate of 1000, but 1000 passes.
    const Case cases[] = {
        {"2: no estimate", patched({{kEstimate, QStringLiteral("<src id='1' assimilate='100'>0</src>")}}),
         {QStringLiteral("лоша сметна стойност на обекта!")}},
        {"3: assimilated before a start in the working year",
         patched({{QStringLiteral("<year1>2025</year1>"), QStringLiteral("<year1>2026</year1>")}}),
         {QStringLiteral("има  превишена стойност за усвоена сума в предходни години!")}},
        {"4: estimate = task + assimilated, finishing later",
         patched({{kEstimate, QStringLiteral("<src id='1' assimilate='100'>500</src>")}}),
         {QStringLiteral("Сметната стойност на обекта е равна на годишната задача плюс усвоеното до момента, а "
                         "годината на завършване е по-голяма от текущата!")}},
        {"5b: unknown cost type",
         patched({{kCostType, QStringLiteral("<pos><src id='9' a1='100' a2='200' a3='300' a4='400'>400</src></pos>")}}),
         {QStringLiteral("грешен идентификатор за вид разход в група А"),
          QStringLiteral("има разлики в годишните задачи като разпределение на разходите и задача по източници на "
                         "финансиране (0 и 400) в група А")}},
        {"5b: cost type above its plan",
         patched({{kCostType, QStringLiteral("<pos><src id='1' a1='100' a2='200' a3='300' a4='401'>400</src></pos>")}}),
         {QStringLiteral("има суми превишаващи плана за усвоено с натрупвания по тримесечия в поименния списък с "
                         "разпределение на разходите в група А")}},
        {"6: import above the task",
         patched({{QStringLiteral("<count>1</count>"), QStringLiteral("<count>1</count><importsuma>401</importsuma>")}}),
         {QStringLiteral("импортоемкостта надвишава годишната задача!")}},
        {"7: no quantity", patched({{QStringLiteral("<count>1</count>"), QStringLiteral("<count>0</count>")}}),
         {QStringLiteral("лоша стойност за количество!")}},
        {"7: a quantity beyond 32 bits",
         patched({{QStringLiteral("<count>1</count>"), QStringLiteral("<count>4294967296</count>")}}),
         {QStringLiteral("лоша стойност за количество!")}},
        {"11: no task at all",
         patched({{kCostType, QStringLiteral("<pos><src id='1'>0</src></pos>")},
                  {QStringLiteral("<raz><src id='1' type='1' a1='100' a2='200' a3='300' a4='400'>400</src></raz>"),
                   QStringLiteral("<raz><src id='1' type='1'>0</src></raz>")}}),
         {QStringLiteral("Лошо зададена сума годишна задача (0)")}},
        {"13: project total below the estimate",
         patched({{QStringLiteral("investproject='0'"), QStringLiteral("investproject='1'")},
                  {QStringLiteral("<functions>"), QStringLiteral("<investprojectsum>999</investprojectsum><functions>")}}),
         {QStringLiteral(" Общата сметната стойност на инвестиционния проект е по-малка от сметната стойност на обекта.")}},
        {"13: project total equal to the estimate passes",
         patched({{QStringLiteral("investproject='0'"), QStringLiteral("investproject='1'")},
                  {QStringLiteral("<functions>"), QStringLiteral("<investprojectsum>1000</investprojectsum><functions>")}}),
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check(kLeaf, c.element), lines(c.lines)) << c.what;
}

TEST_F(Validation, TheFinalYearCheckUsesTheA4OfTheLastCostTypeRead)
{
    // Estimate E, assimilated 100; section А: task 400 with a4 = a; section
    // Б: task 100 with a4 = b. The check compares 100 + 500 + (the last a4
    // read, b) with E; the first section's a4 must not count.
    struct Case {
        const char* what;
        int estimate, a, b, year2;
        bool fails;
    };
    // The third row compares 100 + 500 + 100 = 700 with 701, the smallest shortfall. The fourth
    // repeats the amounts of the first with a later end year, where the check does not apply.
    const Case cases[] = {
        {"short by the last a4 only", 1000, 400, 0, 2026, true},     // 600 < 1000; with a it would be 1000
        {"the last a4 fills it", 700, 0, 100, 2026, false},          // 700 = 700; with a it would be 600 < 700
        {"one below", 701, 0, 100, 2026, true},
        {"not the final year", 1000, 400, 0, 2027, false},
    };
    for (const Case& c : cases) {
        // The arguments fill the lowest marker left each time: year, estimate, a, b. %3 and %4
        // each occur twice, so the rows by cost type and by source stay equal in both sections and
        // no other check adds a line.
        const QString element = QStringLiteral(
            "<element id='7' stop='0' sip='0' future='0' investproject='0'>"
            "<name>Обект</name><count>1</count><year1>2025</year1><year2>%1</year2><region>9101</region>"
            "<functions>5101</functions>"
            "<total><pos><src id='1' assimilate='100'>%2</src></pos></total>"
            "<group id='1'><pos><src id='1' a4='%3'>400</src></pos><raz><src id='1' type='1' a4='%3'>400</src></raz></group>"
            "<group id='2'><pos><src id='2' a4='%4'>100</src></pos><raz><src id='2' a4='%4'>100</src></raz></group>"
            "</element>")
                                    .arg(c.year2)
                                    .arg(c.estimate)
                                    .arg(c.a)
                                    .arg(c.b);
        EXPECT_EQ(check(kLeaf, element),
                  lines(c.fails ? QStringList{QStringLiteral("Годината е крайна за обекта, а има неусвоени суми от сметната стойност")}
                                : QStringList()))
            << c.what;
    }
}

// The classification check looks each object's chain of directories up in
// a table taken once from the structure; it must select what the object's
// own path selects there: the first match in document order (also through
// a directory listed twice, or a second classification element), nothing
// through a directory without id, the empty id only where the structure
// has one, and ids of any text.
TEST_F(Validation, TheClassificationTableSelectsWhatTheObjectsPathSelects)
{
    // Duplicates make the order matter. 1/11 selects the childless 11 of the first dir 1, so it
    // counts as a lowest level, while 1/11/111 is reachable only through the second directories
    // element. 1/12 is found in the second dir 1 and is refused because it has a child.
    ASSERT_TRUE(t.state.StrDoc.loadText(QStringLiteral(
        "<nomenclatures version='1'><raz><src id='1'/></raz><pos><src id='1'/></pos>"
        "<directories>"
        "<dir id='1'><dir id='11'/></dir>"
        "<dir id='1'><dir id='12'><dir id='121'/></dir></dir>"
        "<dir><dir id='13'/></dir>"
        "<dir id=\"a'b&quot;c\"><dir id='x'/></dir>"
        "<grp id='g'><dir id='1'/></grp>"
        "<dir id=''><dir id='e'/></dir>"
        "<dir id='a/positions/b'><dir id='y'/></dir>"
        "</directories>"
        "<directories><dir id='2'><dir id='21'/></dir><dir id='1'><dir id='11'><dir id='111'/></dir></dir></directories>"
        "</nomenclatures>")));
    CacheStructureLists(t.state);
    // Each chain becomes nested directories around one object. The empty chain puts the object
    // directly under the root, and "/e" begins with a directory whose id is empty. "a/positions/b"
    // turns into three directories, so it must not meet the single directory that has this whole
    // text as its id.
    const QStringList chains = {
        "",       "1",   "1/11", "1/12",  "1/12/121", "13",  "1/11/111", "2",       "2/21",
        "a'b\"c/x", "-/13", "/e",  "e",   "a/positions/b", "a/positions/b/y", "999", "1/999",
    };
    QString data = QStringLiteral("<positions>");
    int id = 0;
    for (const QString& chain : chains) {
        QString open, close;
        // Splitting an empty string yields one empty step, which would wrap the object in a
        // directory with an empty id, so the empty chain is handled apart. In the ids the
        // apostrophe needs its own replacement: toHtmlEscaped leaves it alone, and the attribute
        // is in single quotes.
        for (const QString& step : chain.isEmpty() ? QStringList() : chain.split(QLatin1Char('/'))) {
            // "-" stands for a directory without id.
            open += step == QLatin1String("-") ? QStringLiteral("<dir>")
                                              : QStringLiteral("<dir id='%1'>").arg(step.toHtmlEscaped().replace('\'', "&apos;"));
            close += QStringLiteral("</dir>");
        }
        data += open + validObject().replace(QStringLiteral("id='7'"), QStringLiteral("id='%1'").arg(++id)) + close;
    }
    data += QStringLiteral("<grp id='g'><dir id='1'>") + validObject() + QStringLiteral("</dir></grp>");
    // 1/11 exists in the structure, but a future object's path starts at /future and maps to
    // nothing there, so the missing line is expected. The object under grp is the other one
    // outside the list of chains.
    data += QStringLiteral("<future><dir id='1'><dir id='11'>") + validObject() + QStringLiteral("</dir></dir></future>");
    data += QStringLiteral("</positions>");
    ASSERT_TRUE(doc.loadText(data));

    const QString missing = QStringLiteral(" е с позиция, която липсва в ЕБК за 2026");
    const QString branch = QStringLiteral(" не сложен в раздел от ЕБК на най-долно");
    // Built once, after the structure was replaced, and shared by all objects below.
    const StructureLookups lookups(t.state);
    int checked = 0;
    for (const xml::Node& e : doc.select(QStringLiteral("//element"))) {
        // What the path selects in the structure.
        QString path = GetNodePath(e);
        // Objects directly under the root or under future have no "/positions/" in their path.
        // They have no counterpart in the structure, so the path is not evaluated there.
        const bool mapped = path.contains(QStringLiteral("/positions/"));
        path.replace(QStringLiteral("/positions/"), QStringLiteral("/nomenclatures/directories/"));
        const xml::Node dir = mapped ? t.state.StrDoc.selectSingle(path) : xml::Node();
        clsElement r(t.state);
        r.LoadFromXMLNode(e);
        // Both overloads must agree with the path: the one that gets no table and the one using
        // the shared table.
        for (const QString& lines : {r.isCorrect(e), r.isCorrect(e, lookups)}) {
            EXPECT_EQ(lines.contains(missing), dir.isNull()) << GetNodePath(e).toStdString();
            // The second line is due when the directory exists but still has subdirectories; a
            // missing directory gives only the first.
            EXPECT_EQ(lines.contains(branch), !dir.isNull() && !dir.firstChildElement(QStringLiteral("dir")).isNull())
                << GetNodePath(e).toStdString();
        }
        ++checked;
    }
    // The 17 chains plus the objects under grp and future make 19. This fails if the selection
    // finds fewer objects and the loop leaves some unchecked.
    EXPECT_EQ(checked, chains.size() + 2);
}
