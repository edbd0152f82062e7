// The evaluation table window: creating the table, the yes/no toggles, the
// print array, and its three ways out.

#include "card_fixture.h"
#include "frm_table.h"
#include "table_layout.h"
#include "table_records.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace project_card;
using card_tests::CardFixture;

namespace {

// Ids come in document order and from direct children only, so comparing the list with
// TableItemIds checks the order of the items as well as their presence.
QStringList itemIds(const xml::Node& table)
{
    QStringList ids;
    for (const xml::Node& item : table.childElements("item"))
        ids << item.attr("id");
    return ids;
}

QString itemText(const xml::Node& table, const QString& id)
{
    const xml::Node item = table.selectSingle("item[@id='" + id + "']");
    return item ? item.text() : QStringLiteral("<none>");
}

} // namespace

// In a fresh table the two percentages show "0 %", while schedule and budget stay blank and no
// cell shows yes.
TEST(TableWindow, ObjectWithoutTableGetsTwentyFiveEmptyItemsOnSave)
{
    CardFixture f;
    auto table = f.openTable("12");
    EXPECT_EQ(table->CellText(TableGrid::Grade, 10, 3), QStringLiteral("0 %"));
    EXPECT_EQ(table->CellText(TableGrid::Grade, 11, 3), QStringLiteral("0 %"));
    EXPECT_EQ(table->CellText(TableGrid::Grade, 4, 3), QString());
    EXPECT_EQ(table->CellText(TableGrid::Grade, 5, 3), QString());
    for (const AnswerCell& c : AnswerCells())
        EXPECT_FALSE(table->AnswerShown(c.grid, c.row, c.column)) << c.itemId.toStdString();
    // Cleared after the window is open, so the check below measures the save alone.
    f.state.DataChanged = false;
    table->cmdSave->click();
    EXPECT_EQ(table->result(), frmTable::Saved);
    EXPECT_FALSE(f.state.DataChanged); // the table never sets it

    const xml::Node onDisk = f.diskElement("12").firstChildElement("table");
    ASSERT_TRUE(onDisk);
    // Twenty ids stand before "21.1", which is why it is found at index 20, and four follow it: 20
    // + 1 + 4 = 25.
    EXPECT_EQ(itemIds(onDisk), TableItemIds());
    EXPECT_EQ(TableItemIds().size(), 25);
    EXPECT_EQ(TableItemIds()[20], QStringLiteral("21.1"));
    for (const xml::Node& item : onDisk.childElements("item"))
        EXPECT_TRUE(item.text().isEmpty());
}

// Object 12 has no table of its own and gets one in memory when the window opens, so leaving must
// take that table away again, not just undo the answers. Object 1 must get its earlier answers
// back.
TEST(TableWindow, ExitGivesBackTheTableAsItStood)
{
    for (const char* objectId : {"12", "1"}) { // without a table, with one
        SCOPED_TRACE(objectId);
        CardFixture f;
        const QByteArray before = f.diskBytes();
        // Taken before openTable, because opening alone already changes an object without a table.
        const QString element = f.element(objectId).markup();
        auto table = f.openTable(objectId);
        table->DocsDoubleClick(5, 2);
        table->GradeDoubleClick(13, 3);
        table->cmdExit->click();
        EXPECT_EQ(table->result(), frmTable::Exited);
        EXPECT_EQ(f.element(objectId).markup(), element);
        EXPECT_EQ(f.diskBytes(), before);
    }
}

// Unlike "Изход", this way out does not restore the element: the toggled item 6 stays "1" in the
// document while the file keeps its bytes.
TEST(TableWindow, CloseBoxKeepsTheChangesInMemoryOnly)
{
    CardFixture f;
    const QByteArray before = f.diskBytes();
    auto table = f.openTable("1");
    table->DocsDoubleClick(7, 2);
    table->reject();
    EXPECT_EQ(table->result(), frmTable::ClosedByBox);
    EXPECT_EQ(itemText(f.element("1").firstChildElement("table"), "6"), "1");
    EXPECT_EQ(f.diskBytes(), before);
}

// An empty answer becomes "1" on the first double click and "0" on the second; it does not go back
// to empty.
TEST(TableWindow, DoubleClickTogglesTheItemOfTheCell)
{
    CardFixture f;
    auto table = f.openTable("12");
    // This handle is fetched once and read after each click, so it must refer to the live element
    // that the window edits, not to a copy.
    const xml::Node t = f.element("12").firstChildElement("table");
    table->DocsDoubleClick(5, 2);
    EXPECT_TRUE(table->AnswerShown(TableGrid::Docs, 5, 2));
    EXPECT_EQ(itemText(t, "4"), "1");
    table->DocsDoubleClick(5, 2);
    EXPECT_FALSE(table->AnswerShown(TableGrid::Docs, 5, 2));
    EXPECT_EQ(itemText(t, "4"), "0");

    // Rows map to items around the headings. Docs rows 1 to 3 are items 1 to 3 and rows 5 to 9 are
    // items 4 to 8. Grade rows 1 to 11 are items 9 to 19 (row 11 gives 11 + 8 = 19), row 13 is
    // item 20 and rows 15 to 19 are items 21.1 to 21.5. The answer sits in column 2 up to Grade
    // row 11 and in column 3 from row 13 on.
    const struct {
        TableGrid grid;
        int row, column;
        const char* item;
    } cells[] = {
        {TableGrid::Docs, 1, 2, "1"},    {TableGrid::Docs, 3, 2, "3"},    {TableGrid::Docs, 9, 2, "8"},
        {TableGrid::Grade, 1, 2, "9"},   {TableGrid::Grade, 11, 2, "19"}, {TableGrid::Grade, 13, 3, "20"},
        {TableGrid::Grade, 15, 3, "21.1"}, {TableGrid::Grade, 19, 3, "21.5"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.item);
        (c.grid == TableGrid::Docs ? table->DocsDoubleClick(c.row, c.column) : table->GradeDoubleClick(c.row, c.column));
        EXPECT_TRUE(table->AnswerShown(c.grid, c.row, c.column));
        EXPECT_EQ(itemText(t, QString::fromLatin1(c.item)), "1");
    }
    table->cmdSave->click();
    const xml::Node onDisk = f.diskElement("12").firstChildElement("table");
    // Item 4 was switched on and off again, so an explicit "0" reaches the file.
    EXPECT_EQ(itemText(onDisk, "4"), "0");
    EXPECT_EQ(itemText(onDisk, "21.5"), "1");
}

TEST(TableWindow, HeadingsAndTextCellsChangeNothing)
{
    CardFixture f;
    f.chosen.clear();
    auto table = f.openTable("12");
    // Taken after opening, so the items created for a new table are already part of the text
    // compared at the end.
    const QString before = f.element("12").firstChildElement("table").markup();
    // Rows 0 and 4 of Docs and rows 0, 12 and 14 of Grade carry no answer in any of their four
    // columns.
    for (int c = 0; c < 4; ++c) {
        table->DocsDoubleClick(0, c);
        table->DocsDoubleClick(4, c);
        table->GradeDoubleClick(0, c);
        table->GradeDoubleClick(12, c);
        table->GradeDoubleClick(14, c);
    }
    // Rows 4, 5, 10 and 11 are left out because column 3 holds an editable value there.
    for (int r : {1, 2, 3, 6, 7, 8, 9})
        table->GradeDoubleClick(r, 3);
    table->DocsDoubleClick(5, 0);
    table->DocsDoubleClick(5, 1);
    // Row 13 has its answer in column 3, so column 2, which is the answer column further up, must
    // do nothing here.
    table->GradeDoubleClick(13, 2);
    table->GradeDoubleClick(3, 0);
    EXPECT_EQ(f.element("12").firstChildElement("table").markup(), before);
}

TEST(TableWindow, AnswersAndValuesAreReadFromTheFile)
{
    CardFixture f("mrrb");
    auto table = f.openTable("1");
    const xml::Node t = f.element("1").firstChildElement("table");
    // The expected state comes from the document itself, so the loop covers each answer cell
    // without a second list to keep in step with the data.
    for (const AnswerCell& c : AnswerCells())
        EXPECT_EQ(table->AnswerShown(c.grid, c.row, c.column), itemText(t, c.itemId) == "1") << c.itemId.toStdString();
    EXPECT_EQ(table->CellText(TableGrid::Grade, 4, 3), QStringLiteral("30 мес."));
    EXPECT_EQ(table->CellText(TableGrid::Grade, 5, 3), QStringLiteral("15300000"));
    EXPECT_EQ(table->CellText(TableGrid::Grade, 10, 3), QStringLiteral("15 %"));
    EXPECT_EQ(table->CellText(TableGrid::Grade, 11, 3), QStringLiteral("10 %"));
}

// The texts are set in memory before the window opens, because the cells take their first state
// from the document at that moment.
TEST(TableWindow, OddItemTextsAndMissingItems)
{
    CardFixture f;
    xml::Node t = f.element("1").firstChildElement("table");
    // sofia #1 has no item 3 and no item 20; give other items odd texts.
    t.selectSingle("item[@id='4']").setText("1e99");
    // Text that is no number counts as no, and so does "1e99", a number far too large for an
    // integer; "2" below counts as yes although it is not "1".
    t.selectSingle("item[@id='5']").setText("x");
    t.selectSingle("item[@id='9']").setText("2");
    auto table = f.openTable("1");
    EXPECT_FALSE(table->AnswerShown(TableGrid::Docs, 3, 2));
    EXPECT_FALSE(table->AnswerShown(TableGrid::Docs, 5, 2));
    EXPECT_FALSE(table->AnswerShown(TableGrid::Docs, 6, 2));
    EXPECT_TRUE(table->AnswerShown(TableGrid::Grade, 1, 2));
    // A double click on a cell whose item is missing adds the item with the answer "1"; the next
    // line does the same for item 20.
    table->DocsDoubleClick(3, 2);
    table->GradeDoubleClick(13, 3);
    EXPECT_EQ(itemText(t, "3"), "1");
    EXPECT_EQ(itemText(t, "20"), "1");
    // The odd text was shown as no, so the toggle replaces "1e99" with a plain "1".
    table->DocsDoubleClick(5, 2);
    EXPECT_EQ(itemText(t, "4"), "1");
}

TEST(TableWindow, PicturesComeFromTheProgramFolderOrAreDrawn)
{
    CardFixture f;
    {
        // The inner block closes this window before the picture files are removed, so the second
        // window has to find its pictures anew.
        auto table = f.openTable("1");
        QImage yes;
        ASSERT_TRUE(yes.load(QDir(f.folder.path()).filePath("checkYes.bmp")));
        // Both sides are brought to one pixel format, since passing through a pixmap may change
        // the format and the images would then compare as different.
        EXPECT_EQ(table->PictureShown(TableGrid::Docs, 1, 2).toImage().convertToFormat(QImage::Format_RGB32),
                  yes.convertToFormat(QImage::Format_RGB32));
        EXPECT_FALSE(table->PictureShown(TableGrid::Docs, 5, 3).isNull()); // the attach picture
    }
    for (const char* name : {"checkYes.bmp", "uncheckNo.bmp", "browse.bmp"})
        ASSERT_TRUE(QFile::remove(QDir(f.folder.path()).filePath(name)));
    // Two pictures are now missing and this one exists but cannot be decoded, so both ways of
    // failing to load lead to a drawn picture.
    QFile damaged(QDir(f.folder.path()).filePath("checkYes.bmp"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("BM not a picture");
    damaged.close();

    auto table = f.openTable("1");
    const QImage yes = table->PictureShown(TableGrid::Docs, 1, 2).toImage(); // item 1 is yes
    const QImage no = table->PictureShown(TableGrid::Docs, 3, 2).toImage();  // item 3 is absent: no
    ASSERT_FALSE(yes.isNull());
    ASSERT_FALSE(no.isNull());
    // The drawn pictures must differ from each other, or yes and no would look the same to the
    // user.
    EXPECT_NE(yes, no);
    table->DocsDoubleClick(3, 2);
    // After the toggle the cell must show exactly the yes picture of row 1, so the drawn one is
    // the same from cell to cell.
    EXPECT_EQ(table->PictureShown(TableGrid::Docs, 3, 2).toImage(), yes);
    EXPECT_TRUE(table->AnswerShown(TableGrid::Docs, 3, 2));
}

// The array puts the two grids under each other: Docs rows 0 to 9 stay at 0 to 9, Grade row r goes
// to r + 10, and row 30 is left empty, which makes 10 + 20 + 1 = 31 rows.
TEST(TableWindow, PrintArrayOfAFreshTable)
{
    CardFixture f;
    auto table = f.openTable("12");
    const PrintArray a = table->GridToArrayInvestTable();
    ASSERT_EQ(a.size(), 31);
    // Heading rows repeat their text in the first four columns, so each of the four cells must
    // equal the first.
    for (int r : {0, 4, 10, 22}) {
        SCOPED_TRACE(r);
        ASSERT_EQ(a[r].size(), 5);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(a[r][c], a[r][0]);
        EXPECT_FALSE(a[r][0].isEmpty());
    }
    EXPECT_EQ(a[0][0], QStringLiteral("СЪОТВЕТСТВИЕ СЪС СТРАТЕГИЧЕСКИ ДОКУМЕНТИ"));
    EXPECT_EQ(a[22][0], QStringLiteral("ПУБЛИЧНО-ЧАСТНО ПАРТНЬОРСТВО"));
    QList<int> noRows = {1, 2, 3, 5, 6, 7, 8, 9};
    for (int r = 11; r <= 21; ++r)
        noRows << r;
    for (int r : noRows)
        EXPECT_EQ(a[r][2], QStringLiteral("Не")) << r;
    // Row 24, which is Grade row 14, is left out because it has no answer. The others have theirs
    // in column 3, as in the grid.
    for (int r : {23, 25, 26, 27, 28, 29})
        EXPECT_EQ(a[r][3], QStringLiteral("Не")) << r;
    EXPECT_EQ(a[20][3], QStringLiteral("0 %"));
    EXPECT_EQ(a[21][3], QStringLiteral("0 %"));
    // A cell beside a document row holds one blank, not an empty string, so the comparison has to
    // be exact.
    EXPECT_EQ(a[1][3], QStringLiteral(" "));
    EXPECT_EQ(a[1][0], QStringLiteral("1."));
    EXPECT_EQ(a[25][1], QStringLiteral("  -   Концесия."));
    // The caption is repeated in column 2 because these rows have no answer there; on the sheet
    // the two cells are merged.
    EXPECT_EQ(a[25][2], a[25][1]);
    for (int c = 0; c < 5; ++c)
        EXPECT_TRUE(a[30][c].isEmpty());
    for (int r = 0; r < 31; ++r)
        EXPECT_TRUE(a[r][4].isEmpty());

    table->GradeDoubleClick(1, 2);
    // The array is built from the grid on each call, so the toggle shows in a second call: Grade
    // row 1 is array row 11.
    EXPECT_EQ(table->GridToArrayInvestTable()[11][2], QStringLiteral("Да"));
}
