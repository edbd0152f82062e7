// The wizard's rules, each message in the order the checks run.

#include "step_validation.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <clocale>

using namespace object_editor;

namespace {

// The working year for all checks below. Some expected messages contain 2014 as text, so changing
// this value means changing those too.
const int kYear = 2014;

struct Step2Case {
    const char* label;
    Step2Fields fields;
    QStringList expected;
};

// Fields that pass every check of step 2 for the working year: the period 2014 to 2014 contains
// it, and a function is chosen. Each case starts from here, so an unexpected message can be traced
// to the one thing the case changed.
Step2Fields Valid2()
{
    Step2Fields f;
    f.name = QStringLiteral("Път");
    f.count = QStringLiteral("1");
    f.year1 = QStringLiteral("2014");
    f.year2 = QStringLiteral("2014");
    f.functionsTag = QStringLiteral("5101");
    return f;
}

// Applies the change to a fresh copy of the valid fields, so cases can't influence one another.
Step2Fields With(std::function<void(Step2Fields&)> change)
{
    Step2Fields f = Valid2();
    change(f);
    return f;
}

const QString kName = QStringLiteral("Стъпка 2: Не сте въвели име на обект/проект");
const QString kCount = QStringLiteral("Стъпка 2: Грешна стойност за количество. Въведете цифрова (целочислена) стойност!");
const QString kYear1 = QStringLiteral("Стъпка 2: Грешна стойност за начална година");
const QString kYear1Low = QStringLiteral("Стъпка 2: Началната година трябва да е > 1900");
const QString kYear2 = QStringLiteral("Стъпка 2: Грешна стойност за крайна година");
const QString kYear2Low = QStringLiteral("Стъпка 2: Крайната година трябва да е >= на работния период 2014");
// This check depends on earlier ones: it compares two years that must already have been accepted.
const QString kOrder = QStringLiteral("Стъпка 2: Началната година не може да е > от крайната");
const QString kPeriod =
    QStringLiteral("Стъпка 2: Периодът за изграждане на обекта/проекта не е в текущата обработвана година 2014");
const QString kNotFuture = QStringLiteral(
    "Стъпка 2: Периодът за изграждане на обекта не е предстоящ. Обектът не може да бъде посочен като предстоящ!");
const QString kFunction = QStringLiteral("Стъпка 2: Полето 'Функции и групи по ЕБК' е задължително!");

} // namespace

// The first argument says whether something is selected, the second whether it has further levels
// below it. Nothing selected and a selection that isn't a leaf give the same message.
TEST(Step1, OnlyALeafPasses)
{
    const QStringList fail{QStringLiteral("Стъпка 1: Не е избран раздел от последно ниво за обект/проект")};
    EXPECT_EQ(CheckStep1(false, false), fail);
    EXPECT_EQ(CheckStep1(true, true), fail);
    EXPECT_TRUE(CheckStep1(true, false).isEmpty());
}

// Failures are collected rather than ending at the first one, so a case can expect several
// messages. A name of blanks counts as empty, and both "0" and an empty tag count as no function.
// The quantity must be written as plain digits within 32 bits: a decimal comma, an exponent and a
// minus sign are all refused with the same message.
TEST(Step2, MessagesInOrder)
{
    // Format comes before range: 201 lacks a digit and gets the format message, while 1899 is well
    // formed and fails on its value. For 2012 to 2013 the end lies before 2014 and the period
    // misses it, hence two messages. The years 2016 to 2015 pass as a future period, since the
    // start is after 2014, and so reach the order check. With the name cleared as well, that check
    // doesn't run and the name message stands alone.
    const Step2Case cases[] = {
        {"valid", Valid2(), {}},
        {"empty name and no function", With([](auto& f) { f.name = QStringLiteral("  "); f.functionsTag = QStringLiteral("0"); }),
         {kName, kFunction}},
        {"empty function tag", With([](auto& f) { f.functionsTag.clear(); }), {kFunction}},
        {"quantity letters", With([](auto& f) { f.count = QStringLiteral("abc"); }), {kCount}},
        {"quantity fraction", With([](auto& f) { f.count = QStringLiteral("1,5"); }), {kCount}},
        {"quantity exponent", With([](auto& f) { f.count = QStringLiteral("1e5"); }), {kCount}},
        {"quantity negative", With([](auto& f) { f.count = QStringLiteral("-1"); }), {kCount}},
        {"quantity beyond 32 bits", With([](auto& f) { f.count = QStringLiteral("99999999999"); }), {kCount}},
        {"start 1900 passes", With([](auto& f) { f.year1 = QStringLiteral("1900"); }), {}},
        {"start 1899", With([](auto& f) { f.year1 = QStringLiteral("1899"); }), {kYear1Low}},
        {"start three digits", With([](auto& f) { f.year1 = QStringLiteral("201"); }), {kYear1}},
        {"start not a number", With([](auto& f) { f.year1 = QStringLiteral("20a4"); }), {kYear1}},
        // The end year counts 0 against the working year, so the period
        // message follows its format message.
        {"end not a number", With([](auto& f) { f.year2 = QStringLiteral("x"); }), {kYear2, kPeriod}},
        {"2012..2013 gives 6 and 8", With([](auto& f) { f.year1 = QStringLiteral("2012"); f.year2 = QStringLiteral("2013"); }),
         {kYear2Low, kPeriod}},
        {"2015..2016 not future", With([](auto& f) { f.year1 = QStringLiteral("2015"); f.year2 = QStringLiteral("2016"); }),
         {kPeriod}},
        {"2015..2016 future passes",
         With([](auto& f) { f.year1 = QStringLiteral("2015"); f.year2 = QStringLiteral("2016"); f.future = true; }), {}},
        {"future starting this year",
         With([](auto& f) { f.year1 = QStringLiteral("2014"); f.year2 = QStringLiteral("2016"); f.future = true; }),
         {kNotFuture}},
        {"2016..2015 future: order",
         With([](auto& f) { f.year1 = QStringLiteral("2016"); f.year2 = QStringLiteral("2015"); f.future = true; }),
         {kOrder}},
        // The order check runs only when the first six passed.
        {"order skipped after a name failure",
         With([](auto& f) { f.name.clear(); f.year1 = QStringLiteral("2016"); f.year2 = QStringLiteral("2015"); f.future = true; }),
         {kName}},
    };
    // Whole lists are compared, so a missing message, an extra one or a different order fails the
    // case. The label names it.
    for (const Step2Case& c : cases)
        EXPECT_EQ(CheckStep2(c.fields, kYear), c.expected) << c.label;
}

// The result is a single text and not a list as with the step checks. It is empty when there is
// nothing to report.
TEST(Step2, RegionCheckOnlyWithoutMunicipality)
{
    EXPECT_EQ(RegionCheck(QString()), QStringLiteral("Стъпка 2: не е въведена община, към която принадлежи обекта!"));
    EXPECT_TRUE(RegionCheck(QStringLiteral("9101")).isEmpty());
}

namespace {

// An element with estimates, assimilated amounts and sections as given.
struct ElementFixture {
    // Holds the parsed element that CheckStep3 reads its amounts from. The investproject attribute
    // is 0 here, so a test about investment projects has to set it to 1 itself.
    xml::Document doc;
    explicit ElementFixture(const QString& body)
    {
        EXPECT_TRUE(doc.loadText(QStringLiteral("<element id='1' investproject='0'>") + body +
                                 QStringLiteral("</element>")));
    }
    xml::Node element() const { return doc.root(); }
};

// Estimate 1000 СМР, annual task 1000 in section А with matching sources.
const char* const kBalanced =
    "<total><pos><src id='1' assimilate='0'>1000</src></pos></total>"
    "<group id='1'><pos><src id='1'>1000</src></pos><raz><src id='1' type='1'>1000</src></raz></group>";

// The index into sectionTicked is the section's group id: 1 for А, 2 for Б, 3 for В. Slot 0 stays
// false throughout. With both years at 2014 the working year is the first and the last one at
// once, so the rules for the start year and for the final year both apply unless a case changes
// the years.
Step3Fields Fields3(std::array<bool, 5> ticked = {false, true, false, false, false})
{
    Step3Fields f;
    f.importSuma = QStringLiteral("0");
    f.investSum = QStringLiteral("0");
    f.year1 = QStringLiteral("2014");
    f.year2 = QStringLiteral("2014");
    f.sectionTicked = ticked;
    return f;
}

const QString kS3 = QStringLiteral("Стъпка 3: ");

} // namespace

// The amounts satisfy each rule exactly. The remainder is 1000 - 0 - 1000 = 0, as the final year
// demands, and nothing is assimilated, as the start year demands. The sources add up to the same
// 1000 as the split of section А, the one that is ticked.
TEST(Step3, BalancedObjectPasses)
{
    ElementFixture e(QString::fromUtf8(kBalanced));
    EXPECT_TRUE(CheckStep3(Fields3(), e.element(), kYear).isEmpty());
}

// Each case takes the default fields, changes a few and supplies its own amounts. Several rules
// look at the same numbers, so the cases choose years and ticks that keep the other rules quiet.
TEST(Step3, MessagesInOrder)
{
    struct Case {
        const char* label;
        const char* body;
        std::function<void(Step3Fields&)> change;
        QStringList expected;
    };
    // There are two texts for the import amount. This one is for a whole number outside the range
    // from 0 to the annual task, such as 1001 against 1000, or -1. The shorter one below is for
    // input that isn't a whole 32-bit number at all, such as 1e3 or 10,5.
    const QString importLong = kS3 + QStringLiteral("Грешна стойност за импортоемкост. Въведете цифрова (целочислена) "
                                                    "стойност >= 0 и по малка от сумите на годишните задачи!");
    const QString importShort =
        kS3 + QStringLiteral("Грешна стойност за импортоемкост. Въведете цифрова (целочислена) стойност >= 0!");
    // Expected when estimate = annual task + assimilated, here 1000 = 1000 + 0, while the end year
    // is 2015. In the final year the same equality is just what is required.
    const QString equalsTask = kS3 + QStringLiteral("Сметната стойност на обекта е равна на годишната задача плюс "
                                                    "усвоеното до момента, а годината на завършване е по-голяма от "
                                                    "текущата!");
    const QString badEstimate = kS3 + QStringLiteral("Лоша сметна стойност на обекта");
    // In its case 1000 is estimated and 2000 assimilated. The start is moved to 2013 so that the
    // rule for the start year stays out of it. No section is ticked, so the missing task is
    // reported without a section message.
    const QString belowAssim = kS3 + QStringLiteral("Сметната стойност на обекта не може да е по-малка от усвоеното в "
                                                    "предходни години");
    const QString noTask = kS3 + QStringLiteral("Не сте въвели годишна задача за обекта");
    // Used when the work goes on after the working year: 1000 - 1500 leaves -500 with the end in
    // 2016. In the final year a negative remainder gets the final-year message instead, as the
    // case with 2000 assimilated shows.
    const QString negative = kS3 + QStringLiteral("Не може да има отрицателни годишни или остатъчни суми. Проверете "
                                                  "сметни стойности, усвоено предходни години и разпределението по "
                                                  "разделите на обекта");
    // One cost type with something left is enough. In its case the first one comes to 0, but the
    // 100 estimated for the second isn't assigned to any section.
    const QString finalYear =
        kS3 + QStringLiteral("Годината е крайна за обекта - остатъците по разпределенията трябва да с 0лв. Променете "
                             "общата сметната стойност на обекта, крайната година или годишното разпределение в "
                             "групите А/Б/В или Г, в които обекта попада.");
    // Its case has 1200 - 200 - 1000 = 0, so the final-year rule is satisfied and the assimilated
    // 200 is the sole objection.
    const QString startYear =
        kS3 + QStringLiteral("Годината е начална за обекта и не може да има усвоено от предходни години");
    const QString investLow = kS3 + QStringLiteral("Общата сметна стойност за инвестиционния проект е по-малка от "
                                                   "сметната стойност на обекта!");
    // The format of this field is checked for ordinary objects too: an empty text is refused
    // although investproject is 0. The comparison with the estimate is what ordinary objects skip,
    // so 999 against 1000 passes for them.
    const QString investBad = kS3 + QStringLiteral("Грешна стойност за сметна стойност на инвестиционен проект. "
                                                   "Въведете цифрова (целочислена) стойност >= 0!");
    // Builds the message for one section. The comparison doesn't depend on the tick: in its case
    // no box is ticked, yet the stored split of 1000 and the sources of 900 are still compared.
    const auto mismatch = [](const char* letter) {
        return kS3 + QStringLiteral("Сумите за годишната задача по източници на финансиране и разпределение на "
                                    "разходите не съвпадат за раздел ") +
               QString::fromUtf8(letter);
    };
    // A ticked section with a split that sums to 0 and one without a split get different texts, in
    // section order. In that case В carries the whole 1000, so the object as a whole has a task
    // and a remainder of 0. A future object needs neither a task nor matching sources. A frozen
    // one passes without a task even though 1000 remains in its final year.
    const Case cases[] = {
        {"import 500 within a task of 1000 passes", kBalanced, [](auto& f) { f.importSuma = QStringLiteral("500"); }, {}},
        {"import equal to the task passes", kBalanced, [](auto& f) { f.importSuma = QStringLiteral("1000"); }, {}},
        {"import over the task", kBalanced, [](auto& f) { f.importSuma = QStringLiteral("1001"); }, {importLong}},
        {"import negative", kBalanced, [](auto& f) { f.importSuma = QStringLiteral("-1"); }, {importLong}},
        {"import exponent", kBalanced, [](auto& f) { f.importSuma = QStringLiteral("1e3"); }, {importShort}},
        {"import fraction", kBalanced, [](auto& f) { f.importSuma = QStringLiteral("10,5"); }, {importShort}},
        {"import beyond 32 bits", kBalanced, [](auto& f) { f.importSuma = QStringLiteral("99999999999"); }, {importShort}},
        {"task equals estimate, ends later", kBalanced, [](auto& f) { f.year2 = QStringLiteral("2015"); }, {equalsTask}},
        {"no estimate, no task",
         "<group id='1'><pos/></group>", [](auto&) {},
         {badEstimate, noTask,
          kS3 + QStringLiteral("Маркирали сте, че обекта поапда в раздел А, но не сте въвели коректно годишната задача "
                               "по него")}},
        {"estimate below assimilated",
         "<total><pos><src id='1' assimilate='2000'>1000</src></pos></total>",
         [](auto& f) { f.year1 = QStringLiteral("2013"); f.sectionTicked = {}; },
         {belowAssim, noTask, finalYear}},
        {"negative remainder in a later end year",
         "<total><pos><src id='1' assimilate='0'>1000</src></pos></total>"
         "<group id='1'><pos><src id='1'>1500</src></pos><raz><src id='1' type='1'>1500</src></raz></group>",
         [](auto& f) { f.year2 = QStringLiteral("2016"); },
         {negative}},
        {"final year with a remainder of МиС",
         "<total><pos><src id='1' assimilate='0'>1000</src><src id='2' assimilate='0'>100</src></pos></total>"
         "<group id='1'><pos><src id='1'>1000</src></pos><raz><src id='1' type='1'>1000</src></raz></group>",
         [](auto&) {}, {finalYear}},
        {"start year with something assimilated",
         "<total><pos><src id='1' assimilate='200'>1200</src></pos></total>"
         "<group id='1'><pos><src id='1'>1000</src></pos><raz><src id='1' type='1'>1000</src></raz></group>",
         [](auto&) {}, {startYear}},
        {"А sums to 0 and Б without split: two messages in section order",
         "<total><pos><src id='1' assimilate='0'>1000</src></pos></total>"
         "<group id='1'><pos><src id='1'>0</src></pos></group><group id='2'/>"
         "<group id='3'><pos><src id='1'>1000</src></pos><raz><src id='1' type='1'>1000</src></raz></group>",
         [](auto& f) { f.sectionTicked = {false, true, true, true, false}; },
         {kS3 + QStringLiteral("Маркирали сте, че обекта влиза в раздел А, но не сте въвели котектно годишната задача по "
                               "него"),
          kS3 + QStringLiteral("Маркирали сте, че обекта поапда в раздел Б, но не сте въвели коректно годишната задача "
                               "по него")}},
        {"an ordinary object ignores the project total",
         kBalanced, [](auto& f) { f.investSum = QStringLiteral("999"); }, {}},
        {"investment sum not a number", kBalanced, [](auto& f) { f.investSum = QString(); }, {investBad}},
        {"section split 1000, sources 900 (box not ticked)",
         "<total><pos><src id='1' assimilate='0'>1000</src></pos></total>"
         "<group id='1'><pos><src id='1'>1000</src></pos><raz><src id='1' type='1'>900</src></raz></group>",
         [](auto& f) { f.sectionTicked = {}; }, {mismatch("А")}},
        {"future object: no sources check, no task check",
         "<total><pos><src id='1' assimilate='0'>1000</src></pos></total>"
         "<group id='2'><pos><src id='1'>5</src></pos></group>",
         [](auto& f) { f.future = true; f.sectionTicked = {}; f.year2 = QStringLiteral("2017"); }, {}},
        {"frozen object: no task needed", "<total><pos><src id='1' assimilate='0'>1000</src></pos></total>",
         [](auto& f) { f.stop = true; f.sectionTicked = {}; }, {}},
    };
    for (const Case& c : cases) {
        ElementFixture e(QString::fromUtf8(c.body));
        // Fields and element are built anew for each case, because the change works on the fields
        // in place.
        Step3Fields f = Fields3();
        c.change(f);
        EXPECT_EQ(CheckStep3(f, e.element(), kYear), c.expected) << c.label;
    }
}

TEST(Step3, InvestmentProjectBelowEstimate)
{
    ElementFixture e(QString::fromUtf8(kBalanced));
    // Marks the element as part of an investment project, which turns on the comparison with the
    // project's total. A total of 999 is below the estimate of 1000 and fails, while an equal
    // total passes.
    e.element().setAttr(QStringLiteral("investproject"), QStringLiteral("1"));
    Step3Fields f = Fields3();
    f.investSum = QStringLiteral("999");
    EXPECT_EQ(CheckStep3(f, e.element(), kYear),
              QStringList{QStringLiteral("Стъпка 3: Общата сметна стойност за инвестиционния проект е по-малка от "
                                         "сметната стойност на обекта!")});
    f.investSum = QStringLiteral("1000");
    EXPECT_TRUE(CheckStep3(f, e.element(), kYear).isEmpty());
}

// Four times 999999999 is 3999999996, well above the 2147483647 of a signed 32-bit integer, so the
// sums need 64 bits. Row 5 is the total over cost types 1 to 4. Nothing is assimilated or split,
// so the remainder equals the estimate.
TEST(Step3, SumsDoNotWrap)
{
    ElementFixture e(QStringLiteral("<total><pos><src id='1'>999999999</src><src id='2'>999999999</src>"
                                    "<src id='3'>999999999</src><src id='4'>999999999</src></pos></total>"));
    const AmountRows rows = SumFieldsAll(e.element());
    EXPECT_EQ(rows.estimate[5], 3999999996LL);
    EXPECT_EQ(rows.remainder[5], 3999999996LL);
}

// A negative estimate is shown as 0, but the remainder is calculated from what is stored: -50 -
// 300 - 120 = -470. Starting from the shown 0 would give -420 and hide part of the error.
TEST(Step3, RowsKeepTheRemainderSign)
{
    ElementFixture e(QStringLiteral("<total><pos><src id='1' assimilate='300'>-50</src></pos></total>"
                                    "<group id='1'><pos><src id='1'>100</src></pos></group>"
                                    "<group id='2'><pos><src id='1'>20</src></pos></group>"));
    const AmountRows rows = SumFieldsAll(e.element());
    EXPECT_EQ(rows.estimate[1], 0);       // shown as 0
    EXPECT_EQ(rows.assimilated[1], 300);
    EXPECT_EQ(rows.annual[1], 120);       // both sections
    EXPECT_EQ(rows.remainder[1], -470);   // from the stored values
}

TEST(Collected, EveryMessageAfterALineBreak)
{
    // The first message also gets a line break in front, so the text can follow a heading
    // directly. With no messages there isn't even a break.
    EXPECT_EQ(CollectedText({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("\na\nb"));
    EXPECT_TRUE(CollectedText({}).isEmpty());
}

// The Bulgarian run must really run under that locale (decimal comma):
// a locale that is not installed would fall back to "C" silently.
TEST(Locale, TakenFromTheEnvironment)
{
    const QByteArray wanted = qgetenv("LC_ALL");
    if (wanted.isEmpty())
        GTEST_SKIP() << "no LC_ALL given";
    // A null second argument asks for the current locale without changing it. The answer reflects
    // what main() set from the environment.
    const char* current = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(current, nullptr);
    // The names must be identical, so LC_ALL has to be given in the spelling that setlocale
    // reports.
    EXPECT_EQ(QByteArray(current), wanted);
}
