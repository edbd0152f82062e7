/*
 * Pins down how the number helpers turn text into integers and back. Table-driven tests feed
 * ParseNumber, ToInt32Or and ToInt16Or the forms found in files, where fractions are rounded and
 * bad input gives no value or the caller's fallback. ParseAmount gets typed input, which is held
 * to stricter rules and reports why it refuses. The last tests check that the process locale has
 * no influence and that HasNumberForm can tell a number too large to hold from text.
 */
#include "numbers.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <limits>

using namespace core;

TEST(Numbers, FileValuesParseInOneFixedForm)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2, 3,5 gives 4 and -2.5 gives -2,
    // while 2.51 is past the half and gives 3. Comma and point both serve as decimal mark.
    const Case cases[] = {
        {"0", 0},          {"1234", 1234},   {" 42 ", 42},      {"-5", -5},        {"+7", 7},
        {"1.5", 2},        {"2.5", 2},       {"3,5", 4},        {"2.51", 3},       {"-2.5", -2},
        {"0.4", 0},        {".5", 0},        {"5.", 5},         {"", std::nullopt}, {"abc", std::nullopt},
        {"1e3", std::nullopt}, {"&H10", std::nullopt}, {"1 234", std::nullopt}, {"12лв", std::nullopt},
        {"-", std::nullopt}, {"1.2.3", std::nullopt}, {"9999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Numbers, TheBytesOfATextReadAsTheText)
{
    // The readers of a document take its UTF-8 bytes in place: every text
    // reads as the same text would, blanks, Unicode spaces and all.
    const char* const texts[] = {
        "0", "1234", " 42 ", "\t7\r\n", "-5", "+7", "1.5", "2.5", "3,5", "-2.5", ".5", "5.", "", " ", "abc",
        "1e3", "1 234", "12лв", "-", "1.2.3", "2147483647", "2147483648", "-2147483648", "9999999999999999999",
        "\xc2\xa042\xc2\xa0", "\xe2\x80\x8342", "\v9\f", "+-1", "0x10", "٣",
    };
    // Two fallbacks are needed: with 0 alone, a text that one reader refuses and the other reads
    // as 0 would look equal.
    for (const char* t : texts)
        for (const std::int32_t fallback : {0, -1})
            EXPECT_EQ(ToInt32Or(QByteArrayView(t), fallback), ToInt32Or(QString::fromUtf8(t), fallback)) << t;
}

TEST(Numbers, ValuesBeyondTheMemberRangeFallBack)
{
    EXPECT_EQ(ToInt32Or(QStringLiteral("99999999999"), 0), 0);
    EXPECT_EQ(ToInt32Or(QStringLiteral("2147483647"), 0), 2147483647);
    EXPECT_EQ(ToInt32Or(QStringLiteral("2147483648"), 0), 0);
    EXPECT_EQ(ToInt32Or(QStringLiteral("-2147483648"), 0), std::numeric_limits<std::int32_t>::min());
    // 40000 is above the 16-bit maximum of 32767, so the fallback comes back instead of a clamped
    // or wrapped value.
    EXPECT_EQ(ToInt16Or(QStringLiteral("40000"), 7), 7);
    EXPECT_EQ(ToInt16Or(QStringLiteral("x"), 7), 7);
}

TEST(Numbers, TypedAmountsAreWholeNumbersOnly)
{
    struct Case {
        const char* text;
        bool allowNegative;
        AmountError error;
        std::int32_t value;
    };
    // Unlike file values, a typed "1,5" is refused and not rounded. A minus sign is an error of
    // its own unless the caller allows negatives.
    const Case cases[] = {
        {"15", false, AmountError::None, 15},          {" 15 ", false, AmountError::None, 15},
        {"-3", true, AmountError::None, -3},           {"-3", false, AmountError::Negative, 0},
        {"", false, AmountError::Empty, 0},            {"1,5", false, AmountError::NotWhole, 0},
        {"1e3", false, AmountError::NotWhole, 0},      {"2147483647", false, AmountError::None, 2147483647},
        {"2147483648", false, AmountError::OutOfRange, 0}, {"99999999999999", false, AmountError::OutOfRange, 0},
        {"-2147483648", true, AmountError::None, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        std::int32_t v = 0;
        EXPECT_EQ(ParseAmount(QString::fromUtf8(c.text), c.allowNegative, &v), c.error) << c.text;
        // The output value is compared only on success; nothing is promised here about it after an
        // error.
        if (c.error == AmountError::None) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(Numbers, TheBulgarianLocaleChangesNothing)
{
    testing_support::ScopedLocale bg("bg_BG.UTF-8");
    // Without the locale the checks below would run under another one and prove nothing, so the
    // test stops here.
    ASSERT_TRUE(bg.ok()) << "bg_BG.UTF-8 is not installed (scripts/dependencies.sh generates it)";
    EXPECT_EQ(ParseNumber(QStringLiteral("1234.5")), 1234);
    EXPECT_EQ(ParseNumber(QStringLiteral("1234,5")), 1234);
    EXPECT_EQ(NumberText(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(NumberText(-5), QStringLiteral("-5"));
}

TEST(Numbers, NumberFormTellsHugeNumbersFromText)
{
    struct Case {
        const char* text;
        bool form;
        bool parsed;
    };
    // The limit is tighter than 64 bits: 999999999999999999 parses, but one more, 10^18, has the
    // form of a number and yet gives no value.
    const Case cases[] = {
        {"12", true, true},  {" -7,5 ", true, true}, {"999999999999999999", true, true},
        {"1000000000000000000", true, false}, {"-12345678901234567890.5", true, false},
        {"", false, false},  {"-", false, false},    {"1e3", false, false}, {"12a", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasNumberForm(QString::fromLatin1(c.text)), c.form) << c.text;
        EXPECT_EQ(ParseNumber(QString::fromLatin1(c.text)).has_value(), c.parsed) << c.text;
    }
}
