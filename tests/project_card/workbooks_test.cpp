// The card and the evaluation table as workbooks: read back from the model
// in memory and, through a real reader, from the written .xlsx.

#include "card_fixture.h"
#include "card_records.h"
#include "card_workbook.h"
#include "frm_card.h"
#include "frm_table.h"
#include "table_workbook.h"
#include "xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace project_card;
using namespace workbook;
using card_tests::CardFixture;

namespace {

// The address is read as a range of one cell, and its first row and column are used. Numbers are
// turned into text too, so a test that cares about the kind of value must ask isText or isNumber.
QString text(const Sheet& s, const char* cell)
{
    const CellRange r(cell);
    return s.value(r.firstRow(), r.firstColumn()).toString();
}

// Looks for exactly this range; a larger merge that covers it does not count.
bool merged(const Sheet& s, const char* range)
{
    const CellRange r(range);
    return std::find(s.merges().begin(), s.merges().end(), r) != s.merges().end();
}

// Hands on a reference, so the workbook must outlive its use, as it does where FixedLayout keeps
// the format of B5.
const Format& fmt(const Sheet& s, const char* cell)
{
    const CellRange r(cell);
    return s.format(r.firstRow(), r.firstColumn());
}

// Problems found by the reader are recorded as failures but do not stop the caller. After a bad
// read the JSON lookups give empty values, so more failures follow; the first one tells the cause.
QJsonObject readBack(const QString& path)
{
    QString error;
    const QJsonObject book = testing_support::readXlsx(path, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(book["problems"].toArray().isEmpty());
    return book;
}

} // namespace

// Row 5 holds the column headings, and tree node n, counted from 1, stands in row n + 4. The root
// is node 1 and prints no text of its own, so row 5 is free for the headings.
TEST(CardWorkbook, HeaderBodyAndPageSetup)
{
    CardFixture f("mrrb");
    auto card = f.openCard("1");
    xml::Node c = card->oCard;
    SetCardItemText(c, "2103", QStringLiteral("ред1\nред2"));
    AppendCardDocRecord(c, "2201", "mrrb_1_2201_doc1.doc");
    AppendCardDocRecord(c, "2201", "mrrb_1_2201_doc2.doc");
    // The blanks around the name and the "&" in it are there for the page header check at the end.
    const Workbook book = BuildCardWorkbook(card->cardTree(), c, QStringLiteral("  A & B  "));
    ASSERT_EQ(book.sheetCount(), 1);
    const Sheet& s = book.sheet(0);

    EXPECT_EQ(text(s, "A1"), QStringLiteral("ИДЕНТИФИКАЦИОННА КАРТА"));
    EXPECT_EQ(text(s, "A2"), QStringLiteral("на инвестиционен проект"));
    EXPECT_TRUE(merged(s, "A1:B1"));
    EXPECT_TRUE(merged(s, "A2:B2"));
    EXPECT_TRUE(fmt(s, "A1").bold);
    EXPECT_EQ(fmt(s, "A1").horizontal, HAlign::CenterAcross);
    EXPECT_EQ(text(s, "A5"), QStringLiteral("Характер на необходимата информация"));
    EXPECT_EQ(text(s, "B5"), QStringLiteral("Описание"));
    EXPECT_TRUE(fmt(s, "B5").bold);
    EXPECT_TRUE(s.value(3, 1).isEmpty());
    EXPECT_EQ(s.columnWidth(1), 50);
    EXPECT_EQ(s.columnWidth(2), 50);

    // contento: node 2 (row 6) is group 21, then its four leaves, then group 22 …
    EXPECT_EQ(text(s, "A6"), QStringLiteral("Обща информация"));
    EXPECT_TRUE(merged(s, "A6:B6"));
    EXPECT_TRUE(fmt(s, "A6").bold);
    EXPECT_EQ(text(s, "A7"), QStringLiteral("Наименование на проекта"));
    // The builder puts one blank after each piece of a description, hence the blank at the end
    // here and after each file name in row 12.
    EXPECT_EQ(text(s, "B7"), QStringLiteral("Рехабилитация на път III-861 Асеновград - Бачково, км 0+000 - км 12+400 "));
    EXPECT_FALSE(fmt(s, "A7").bold);
    // The line break of the item text must survive inside the cell.
    EXPECT_EQ(text(s, "B9"), QStringLiteral("ред1\nред2 "));
    EXPECT_EQ(fmt(s, "B9").vertical, VAlign::Justify);
    EXPECT_EQ(text(s, "A11"), QStringLiteral("Технически параметри"));
    const int techRow = 12; // item 2201: its text, then the two stored names
    // The stored names follow the item text in the order they were appended.
    EXPECT_EQ(s.value(techRow, 2).toString(),
              CardItemText(c, "2201") + QStringLiteral(" mrrb_1_2201_doc1.doc mrrb_1_2201_doc2.doc "));

    const int nodes = int(card->cardTree().nodes.size());
    EXPECT_EQ(nodes, 16); // the root, 4 groups, 11 leaves
    // The ruled block ends one row below the last node: 16 nodes end in row 20, and the bottom
    // border is in row 21.
    const Format& last = s.format(nodes + 5, 2);
    EXPECT_EQ(last.bottom, BorderStyle::Thin);
    EXPECT_EQ(fmt(s, "A5").top, BorderStyle::Thin);
    EXPECT_TRUE(s.format(nodes + 6, 2).isDefault()); // nothing below the block

    const PageSetup& page = s.pageSetup();
    EXPECT_EQ(page.orientation(), Orientation::Portrait);
    // Must stop the test when absent, because the next lines read through the optional value.
    ASSERT_TRUE(page.fitToPages());
    EXPECT_EQ(page.fitToPages()->wide, 1);
    EXPECT_EQ(page.fitToPages()->tall, 2);
    ASSERT_TRUE(page.printTitleRows());
    EXPECT_EQ(page.printTitleRows()->first, 5);
    // In a page header "&" starts a code, so one that belongs to the name is doubled; the outer
    // blanks are trimmed.
    EXPECT_EQ(page.header().right, QStringLiteral("A && B"));
    // Here the "&" must stay single, since &D, &P and &N are the codes for the date, the page
    // number and the page count.
    EXPECT_EQ(page.footer().right, QStringLiteral("&D"));
    EXPECT_EQ(page.footer().center, QStringLiteral("Стр.&P от &N"));
}

// The smallest tree: with one node the block ends in row 1 + 5 = 6, so row 7 must be free of
// borders. The card node is empty too, which the builder has to accept.
TEST(CardWorkbook, TreeWithTheRootOnlyBordersRowsFiveAndSix)
{
    CardTree tree;
    tree.nodes.append({"#", " г.", -1, 0, false});
    const Workbook book = BuildCardWorkbook(tree, xml::Node(), "x");
    const Sheet& s = book.sheet(0);
    EXPECT_EQ(fmt(s, "A6").bottom, BorderStyle::Thin);
    EXPECT_EQ(fmt(s, "B6").right, BorderStyle::Thin);
    EXPECT_EQ(fmt(s, "A7").bottom, BorderStyle::None);
    // The root has a caption, but none of it may appear in the sheet.
    EXPECT_TRUE(s.value(6, 1).isEmpty());
}

TEST(CardWorkbook, LongTextsGoOnInRowsBelowAndNamesAreCut)
{
    CardFixture f;
    auto card = f.openCard("12");
    // This local name hides the helper text() for the rest of the test, which is why cells are
    // read through s.value() here.
    const QString text(40000, QChar(u'ж'));
    SetCardItemText(card->oCard, "101", text);
    // Each "&" is doubled for the header, so 300 characters become 600 and have to be cut.
    const QString name = QString(300, QLatin1Char('&'));
    const Workbook book = BuildCardWorkbook(card->cardTree(), card->oCard, name);
    const Sheet& s = book.sheet(0);
    // More than a cell holds, and far more than a row shows: the text goes
    // on, whole, in the rows below its own, beside its caption merged down.
    const auto caption = s.mergeAt(7, 1);
    ASSERT_TRUE(caption);
    EXPECT_GT(caption->rowCount(), 10);
    QString shown;
    // Joining the pieces in row order and comparing the whole shows that no character is lost,
    // repeated or moved where the text is split.
    for (int r = 7; r <= caption->lastRow(); ++r)
        shown += s.value(r, 2).text();
    EXPECT_EQ(shown, text + QLatin1Char(' '));
    EXPECT_TRUE(book.notices().isEmpty());
    // Only the last of the continued rows carries the bottom border, and the row after the first
    // has no top border.
    EXPECT_EQ(s.format(caption->lastRow(), 2).bottom, BorderStyle::Thin);
    EXPECT_EQ(s.format(8, 2).top, BorderStyle::None) << "one item, ruled as one";
    const QString header = s.pageSetup().header().right;
    // The two extra characters leave room for the code that names the header section, such as &R.
    EXPECT_LE(header.size() + 2, kMaxHeaderFooter);
    // The name is nothing but "&", so an odd length would mean that the cut fell inside a doubled
    // pair.
    EXPECT_EQ(header.size() % 2, 0); // no "&" left alone
    EXPECT_EQ(HeaderText("A & B"), QStringLiteral("A && B"));
}

// Goes through the button and reads the written file back, so it covers the writer as well as the
// model.
TEST(CardWorkbook, PrintWritesTheFileAndOpensIt)
{
    CardFixture f("mrrb");
    auto card = f.openCard("1");
    card->cmdPrint->click();
    // Stops before first() is called on an empty list, and prints the messages shown to the user,
    // which usually hold the reason.
    ASSERT_EQ(f.workbooksOpened.size(), 1) << f.msg.texts().join("|").toStdString();
    EXPECT_TRUE(f.msg.shown().isEmpty());
    const QString path = f.workbooksOpened.first();
    EXPECT_TRUE(path.startsWith(f.workbookFolder));
    EXPECT_TRUE(path.endsWith(".xlsx"));
    EXPECT_TRUE(QFileInfo(path).fileName().contains("mrrb"));

    const QJsonObject book = readBack(path);
    // Sheets are looked up by name, so a renamed sheet gives an empty object and makes the checks
    // below fail.
    const QJsonObject sheet = book["sheets"].toObject()[QStringLiteral("Карта")].toObject();
    const QJsonObject cells = sheet["cells"].toObject();
    EXPECT_EQ(cells["A1"].toObject()["v"].toString(), QStringLiteral("ИДЕНТИФИКАЦИОННА КАРТА"));
    // A merged title is centred plainly.
    EXPECT_EQ(cells["A1"].toObject()["align"].toObject()["h"].toString(), QStringLiteral("center"));
    EXPECT_TRUE(cells["A1"].toObject()["font"].toObject()["b"].toBool());
    const QJsonArray merges = sheet["merged"].toArray();
    EXPECT_TRUE(merges.contains(QStringLiteral("A1:B1")));
    EXPECT_TRUE(merges.contains(QStringLiteral("A2:B2")));
    EXPECT_TRUE(merges.contains(QStringLiteral("A6:B6")));
    EXPECT_EQ(cells["B5"].toObject()["border"].toObject()["l"].toString(), QStringLiteral("thin"));
    const QJsonObject page = sheet["page"].toObject();
    EXPECT_EQ(page["orientation"].toString(), QStringLiteral("portrait"));
    EXPECT_EQ(page["paperSize"].toInt(), 9);
    // Fits within its two pages: printed at the scale of its width, with
    // breaks of its own.
    EXPECT_FALSE(page["fitToPage"].toBool());
    EXPECT_LE(page["scale"].toInt(), 100);
    EXPECT_TRUE(page["header"].toObject()["r"].toString().contains(QStringLiteral("Рехабилитация")));
}

TEST(CardWorkbook, FailedOutputIsReported)
{
    CardFixture f;
    auto card = f.openCard("12");
    // A file where the output folder should be: nothing can be written there.
    QFile blocker(f.workbookFolder);
    // The parent folder has to exist before the blocking file can be created in it.
    QDir().mkpath(QFileInfo(f.workbookFolder).absolutePath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    card->cmdPrint->click();
    EXPECT_TRUE(f.workbooksOpened.isEmpty());
    ASSERT_EQ(f.msg.shown().size(), 1);
    // The message is a fixed first line, a line break and then the reason. The size check below
    // demands at least one character after the break.
    EXPECT_TRUE(f.msg.shown()[0].text.startsWith(CardPrintFailureText() + "\n"));
    EXPECT_GT(f.msg.shown()[0].text.size(), CardPrintFailureText().size() + 1);
    EXPECT_EQ(f.msg.shown()[0].icon, ui::Icon::Critical);
}

// Array row r goes to sheet row r + 3 and column c to c + 1, because two title rows come first.
// The headings at array rows 0, 4, 10 and 22 therefore stand in rows 3, 7, 13 and 25.
TEST(TableWorkbook, FixedLayout)
{
    CardFixture f;
    // The name brings its own quotation marks and an apostrophe, which must pass unchanged into
    // the title that puts apostrophes around it.
    f.element("12").firstChildElement("name").setText(QStringLiteral("Читалище „Д'Арк“"));
    auto table = f.openTable("12");
    const Workbook book = BuildInvestTableWorkbook(table->GridToArrayInvestTable(), ObjectNameOf(f.state.ElmDoc, "12"));
    const Sheet& s = book.sheet(0);

    EXPECT_EQ(text(s, "A1"), QStringLiteral("ОБЩА ТАБЛИЦА ЗА ОЦЕНКА НА ИНВЕСТИЦИОНЕН ПРОЕКТ"));
    // Only the first cell of the merged title may hold text.
    for (const char* cell : {"B1", "C1", "D1"})
        EXPECT_TRUE(text(s, cell).isEmpty()) << cell;
    EXPECT_EQ(text(s, "A2"), QStringLiteral("ОБЕКТ 'Читалище „Д'Арк“'"));
    // Captions that the array repeats in its columns 1 and 2 are merged over B and C here, for
    // example array row 25 as B28:C28.
    for (const char* range : {"A1:D1", "A2:D2", "A3:D3", "A7:D7", "A13:D13", "A25:D25", "D4:D6", "B26:C26", "B27:D27",
                              "B28:C28", "B32:C32"})
        EXPECT_TRUE(merged(s, range)) << range;
    EXPECT_EQ(s.rowHeight(1), 50);
    EXPECT_EQ(s.rowHeight(2), 40);
    EXPECT_EQ(s.rowHeight(3), 26);
    EXPECT_EQ(s.rowHeight(26), 40);
    EXPECT_EQ(s.rowHeight(27), 30);
    EXPECT_EQ(s.rowHeight(5), 16);
    // Widths are fractions of a character, so they are compared with a tolerance.
    EXPECT_NEAR(s.columnWidth(1), 3.57, 0.01);
    EXPECT_NEAR(s.columnWidth(2), 54.29, 0.01);
    EXPECT_NEAR(s.columnWidth(3), 6, 0.01);
    EXPECT_NEAR(s.columnWidth(4), 20, 0.01);
    EXPECT_EQ(fmt(s, "A1").fontSize, 14);
    EXPECT_TRUE(fmt(s, "A1").bold);
    EXPECT_EQ(fmt(s, "A2").fontSize, 12);
    EXPECT_EQ(fmt(s, "A7").fontName, QStringLiteral("Arial"));

    EXPECT_EQ(text(s, "C4"), QStringLiteral("Не"));
    EXPECT_EQ(text(s, "D23"), QStringLiteral("0 %"));
    // "0 %" and "1." must stay text: as numbers they would lose the sign and the dot the user
    // sees.
    EXPECT_TRUE(s.value(23, 4).isText());
    EXPECT_EQ(text(s, "A4"), QStringLiteral("1."));
    EXPECT_TRUE(s.value(4, 1).isText());
    EXPECT_EQ(text(s, "A3"), QStringLiteral("СЪОТВЕТСТВИЕ СЪС СТРАТЕГИЧЕСКИ ДОКУМЕНТИ"));
    // Row 33 is the empty array row 30, so it lies below the framed table, whose last row is 32.
    for (int c = 1; c <= 4; ++c)
        EXPECT_TRUE(s.value(33, c).isEmpty());

    // The double line runs around the outside, while B5, a cell within, has thin lines on all four
    // sides.
    EXPECT_EQ(fmt(s, "A2").left, BorderStyle::Double);
    EXPECT_EQ(fmt(s, "D10").right, BorderStyle::Double);
    EXPECT_EQ(fmt(s, "B32").bottom, BorderStyle::Double);
    const Format& b5 = fmt(s, "B5");
    EXPECT_EQ(b5.left, BorderStyle::Thin);
    EXPECT_EQ(b5.right, BorderStyle::Thin);
    EXPECT_EQ(b5.top, BorderStyle::Thin);
    EXPECT_EQ(b5.bottom, BorderStyle::Thin);
}

// Array rows 5 and 6 land in sheet rows 8 and 9. Text made of digits alone becomes a number the
// sheet can calculate with, while "30 мес." stays text.
TEST(TableWorkbook, WholeNumbersBecomeNumbersAndAMissingObjectAnEmptyName)
{
    PrintArray a = EmptyPrintArray();
    a[5][3] = "15300000";
    a[6][3] = "30 мес.";
    // A document without objects has no name for "99", and the title keeps its two apostrophes
    // with nothing between them.
    const Workbook book = BuildInvestTableWorkbook(a, ObjectNameOf(xml::Document(), "99"));
    const Sheet& s = book.sheet(0);
    EXPECT_TRUE(s.value(8, 4).isNumber());
    EXPECT_EQ(s.value(8, 4).number(), 15300000);
    EXPECT_TRUE(s.value(9, 4).isText());
    EXPECT_EQ(text(s, "A2"), QStringLiteral("ОБЕКТ ''"));
}

TEST(TableWorkbook, PrintWritesTheFileAndOpensIt)
{
    CardFixture f("mrrb");
    auto table = f.openTable("1");
    table->cmdExcel->click();
    ASSERT_EQ(f.workbooksOpened.size(), 1) << f.msg.texts().join("|").toStdString();
    const QJsonObject book = readBack(f.workbooksOpened.first());
    const QJsonObject sheet = book["sheets"].toObject()[QStringLiteral("Таблица за оценка")].toObject();
    const QJsonObject cells = sheet["cells"].toObject();
    EXPECT_EQ(cells["A1"].toObject()["v"].toString(), QStringLiteral("ОБЩА ТАБЛИЦА ЗА ОЦЕНКА НА ИНВЕСТИЦИОНЕН ПРОЕКТ"));
    EXPECT_EQ(cells["C4"].toObject()["v"].toString(), QStringLiteral("Да")); // item 1 answered yes
    EXPECT_EQ(cells["C6"].toObject()["v"].toString(), QStringLiteral("Не")); // item 3 answered no
    EXPECT_EQ(cells["D23"].toObject()["v"].toString(), QStringLiteral("15 %"));
    // Grade row 5 is array row 15 and so sheet row 18. The amount comes back as a JSON number, not
    // a string.
    EXPECT_EQ(cells["D18"].toObject()["v"].toDouble(), 15300000.0);
    EXPECT_EQ(cells["A2"].toObject()["border"].toObject()["l"].toString(), QStringLiteral("double"));
    EXPECT_EQ(cells["A1"].toObject()["font"].toObject()["size"].toDouble(), 14.0);
    EXPECT_EQ(sheet["rows"].toObject()["1"].toDouble(), 50.0);
    EXPECT_TRUE(sheet["merged"].toArray().contains(QStringLiteral("D4:D6")));
}
