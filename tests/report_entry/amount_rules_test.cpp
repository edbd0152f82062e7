// The rules of typed amounts, the carry-forward and the sum check of
// "Запис", without any widget.

#include "amount_rules.h"

#include <gtest/gtest.h>

using namespace report_entry;
using core::AmountError;

namespace {

// One typed text with the outcome ReadTypedAmount must give for it.
struct TypedCase {
    const char* text;
    AmountError error;
    // Stays 0 for each refused text, so no partly read number such as the 12 of "12.5" gets
    // through.
    std::int32_t value;
    // The text the box is to show. Empty means that it is not compared, as for the ten digits of
    // 2147483647.
    const char* shown;
};

// The limits are tested from both sides: 2147483647 passes and 2147483648 is out of range.
// 4294967296 would wrap to 0 in 32 bits, and the number of twenty nines does not fit 64 bits
// either. Leading zeros stay in the text, so "000000042" has the value 42 but is shown as typed.
const TypedCase kTypedCases[] = {
    {"500", AmountError::None, 500, "500"},
    {" 42 ", AmountError::None, 42, "42"},
    {"0", AmountError::None, 0, "0"},
    {"000000042", AmountError::None, 42, "000000042"},
    {"999999999", AmountError::None, 999999999, "999999999"},
    {"2147483647", AmountError::None, 2147483647, ""},
    {"", AmountError::Empty, 0, ""},
    {"   ", AmountError::Empty, 0, ""},
    {"abc", AmountError::NotWhole, 0, ""},
    {"12.5", AmountError::NotWhole, 0, ""},
    {"12,5", AmountError::NotWhole, 0, ""},
    {"1e3", AmountError::NotWhole, 0, ""},
    {"9e99", AmountError::NotWhole, 0, ""},
    {"&H10", AmountError::NotWhole, 0, ""},
    {"0x10", AmountError::NotWhole, 0, ""},
    {"1 000", AmountError::NotWhole, 0, ""},
    {"1\u00a0000", AmountError::NotWhole, 0, ""},
    {"лв100", AmountError::NotWhole, 0, ""},
    {"+5", AmountError::NotWhole, 0, ""},
    {"-", AmountError::NotWhole, 0, ""},
    {"-5", AmountError::Negative, 0, ""},
    {"2147483648", AmountError::OutOfRange, 0, ""},
    {"4294967296", AmountError::OutOfRange, 0, ""},
    {"99999999999999999999", AmountError::OutOfRange, 0, ""},
};

class TypedAmountTest : public ::testing::TestWithParam<TypedCase> {};

// GoogleTest finds this by the namespace of its argument, so it has to stay beside TypedCase;
// without it a failure would print raw bytes.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

} // namespace

TEST_P(TypedAmountTest, AcceptsOnlyWholeAmountsWithin32Bits)
{
    const TypedCase& c = GetParam();
    // The cases hold Cyrillic letters and a no-break space, so the bytes must be read as UTF-8.
    const TypedAmount typed = ReadTypedAmount(QString::fromUtf8(c.text));
    EXPECT_EQ(typed.error, c.error) << c.text;
    EXPECT_EQ(typed.value, c.value) << c.text;
    if (c.error == AmountError::None && *c.shown) {
        EXPECT_EQ(typed.text, QString::fromUtf8(c.shown));
    }
    // Success and an empty message go together, so the message alone tells whether a text was
    // refused.
    if (c.error == AmountError::None)
        EXPECT_TRUE(AmountMessage(typed.error).isEmpty());
    else
        EXPECT_FALSE(AmountMessage(typed.error).isEmpty()) << c.text;
}

// TEST_P only defines the test; the cases run because of this line.
INSTANTIATE_TEST_SUITE_P(Table, TypedAmountTest, ::testing::ValuesIn(kTypedCases));

TEST(AmountMessages, RefusedTextsUseTheFieldsMessageAndNegativesTheirOwn)
{
    const QString numeric = QStringLiteral("Полето изисква цифрова (целочислена) стойност");
    EXPECT_EQ(AmountMessage(AmountError::Empty), numeric);
    EXPECT_EQ(AmountMessage(AmountError::NotWhole), numeric);
    EXPECT_EQ(AmountMessage(AmountError::OutOfRange), numeric);
    EXPECT_NE(AmountMessage(AmountError::Negative), numeric);
}

// Nine digits give at most 999999999, so an amount that fits the box also fits 32 bits.
TEST(BoxLength, KeepsTheFirstNineCharacters)
{
    EXPECT_EQ(CutToBoxLength(QStringLiteral("1234567890")), QStringLiteral("123456789"));
    EXPECT_EQ(CutToBoxLength(QStringLiteral("42")), QStringLiteral("42"));
}

namespace {
struct CarryCase {
    int quarter;
    Quarters expected;
};
class CarryForwardTest : public ::testing::TestWithParam<CarryCase> {};
void PrintTo(const CarryCase& c, std::ostream* os) { *os << "quarter " << c.quarter; }
} // namespace

TEST_P(CarryForwardTest, LaterQuartersTakeTheAmountEarlierOnesStay)
{
    // Four different start values make it visible which quarter was changed and which was left
    // alone.
    Quarters q{10, 20, 30, 40};
    CarryForward(q, GetParam().quarter, 500);
    EXPECT_EQ(q, GetParam().expected);
}

// Quarters count from 1. The numbers 0, 5 and -1 name no quarter and must leave all four amounts
// as they were, not write outside the array.
INSTANTIATE_TEST_SUITE_P(Quarters, CarryForwardTest,
                         ::testing::Values(CarryCase{1, {500, 500, 500, 500}}, CarryCase{2, {10, 500, 500, 500}},
                                           CarryCase{3, {10, 20, 500, 500}}, CarryCase{4, {10, 20, 30, 500}},
                                           CarryCase{0, {10, 20, 30, 40}}, CarryCase{5, {10, 20, 30, 40}},
                                           CarryCase{-1, {10, 20, 30, 40}}));

TEST(Remainder, NeverWraps)
{
    EXPECT_EQ(Remainder(1000, 1200), -200);
    // The result lies below the 32-bit minimum, so the subtraction has to be done in 64 bits. The
    // minimum is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    EXPECT_EQ(Remainder(-2147483647 - 1, 999999999), -3147483647LL);
}

namespace {
// Source amounts come as cell texts and may be unreadable; cost amounts are already numbers.
struct SumCase {
    const char* name;
    std::array<std::int32_t, 4> costs;
    QStringList cells;
    SumCheck::Result result;
    // Counted from 1, as the user sees the rows; 0 when no row is at fault.
    int badRow;
};
class SumCheckTest : public ::testing::TestWithParam<SumCase> {};
void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }
} // namespace

TEST_P(SumCheckTest, ComparesCostTypesWithSources)
{
    const SumCase& c = GetParam();
    const SumCheck check = CheckSums(c.costs, c.cells);
    EXPECT_EQ(check.result, c.result) << c.name;
    EXPECT_EQ(check.badRow, c.badRow) << c.name;
    // Each result has its own message, and only the one for a bad row names a place, so its number
    // is built into the expected text.
    switch (c.result) {
    case SumCheck::Result::Equal: EXPECT_TRUE(check.message().isEmpty()); break;
    case SumCheck::Result::BadSourceRow:
        EXPECT_EQ(check.message(),
                  QStringLiteral("Грешна сума в ред %1 на финансовите източници").arg(c.badRow));
        break;
    case SumCheck::Result::Differ:
        EXPECT_EQ(check.message(),
                  QStringLiteral("Сумите по разпределение на разходите и източниците на финансиране не съвпадат!"));
        break;
    }
}

// A bad row is reported before the sums are compared. "-5" and "5" add up to 0 and would match
// costs of 0, yet row 1 is refused; 4294967296 would match as well if it wrapped to 0. An empty
// list of sources is no bad row: it sums to 0 and equals costs of 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SumCheckTest,
    ::testing::Values(
        SumCase{"equal", {500, 0, 0, 0}, {"300", "200"}, SumCheck::Result::Equal, 0},
        SumCase{"differ", {500, 0, 0, 0}, {"300", "100"}, SumCheck::Result::Differ, 0},
        SumCase{"no sources", {500, 0, 0, 0}, {}, SumCheck::Result::Differ, 0},
        SumCase{"nothing at all", {0, 0, 0, 0}, {}, SumCheck::Result::Equal, 0},
        SumCase{"letters in row 2", {500, 0, 0, 0}, {"300", "x"}, SumCheck::Result::BadSourceRow, 2},
        SumCase{"empty row 1", {0, 0, 0, 0}, {"", "0"}, SumCheck::Result::BadSourceRow, 1},
        SumCase{"negative row 1", {0, 0, 0, 0}, {"-5", "5"}, SumCheck::Result::BadSourceRow, 1},
        SumCase{"beyond 32 bits", {0, 0, 0, 0}, {"4294967296"}, SumCheck::Result::BadSourceRow, 1},
        // Four full boxes exceed 32 bits together.
        SumCase{"large sums", {999999999, 999999999, 999999999, 999999999},
                {"999999999", "999999999", "999999999", "999999999"}, SumCheck::Result::Equal, 0}));

// Four times 999999999 is 3999999996, which is above 2147483647, so adding in 32 bits would
// overflow and spoil the comparison.
TEST(SumCheck, SumsAreKeptIn64Bits)
{
    const SumCheck check = CheckSums({999999999, 999999999, 999999999, 999999999}, {"999999999"});
    EXPECT_EQ(check.costSum, 3999999996LL);
    EXPECT_EQ(check.sourceSum, 999999999LL);
}
