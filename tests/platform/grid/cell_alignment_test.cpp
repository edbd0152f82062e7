/*
 * Checks how a stored alignment code and a cell's text become Qt alignment flags, with
 * looksNumeric deciding the side when the alignment is General.
 */
#include "cell_alignment.h"

#include <gtest/gtest.h>

using grid::Alignment;

TEST(CellAlignment, CodesMapToQtFlags)
{
    struct Case {
        int code;
        Qt::Alignment flags;
    };
    // Code / 3 picks left, centre or right and code % 3 picks top, middle or bottom: 5 gives 1 and
    // 2, so centre and bottom.
    const Case cases[] = {
        {0, Qt::AlignLeft | Qt::AlignTop},        {1, Qt::AlignLeft | Qt::AlignVCenter},
        {2, Qt::AlignLeft | Qt::AlignBottom},     {3, Qt::AlignHCenter | Qt::AlignTop},
        {4, Qt::AlignHCenter | Qt::AlignVCenter}, {5, Qt::AlignHCenter | Qt::AlignBottom},
        {6, Qt::AlignRight | Qt::AlignTop},       {7, Qt::AlignRight | Qt::AlignVCenter},
        {8, Qt::AlignRight | Qt::AlignBottom},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid::toQtAlignment(grid::alignmentFromCode(c.code), QStringLiteral("text")), c.flags) << c.code;
    // Codes outside 0 to 8 fall back to General instead of being clamped to the nearest one.
    EXPECT_EQ(grid::alignmentFromCode(42), Alignment::General);
    EXPECT_EQ(grid::alignmentFromCode(-1), Alignment::General);
}

TEST(CellAlignment, GeneralPutsNumbersRightAndTextLeft)
{
    struct Case {
        const char* text;
        bool number;
    };
    // Outer blanks are ignored and comma or point may mark decimals, but a digit is required;
    // inner blanks, exponents and letters make it text.
    const Case cases[] = {
        {"1234", true},  {"-5", true},     {"12 ", true},  {"  7", true},     {"12,5", true},
        {"0.25", true},  {"", false},      {" ", false},   {"-", false},      {"1e5", false},
        {"12a", false},  {"Бр.", false},   {"1 234", false}, {"#", false},    {",", false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(grid::looksNumeric(text), c.number) << c.text;
        const Qt::Alignment expected = (c.number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        EXPECT_EQ(grid::toQtAlignment(Alignment::General, text), expected) << c.text;
    }
}
