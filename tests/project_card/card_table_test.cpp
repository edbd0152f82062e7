// The card and its evaluation table together: the table's "Изход" gives
// back only the table, and its "Запис" writes only the table.

#include "card_fixture.h"
#include "card_records.h"
#include "frm_card.h"
#include "frm_table.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace project_card;
using card_tests::CardFixture;

namespace {

QString diskText(CardFixture& f, const QString& objectId, const QString& itemId)
{
    return CardItemText(f.diskElement(objectId).firstChildElement("card"), itemId);
}

} // namespace

TEST(CardAndTable, TableExitKeepsTheCardsEditsBeforeAndAfter)
{
    CardFixture f;
    auto card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#102"));
    card->txtCardItem->setPlainText("преди таблицата");
    int runs = 0;
    card->setTableRunner([&](frmTable& table) {
        ++runs;
        table.DocsDoubleClick(5, 2);
        table.cmdExit->click();
    });
    card->cmdTable->click();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(f.element("12").firstChildElement("table")); // the table the window made is gone again
    // The selected item is shown again from the document as it now stands.
    EXPECT_EQ(card->txtCardItem->toPlainText(), QStringLiteral("преди таблицата"));
    ASSERT_TRUE(card_tests::selectNode(*card, "#103"));
    card->txtCardItem->setPlainText("след таблицата");
    card->cmdSave->click();
    f.finishLikeCaller();
    EXPECT_EQ(diskText(f, "12", "102"), QStringLiteral("преди таблицата"));
    EXPECT_EQ(diskText(f, "12", "103"), QStringLiteral("след таблицата"));
    EXPECT_FALSE(f.diskElement("12").firstChildElement("table"));
}

TEST(CardAndTable, TableSaveWritesTheTableButNotTheCardsText)
{
    CardFixture f;
    auto card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#102"));
    card->txtCardItem->setPlainText("не е потвърден");
    const QString before = diskText(f, "12", "102");
    card->setTableRunner([&](frmTable& table) {
        table.GradeDoubleClick(13, 3);
        table.cmdSave->click();
    });
    card->cmdTable->click();
    EXPECT_EQ(diskText(f, "12", "102"), before);
    EXPECT_EQ(f.diskElement("12").selectSingle("table/item[@id='20']").text(), QStringLiteral("1"));

    // Leaving the card without saving keeps what the table wrote.
    card->cmdEsc->click();
    f.finishLikeCaller();
    EXPECT_EQ(CardItemText(f.element("12").firstChildElement("card"), "102"), before);
    EXPECT_EQ(f.element("12").selectSingle("table/item[@id='20']").text(), QStringLiteral("1"));
}

TEST(CardAndTable, TableClosedByTheBoxIsSavedWithTheCard)
{
    CardFixture f;
    auto card = f.openCard("12");
    card->setTableRunner([&](frmTable& table) {
        table.DocsDoubleClick(1, 2);
        table.reject();
    });
    card->cmdTable->click();
    EXPECT_FALSE(f.diskElement("12").firstChildElement("table"));
    card->cmdSave->click();
    f.finishLikeCaller();
    EXPECT_EQ(f.diskElement("12").selectSingle("table/item[@id='1']").text(), QStringLiteral("1"));
}
