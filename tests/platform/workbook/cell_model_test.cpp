// Addresses and cell values: column letters, range texts, and which texts
// become numbers.

#include "cell_range.h"
#include "sheet.h"
#include "workbook_error.h"

#include <gtest/gtest.h>

using namespace workbook;

// Checks cell addresses and cell contents directly on the in-memory model. Column letters and
// range texts are converted and compared first, then texts and numbers are put into a Sheet and
// read back through value(). Lookups that take free text, columnNumber and tryParse, give a false
// result for bad input, while columnName, the CellRange constructors and the Sheet setters throw
// Error. Each Sheet test starts from a sheet of its own, inside the loop where there is a table,
// so no value or notice carries over between cases.
TEST(ColumnName, KnownColumns)
{
    // The pairs sit where a letter rolls over or is added. Letters count in base 26 without a
    // zero: AZ is 1*26 + 26 = 52, BA is 2*26 + 1 = 53, ZZ is 26*26 + 26 = 702, so AAA follows as
    // 703.
    const std::pair<int, const char*> cases[] = {
        {1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"},
        {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"},
    };
    for (const auto& [n, name] : cases) {
        EXPECT_EQ(columnName(n), QString::fromLatin1(name)) << n;
        EXPECT_EQ(columnNumber(QString::fromLatin1(name)), n) << name;
        EXPECT_EQ(columnNumber(QString::fromLatin1(name).toLower()), n) << name;
    }
}

TEST(ColumnName, EveryColumnRoundTrips)
{
    // ASSERT ends the test at the first mismatch, so a broken conversion gives one failure instead
    // of one per column.
    for (int n = 1; n <= kMaxColumns; ++n)
        ASSERT_EQ(columnNumber(columnName(n)), n);
}

TEST(ColumnName, OutsideTheSheet)
{
    EXPECT_THROW(columnName(0), Error);
    EXPECT_THROW(columnName(16385), Error);
    // XFE would be column 16385, one past XFD. "A1" fails because a column text may hold letters
    // only, with no row behind them.
    for (const char* bad : {"", "XFE", "AAAA", "A1", "Ж"})
        EXPECT_FALSE(columnNumber(QString::fromUtf8(bad))) << bad;
    // The Cyrillic "А" looks like the Latin one and must not pass for it.
    EXPECT_FALSE(columnNumber(QStringLiteral("А")));
}

TEST(CellRangeText, ParsesAndNormalises)
{
    // The expected texts show the normal form: upper case, no dollar signs, no outer blanks, and a
    // single cell without a colon. Rows and columns are put in order separately: B1:A2 spans
    // columns 1 to 2 and rows 1 to 2, so it becomes A1:B2, whose corners neither end named.
    const std::pair<const char*, const char*> cases[] = {
        {"a13:c15", "A13:C15"},
        {"A13:J15", "A13:J15"},
        {"g13:j13", "G13:J13"},
        {"$B$2", "B2"},
        {"$a$1:$b$2", "A1:B2"},
        {"C15:A13", "A13:C15"},
        {"B1:A2", "A1:B2"},
        {"xfd1048576", "XFD1048576"},
        {" a1:b1 ", "A1:B1"},
    };
    for (const auto& [text, expected] : cases) {
        const auto r = CellRange::tryParse(QString::fromUtf8(text));
        // Must be an ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(r) << text;
        EXPECT_EQ(r->toString(), QString::fromUtf8(expected)) << text;
    }
    // Both ends belong to the range, so rows 13 to 15 count as 15 - 13 + 1 = 3.
    const CellRange r("a13:c15");
    EXPECT_EQ(r.firstRow(), 13);
    EXPECT_EQ(r.firstColumn(), 1);
    EXPECT_EQ(r.lastRow(), 15);
    EXPECT_EQ(r.lastColumn(), 3);
    EXPECT_EQ(r.rowCount(), 3);
    EXPECT_EQ(r.columnCount(), 3);
}

TEST(CellRangeText, RefusesOtherTexts)
{
    // XFE1 and A1048577 are one past the last column and the last row; A0 fails because rows start
    // at 1.
    for (const char* bad : {"", "A0", "A1:", ":B2", "1A", "XFE1", "A1048577", "А1", "A1:B2:C3", "A 1", "A1;B2"}) {
        EXPECT_FALSE(CellRange::tryParse(QString::fromUtf8(bad))) << bad;
        EXPECT_THROW(CellRange(QString::fromUtf8(bad)), Error) << bad;
    }
    // The numeric forms take the row before the column and are held to the same limits as the
    // texts: here row 0, then a last column one too far.
    EXPECT_THROW(CellRange(0, 1), Error);
    EXPECT_THROW(CellRange(1, 1, 1, kMaxColumns + 1), Error);
}

TEST(CellRangeGeometry, ContainsIntersectsUnites)
{
    // Rows 2 to 4 and columns 2 to 4. D4:F6 shares just the corner cell D4 and still intersects,
    // while E1:F6 starts one column to the right and A5:H5 one row below.
    const CellRange a("B2:D4");
    EXPECT_TRUE(a.contains(CellRange("C3")));
    EXPECT_TRUE(a.contains(a));
    EXPECT_FALSE(a.contains(CellRange("C3:E3")));
    EXPECT_TRUE(a.intersects(CellRange("D4:F6")));
    EXPECT_FALSE(a.intersects(CellRange("E1:F6")));
    EXPECT_FALSE(a.intersects(CellRange("A5:H5")));
    // The union is the bounding rectangle, rows 1 to 4 and columns 2 to 6, so it also takes in
    // cells such as C1 that lie in neither range.
    EXPECT_EQ(a.united(CellRange("F1")).toString(), QStringLiteral("B1:F4"));
}

// Which texts a cell takes as numbers. Only a plain whole number does, as
// the grids show amounts; every other text stays exactly as given.
struct TextCase {
    const char* text;
    CellValue::Kind kind;
    double number;        // when a number
    const char* stored;   // when a text
};

TEST(CellText, NumberOrText)
{
    // Outer white space is dropped for a number but kept for a text: " 45 " becomes 45, "  отстъп"
    // keeps its blanks. Fifteen digits is the longest number taken, which a double still holds
    // exactly; sixteen stay text. Spellings a number could not give back, such as "01" or "+5",
    // stay text too.
    const TextCase cases[] = {
        {"123", CellValue::Kind::Number, 123, nullptr},
        {" 45 ", CellValue::Kind::Number, 45, nullptr},
        {"\t12\n", CellValue::Kind::Number, 12, nullptr},
        {"-7", CellValue::Kind::Number, -7, nullptr},
        {"0", CellValue::Kind::Number, 0, nullptr},
        {"2147483648", CellValue::Kind::Number, 2147483648.0, nullptr},
        {"999999999999999", CellValue::Kind::Number, 999999999999999.0, nullptr},
        {"-999999999999999", CellValue::Kind::Number, -999999999999999.0, nullptr},
        {"01", CellValue::Kind::Text, 0, "01"},
        {"-0", CellValue::Kind::Text, 0, "-0"},
        {"+5", CellValue::Kind::Text, 0, "+5"},
        {"-", CellValue::Kind::Text, 0, "-"},
        {"5-", CellValue::Kind::Text, 0, "5-"},
        {"--5", CellValue::Kind::Text, 0, "--5"},
        {"1e3", CellValue::Kind::Text, 0, "1e3"},
        {"0x1F", CellValue::Kind::Text, 0, "0x1F"},
        {"1 234", CellValue::Kind::Text, 0, "1 234"},
        {"12,5", CellValue::Kind::Text, 0, "12,5"},
        {"12.5", CellValue::Kind::Text, 0, "12.5"},
        {"1.", CellValue::Kind::Text, 0, "1."},
        {"=SUM(A1)", CellValue::Kind::Text, 0, "=SUM(A1)"},
        {"=1", CellValue::Kind::Text, 0, "=1"},
        {"1000000000000000", CellValue::Kind::Text, 0, "1000000000000000"},
        {"١٢٣", CellValue::Kind::Text, 0, "١٢٣"},
        {"3 трим.", CellValue::Kind::Text, 0, "3 трим."},
        {"[01] - 300; ", CellValue::Kind::Text, 0, "[01] - 300; "},
        {"  отстъп", CellValue::Kind::Text, 0, "  отстъп"},
        {"", CellValue::Kind::Empty, 0, nullptr},
    };
    for (const TextCase& c : cases) {
        Sheet s(QStringLiteral("Лист"));
        s.setCellText(2, 3, QString::fromUtf8(c.text));
        const CellValue v = s.value(2, 3);
        EXPECT_EQ(v.kind(), c.kind) << c.text;
        // The kind decides which accessor is read, so number() is not asked of a text or an empty
        // cell.
        if (c.kind == CellValue::Kind::Number) {
            EXPECT_EQ(v.number(), c.number) << c.text;
        }
        if (c.kind == CellValue::Kind::Text) {
            EXPECT_EQ(v.text(), QString::fromUtf8(c.stored)) << c.text;
        }
    }
}

TEST(CellText, EmptyTextClearsTheValueButKeepsTheFormat)
{
    Sheet s(QStringLiteral("Лист"));
    s.setCellText(1, 1, QStringLiteral("5"));
    s.setBold(CellRange(1, 1));
    // A null QString counts as empty text. Bold is set before this call, so the test sees that
    // clearing removes only the value.
    s.setCellText(1, 1, QString());
    EXPECT_TRUE(s.value(1, 1).isEmpty());
    EXPECT_TRUE(s.format(1, 1).bold);
}

TEST(CellText, ExplicitTextAndNumber)
{
    Sheet s(QStringLiteral("Лист"));
    // setText skips the number recognition: the same "123" given to setCellText would be stored as
    // a number.
    s.setText(1, 1, QStringLiteral("123"));
    EXPECT_TRUE(s.value(1, 1).isText());
    EXPECT_EQ(s.value(1, 1).text(), QStringLiteral("123"));
    s.setNumber(1, 2, 1234.56);
    EXPECT_TRUE(s.value(1, 2).isNumber());
    EXPECT_EQ(s.value(1, 2).number(), 1234.56);
    // The number's text does not follow the user's locale.
    EXPECT_EQ(s.value(1, 2).toString(), QStringLiteral("1234.56"));
    s.setNumber(1, 3, 120);
    EXPECT_EQ(s.value(1, 3).toString(), QStringLiteral("120"));
    EXPECT_THROW(s.setNumber(1, 4, std::numeric_limits<double>::quiet_NaN()), Error);
    EXPECT_THROW(s.setNumber(1, 4, std::numeric_limits<double>::infinity()), Error);
    // The refused NaN and infinity must leave nothing behind in the cell.
    EXPECT_TRUE(s.value(1, 4).isEmpty());
    EXPECT_THROW(s.setText(0, 1, QStringLiteral("x")), Error);
    EXPECT_THROW(s.setCellText(1, kMaxColumns + 1, QStringLiteral("1")), Error);
}

// Texts near the cell limit of 32,767 characters: kept up to it, cut
// beyond it with a notice that names the cell.
TEST(CellText, LimitOfACell)
{
    // One UTF-16 unit but two bytes in UTF-8, so a limit counted in bytes would cut these texts
    // far too early.
    const QString ya = QStringLiteral("я");
    struct LimitCase {
        QString text;
        qsizetype keptUnits;
        bool notice;
    };
    const QString emoji = QStringLiteral("\U0001F600"); // two UTF-16 units
    // Sizes are UTF-16 units. 32,766 letters plus the emoji make 32,768, one too many, and
    // dropping the whole pair leaves 32,766. With 32,765 letters the total is exactly 32,767, so
    // nothing is cut and no notice is given.
    const LimitCase cases[] = {
        {ya.repeated(kMaxCellText - 1), kMaxCellText - 1, false},
        {ya.repeated(kMaxCellText), kMaxCellText, false},
        {ya.repeated(kMaxCellText + 1), kMaxCellText, true},
        {ya.repeated(100000), kMaxCellText, true},
        // The cut would fall inside the pair: the whole pair goes.
        {ya.repeated(kMaxCellText - 1) + emoji, kMaxCellText - 1, true},
        {ya.repeated(kMaxCellText - 2) + emoji, kMaxCellText, false},
    };
    for (const LimitCase& c : cases) {
        Sheet s(QStringLiteral("Лист"));
        s.setCellText(17, 2, c.text);
        const QString kept = s.value(17, 2).text();
        EXPECT_EQ(kept.size(), c.keptUnits) << c.text.size();
        EXPECT_TRUE(c.text.startsWith(kept));
        // emoji[0] is the high surrogate, which would be the last unit kept if the cut split the
        // pair.
        EXPECT_FALSE(kept.endsWith(QChar(emoji[0]))) << "half a surrogate pair kept";
        ASSERT_EQ(s.notices().size(), c.notice ? 1 : 0) << c.text.size();
        if (c.notice) {
            EXPECT_TRUE(s.notices()[0].contains(QStringLiteral("B17"))) << s.notices()[0].toStdString();
        }
    }
}
