// Free text per card item: the editor's text in the file with "\n", the
// header fields, and leaving the card with and without saving.

#include "card_fixture.h"
#include "card_records.h"
#include "frm_card.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace project_card;
using card_tests::CardFixture;

namespace {

QString storedText(const xml::Node& element, const QString& itemId)
{
    const xml::Node r = element.selectSingle("card/item[@id='" + itemId + "'][@file='0']");
    return r ? r.text() : QStringLiteral("<none>");
}

} // namespace

TEST(CardText, LineBreaksRoundTripThroughTheFile)
{
    CardFixture f;
    {
        // The inner block destroys the first card before the data is saved and opened again, so
        // the second card can only show what went through the file.
        auto card = f.openCard("12");
        ASSERT_TRUE(card_tests::selectNode(*card, "#202"));
        card->txtCardItem->setPlainText(QStringLiteral("  ред1\nред2  "));
        card->cmdSave->click();
        EXPECT_TRUE(f.state.DataChanged);
        EXPECT_EQ(card->result(), QDialog::Accepted);
    }
    f.finishLikeCaller();
    // Compared as raw bytes in the file's own encoding. The line break must be stored as the two
    // characters backslash and n, not as a real break, and the outer spaces must be gone.
    EXPECT_TRUE(f.diskBytes().contains(xml::toCp1251(
        QStringLiteral("<item id=\"202\" file=\"0\">ред1\\nред2</item>"))));

    auto again = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*again, "#202"));
    EXPECT_EQ(again->txtCardItem->toPlainText(), QStringLiteral("ред1\nред2"));
    EXPECT_TRUE(again->txtCardItem->isVisibleTo(again.get()));
    EXPECT_FALSE(again->txtCardItem->isReadOnly());
    EXPECT_EQ(again->LabelText->text(), QStringLiteral("Технически параметри"));
    EXPECT_EQ(again->lblList->text(), QStringLiteral("Списък с прикачени файлове"));
}

TEST(CardText, StoredTextsAreTrimmedAndBlankTextsRemoveTheItem)
{
    // Whitespace is cut only at the two ends: the blank line between the letters in the second
    // case survives as two stored breaks. A "\r\n" counts as one break, and a text of nothing but
    // whitespace removes the record instead of leaving an empty one.
    const struct {
        QString typed;
        QString stored;
    } cases[] = {
        {QStringLiteral("текст"), QStringLiteral("текст")},
        {QStringLiteral("\n\n  а\n\nб \n"), QStringLiteral("а\\n\\nб")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a\\nb")},
        {QStringLiteral("   \n \n  "), QStringLiteral("<none>")},
        {QString(), QStringLiteral("<none>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        CardFixture f;
        auto card = f.openCard("12");
        ASSERT_TRUE(card_tests::selectNode(*card, "#103"));
        card->txtCardItem->setPlainText(c.typed);
        // Read straight after typing, without a save: the editor's text goes into the document in
        // memory as it changes.
        EXPECT_EQ(storedText(f.element("12"), "103"), c.stored);
        // The count also catches a second record for the same item, which storedText would not
        // reveal.
        EXPECT_EQ(f.element("12").select("card/item[@id='103'][@file='0']").size(), c.stored == "<none>" ? 0 : 1);
    }
}

TEST(CardText, LeavingWithoutSavingKeepsTheFileByteForByte)
{
    for (const char* objectId : {"12", "7"}) { // with a card, and an object without one
        SCOPED_TRACE(objectId);
        CardFixture f;
        const QByteArray before = f.diskBytes();
        auto card = f.openCard(objectId);
        EXPECT_TRUE(f.element(objectId).firstChildElement("card")); // an empty card to work on
        if (card_tests::selectNode(*card, "#102"))
            card->txtCardItem->setPlainText("нов текст");
        card->cmdEsc->click();
        EXPECT_FALSE(f.state.DataChanged);
        // DataChanged is clear, so this reloads the file and drops both the typed text and the
        // empty card made at opening.
        f.finishLikeCaller();
        EXPECT_EQ(f.diskBytes(), before);
        EXPECT_FALSE(f.element(objectId).isNull());
    }
}

TEST(CardText, CloseBoxLeavesDataChangedClear)
{
    CardFixture f;
    auto card = f.openCard("12");
    ASSERT_TRUE(card_tests::selectNode(*card, "#102"));
    card->txtCardItem->setPlainText("x");
    // Cleared by hand after typing, so the check below is about reject() alone.
    f.state.DataChanged = false;
    card->reject(); // what the window manager's close box runs
    EXPECT_FALSE(f.state.DataChanged);
    EXPECT_EQ(card->result(), QDialog::Rejected);
}

TEST(CardText, HeaderFieldsShowTheObject)
{
    CardFixture f("mrrb");
    auto card = f.openCard("1");
    EXPECT_EQ(card->txtName->text(), QStringLiteral("Рехабилитация на път III-861 Асеновград - Бачково, км 0+000 - км 12+400"));
    EXPECT_EQ(card->txtCount->text(), "1");
    EXPECT_EQ(card->txtYear1->text(), "2025");
    EXPECT_EQ(card->txtYear2->text(), "2027");
    EXPECT_EQ(card->txtSoynost->text(), "15210000");
    EXPECT_EQ(card->frmStep2->title(), QStringLiteral("Данни за обект #1"));
    // The break between the two sentences must appear as a real line break in the editor.
    EXPECT_TRUE(card->edtDescription->toPlainText().contains(QStringLiteral("рехабилитация на третокласната пътна мрежа.\nСтроителството")));
    EXPECT_FALSE(card->chkStop->isChecked());
    EXPECT_EQ(card->cardClass(), QStringLiteral("contento"));
}

TEST(CardText, GroupNodeClosesTheItemPane)
{
    CardFixture f;
    auto card = f.openCard("12");
    // A leaf is selected first to open the pane and enable its button. Otherwise the checks below
    // would already hold for a card that was just opened.
    ASSERT_TRUE(card_tests::selectNode(*card, "#101"));
    EXPECT_TRUE(card->cmdBrowse->isEnabled());
    ASSERT_TRUE(card_tests::selectNode(*card, "#2"));
    EXPECT_FALSE(card->txtCardItem->isVisibleTo(card.get()));
    EXPECT_FALSE(card->lstFiles->isVisibleTo(card.get()));
    EXPECT_FALSE(card->cmdBrowse->isEnabled());
    EXPECT_FALSE(card->cmdDelFile->isEnabled());
    EXPECT_EQ(card->lblList->text(), QStringLiteral("Изберете елемент"));
}

TEST(CardText, HelpMessage)
{
    CardFixture f;
    auto card = f.openCard("12");
    card->cmdHelp->click();
    ASSERT_EQ(f.msg.shown().size(), 1);
    const ui::MessageBox& box = f.msg.shown().first();
    EXPECT_EQ(box.title, QStringLiteral("Информация за въвеждане на новите апликационни форми"));
    EXPECT_EQ(box.icon, ui::Icon::Information);
    const QStringList lines = box.text.split('\n');
    // Indexes count from 0, so the fourth and twelfth lines are the blank ones, and the numbered
    // steps begin at index 5.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_TRUE(lines[11].isEmpty());
    EXPECT_EQ(lines[5], QStringLiteral("1. Изберете т.1.1 \"Наименование на проекта\" като се позиционирате върху нея"));
}

TEST(CardText, WindowNeverShrinksBelowItsMinimum)
{
    CardFixture f;
    auto card = f.openCard("12");
    card->show();
    card->resize(10, 10);
    // The new size and the layout take effect through events, so they are processed before
    // anything is measured.
    QApplication::processEvents();
    EXPECT_GE(card->width(), card->minimumWidth());
    EXPECT_GT(card->minimumWidth(), 0);
    // The tree and the editor share the width; the commands stay below the tree.
    card->resize(card->minimumWidth() * 2, card->minimumHeight() * 2);
    QApplication::processEvents();
    // The window is now twice its minimum width, so half the minimum is a quarter of the window.
    // The tree has to take more than that, and the editor exactly as much as the tree.
    EXPECT_GT(card->treeCard->width(), card->minimumWidth() / 2);
    EXPECT_EQ(card->txtCardItem->width(), card->treeCard->width());
    EXPECT_GT(card->frmCommands->y(), card->treeCard->geometry().bottom());
}
