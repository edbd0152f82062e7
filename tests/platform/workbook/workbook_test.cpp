// Sheets of a workbook: names by the spreadsheet's rules, unique in any
// case (Cyrillic included), the order in which forms add them, the active
// sheet.

#include "workbook.h"
#include "workbook_error.h"

#include <gtest/gtest.h>

using namespace workbook;

TEST(SheetName, Rules)
{
    // Names paired with whether a sheet may carry them. The length limit is 31: 31 letters pass,
    // 32 fail. An apostrophe is allowed inside a name, as in a'b, but refused at either end.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("ФР-1"), true},
        {QStringLiteral("ФР-2 А"), true},
        {QStringLiteral("Спец. 01"), true},
        {QStringLiteral("a'b"), true},
        {QString(31, QChar(u'Щ')), true},
        {QString(32, QChar(u'Щ')), false},
        {QString(), false},
        {QStringLiteral("a[b"), false},
        {QStringLiteral("a]b"), false},
        {QStringLiteral("a:b"), false},
        {QStringLiteral("a*b"), false},
        {QStringLiteral("a?b"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("a\tb"), false},
        {QStringLiteral("'Лист"), false},
        {QStringLiteral("Лист'"), false},
        {QStringLiteral("history"), false},
    };
    for (const auto& [name, valid] : cases) {
        EXPECT_EQ(!sheetNameProblem(name).has_value(), valid) << name.toStdString();
        // A fresh workbook for each name, so that a refusal comes from the name itself and not
        // from a clash with a name added earlier.
        Workbook b;
        if (valid) {
            EXPECT_NO_THROW(b.addSheet(name)) << name.toStdString();
        } else {
            EXPECT_THROW(b.addSheet(name), Error) << name.toStdString();
        }
    }
}

TEST(SheetName, UniqueInAnyCaseCyrillicIncluded)
{
    const std::pair<QString, QString> clashes[] = {
        {QStringLiteral("Лист2"), QStringLiteral("лист2")},
        {QStringLiteral("Лист2"), QStringLiteral("ЛИСТ2")},
        {QStringLiteral("ФР-2 А"), QStringLiteral("фр-2 а")},
        {QStringLiteral("Ёлха"), QStringLiteral("ёЛХА")},
        {QStringLiteral("Sheet"), QStringLiteral("SHEET")},
    };
    for (const auto& [first, second] : clashes) {
        Workbook b;
        b.addSheet(first);
        EXPECT_THROW(b.addSheet(second), Error) << second.toStdString();
        // Both ways of adding must refuse the clash, and the count of 1 shows that neither refused
        // call leaves a sheet behind.
        EXPECT_THROW(b.insertSheetBeforeActive(second), Error) << second.toStdString();
        EXPECT_EQ(b.sheetCount(), 1);
        // Lookup ignores case as well, but the sheet keeps the spelling it was first given.
        EXPECT_EQ(b.indexOf(second), 0);
        ASSERT_NE(b.findSheet(second), nullptr);
        EXPECT_EQ(b.findSheet(second)->name(), first);
    }
    Workbook b;
    b.addSheet(QStringLiteral("Лист2"));
    EXPECT_NO_THROW(b.addSheet(QStringLiteral("Лист3")));
    // The Latin "A" and the Cyrillic "А" are different letters.
    b.addSheet(QStringLiteral("ФР-2 A"));
    EXPECT_NO_THROW(b.addSheet(QStringLiteral("ФР-2 А")));
}

TEST(SheetName, Rename)
{
    Workbook b;
    b.addSheet(QStringLiteral("ФР-1"));
    b.addSheet(QStringLiteral("ФР-5"));
    // A refused rename leaves the old name in place.
    EXPECT_THROW(b.renameSheet(1, QStringLiteral("фр-1")), Error);
    EXPECT_EQ(b.sheet(1).name(), QStringLiteral("ФР-5"));
    b.renameSheet(1, QStringLiteral("фр-5")); // its own name in another case
    EXPECT_EQ(b.sheet(1).name(), QStringLiteral("фр-5"));
    EXPECT_THROW(b.renameSheet(0, QStringLiteral("a/b")), Error);
}

TEST(SheetName, UniqueNameFromAWish)
{
    Workbook b;
    b.addSheet(QStringLiteral("фр-1"));
    // The clash with "фр-1" is found across case, while the result keeps the case of the wish. The
    // method only proposes a name: the number moves on to (3) once "ФР-1 (2)" has really been
    // added.
    EXPECT_EQ(b.uniqueSheetName(QStringLiteral("ФР-1")), QStringLiteral("ФР-1 (2)"));
    b.addSheet(QStringLiteral("ФР-1 (2)"));
    EXPECT_EQ(b.uniqueSheetName(QStringLiteral("ФР-1")), QStringLiteral("ФР-1 (3)"));
    // A wish need not be a valid name: the slash becomes an underscore, an empty wish falls back
    // to a default, and apostrophes at the ends are dropped.
    EXPECT_EQ(b.uniqueSheetName(QStringLiteral("Спец. 1/2")), QStringLiteral("Спец. 1_2"));
    EXPECT_EQ(b.uniqueSheetName(QString()), QStringLiteral("Лист"));
    EXPECT_EQ(b.uniqueSheetName(QStringLiteral("'x'")), QStringLiteral("x"));

    const QString longName(40, QChar(u'Ж'));
    const QString first = b.uniqueSheetName(longName);
    EXPECT_EQ(first, QString(31, QChar(u'Ж')));
    b.addSheet(first);
    const QString second = b.uniqueSheetName(longName);
    // The suffix counts towards the limit: the 40 letters are cut to 27, which with the 4
    // characters of " (2)" make 31.
    EXPECT_EQ(second, QString(27, QChar(u'Ж')) + QStringLiteral(" (2)"));
    EXPECT_FALSE(sheetNameProblem(second));
}

TEST(SheetOrder, EachNewFormStandsBeforeTheActiveSheet)
{
    Workbook b;
    EXPECT_EQ(b.activeSheetIndex(), -1);
    EXPECT_EQ(b.activeSheet(), nullptr);
    // An inserted sheet becomes the active one, so the next goes before it: F1, then F2 F1, then
    // F3 F2 F1.
    b.insertSheetBeforeActive(QStringLiteral("F1"));
    b.insertSheetBeforeActive(QStringLiteral("F2"));
    b.insertSheetBeforeActive(QStringLiteral("F3"));
    EXPECT_EQ(b.sheetNames(), (QStringList{"F3", "F2", "F1"}));
    ASSERT_NE(b.activeSheet(), nullptr);
    EXPECT_EQ(b.activeSheet()->name(), QStringLiteral("F3"));

    // F2 is active at index 1. F4 takes that index and pushes F2 to 2, so the active index stays 1
    // while the active sheet changes.
    b.setActiveSheet(1);
    b.insertSheetBeforeActive(QStringLiteral("F4"));
    EXPECT_EQ(b.sheetNames(), (QStringList{"F3", "F4", "F2", "F1"}));
    EXPECT_EQ(b.activeSheetIndex(), 1);

    b.addSheet(QStringLiteral("F5")); // appended; the active sheet stays
    EXPECT_EQ(b.sheetNames().last(), QStringLiteral("F5"));
    EXPECT_EQ(b.activeSheet()->name(), QStringLiteral("F4"));
}

TEST(SheetOrder, RemovingKeepsAnActiveSheet)
{
    Workbook b;
    for (const char* n : {"A", "B", "C", "D"})
        b.addSheet(QString::fromLatin1(n));
    EXPECT_EQ(b.activeSheetIndex(), 0) << "the first sheet added is active";
    b.setActiveSheet(2); // C
    // C moves from index 2 to 1 and the active index must follow it, leaving B, C, D.
    b.removeSheet(0);     // before the active one
    EXPECT_EQ(b.activeSheet()->name(), QStringLiteral("C"));
    b.removeSheet(1);     // the active one: the next takes its place
    EXPECT_EQ(b.activeSheet()->name(), QStringLiteral("D"));
    b.removeSheet(1);     // the active and last: the one before it
    EXPECT_EQ(b.activeSheet()->name(), QStringLiteral("B"));
    b.removeSheet(0);
    EXPECT_EQ(b.activeSheetIndex(), -1);
    EXPECT_THROW(b.removeSheet(0), Error);
    EXPECT_THROW(b.setActiveSheet(0), Error);
}

TEST(Notices, CollectedFromEverySheet)
{
    Workbook b;
    b.addSheet(QStringLiteral("ФР-1")).setText(1, 1, QString(kMaxCellText + 5, QChar(u'x')));
    b.addSheet(QStringLiteral("ФР-5")).setText(2, 2, QString(kMaxCellText + 1, QChar(u'x')));
    const QStringList n = b.notices();
    // One notice for each overlong text, in sheet order. The size is asserted first because n[0]
    // and n[1] are read next.
    ASSERT_EQ(n.size(), 2);
    EXPECT_TRUE(n[0].contains(QStringLiteral("ФР-1")));
    EXPECT_TRUE(n[1].contains(QStringLiteral("B2")));
}
