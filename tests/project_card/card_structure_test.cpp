// The card structure by the project's value class, and the tree built from it.

#include "card_fixture.h"
#include "card_structure.h"
#include "frm_card.h"
#include "xml_tools.h"

#include <QTreeWidget>

#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace project_card;
using card_tests::CardFixture;

// Both limits belong to the lower class: 100000 is still contentu and 100001 is contentb, 1000000
// is still contentb and 1000001 is contento. Negative values and zero fall into the lowest class.
// The last value does not fit in 32 bits, so it also guards the width of the parameter.
TEST(CardStructure, ClassLimits)
{
    const struct {
        qint64 value;
        const char* cls;
    } cases[] = {
        {-5, "contentu"},       {0, "contentu"},         {100000, "contentu"}, {100001, "contentb"},
        {1000000, "contentb"}, {1000001, "contento"}, {5000000000, "contento"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CardClassFor(c.value), QString::fromLatin1(c.cls));
    }
}

// The window takes its class from the project sum, or from the total
// estimate (sofia #12: 86000 + 6000 + ...) when there is no usable sum.
TEST(CardStructure, WindowChoosesTheClassOfTheProject)
{
    // With investproject 0 the sum of 5000000 is ignored and the estimate decides: 86000 + 6000 =
    // 92000, which is contentu. An empty, zero or negative sum falls back in the same way, and -7
    // with 994000 gives exactly 1000000, the last value of contentb. A sum of 1 is usable, so it
    // wins over an estimate of 5000000.
    const struct {
        const char* investproject;
        const char* sum;
        const char* firstEstimate; // the text of total/pos/src id 1 (the others add 6000)
        const char* cls;
    } cases[] = {
        {"1", "100000", "86000", "contentu"},   {"1", "100001", "86000", "contentb"},
        {"1", "1000000", "86000", "contentb"},  {"1", "1000001", "86000", "contento"},
        {"1", "0", "86000", "contentu"},        {"1", "0", "1500000", "contento"},
        {"1", "", "500000", "contentb"},        {"0", "5000000", "86000", "contentu"},
        {"1", "-7", "994000", "contentb"},      {"1", "1", "5000000", "contentu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.investproject) + " " + c.sum + " " + c.firstEstimate);
        CardFixture f;
        // The element is edited in memory before the card is opened, because the card reads its
        // object from there.
        xml::Node element = f.element("12");
        element.setAttr("investproject", QString::fromLatin1(c.investproject));
        core::SetChildText(element, "investprojectsum", QString::fromLatin1(c.sum));
        element.selectSingle("total/pos/src[@id='1']").setText(QString::fromLatin1(c.firstEstimate));
        auto card = f.openCard("12");
        EXPECT_EQ(card->cardClass(), QString::fromLatin1(c.cls));
        const xml::Node content = f.state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/") + c.cls);
        ASSERT_EQ(card->treeCard->topLevelItemCount(), 1);
        // The root's text is the name and version of the class's own structure, so this also
        // proves that the tree was built from the class reported above.
        EXPECT_EQ(card->treeCard->topLevelItem(0)->text(0),
                  content.attr("name").trimmed() + " " + content.attr("version").trimmed() + "г.");
    }
}

TEST(CardStructure, TreeFollowsTheStructureNesting)
{
    CardFixture f;
    auto card = f.openCard("12");
    QStringList keys;
    // Each node becomes key:depth plus g for a group or l for a leaf, so one comparison covers
    // order, nesting and kind. For example, "#201:2l" is a leaf two levels below the root.
    for (const CardTreeNode& n : card->cardTree().nodes)
        keys << n.key + ":" + QString::number(n.depth) + (n.hasChildren ? "g" : "l");
    EXPECT_EQ(keys, (QStringList{"#:0g", "#1:1g", "#101:2l", "#102:2l", "#103:2l", "#2:1g", "#201:2l", "#202:2l",
                                 "#3:1g", "#301:2l"}));
    QTreeWidgetItem* root = card->treeCard->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("Технически параметри"));
    ASSERT_EQ(root->child(1)->childCount(), 2);
    EXPECT_EQ(root->child(1)->child(0)->data(0, Qt::UserRole).toString(), QStringLiteral("#201"));
    EXPECT_TRUE(root->child(1)->child(0)->parent()->isExpanded());
    // Selected by the program: the item pane stays closed.
    EXPECT_EQ(card->treeCard->currentItem(), root);
    EXPECT_FALSE(card->txtCardItem->isVisibleTo(card.get()));
}

TEST(CardStructure, MissingStructureGivesTheRootOnly)
{
    CardFixture f;
    // The estimate of object 12 still leads to contentu, whose structure is now gone. Name and
    // version are then both empty, and what remains of the title is the space between them and the
    // "г.".
    f.state.StrDoc.selectSingle("/nomenclatures/contentu").remove();
    auto card = f.openCard("12");
    ASSERT_EQ(card->cardTree().nodes.size(), 1);
    EXPECT_EQ(card->treeCard->topLevelItem(0)->text(0), QStringLiteral(" г."));
    EXPECT_EQ(card->treeCard->topLevelItem(0)->childCount(), 0);
}

TEST(CardStructure, DuplicateItemIdsAreKept)
{
    CardFixture f;
    // The extra item goes to the end of the last group, so the usual 10 nodes become 11 and the
    // second "#101" is the last of them. Lookups by key must still find the first one, at index 2
    // after "#" and "#1".
    xml::Node group = f.state.StrDoc.selectSingle("/nomenclatures/contentu/item[@id='3']");
    group.appendElement("item").setAttr("id", "101");
    group.childElements("item").last().setAttr("name", "Повторен");
    auto card = f.openCard("12");
    const CardTree& tree = card->cardTree();
    EXPECT_EQ(tree.nodes.size(), 11);
    EXPECT_EQ(tree.nodes.last().key, QStringLiteral("#101"));
    EXPECT_EQ(tree.indexOf("#101"), 2);
    ASSERT_TRUE(card_tests::selectNode(*card, "#101"));
    // The text shown is the one stored for item 101, since texts are found by item id.
    EXPECT_EQ(card->txtCardItem->toPlainText(), QStringLiteral("Основен ремонт на покрива на читалище „Славянска беседа“"));
}

TEST(CardStructure, FindCardNodeSelectsWithoutShowingTheItem)
{
    CardFixture f;
    auto card = f.openCard("12");
    card->FindCardNode("#202");
    ASSERT_TRUE(card->treeCard->currentItem());
    EXPECT_EQ(card->treeCard->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("#202"));
    EXPECT_FALSE(card->treeCard->topLevelItem(0)->child(0)->isExpanded()); // "#1" is no prefix of "#202"
    // Like the selection made at opening, this one is made by the program, so the commands for an
    // item stay disabled even though "#202" is a leaf.
    EXPECT_FALSE(card->cmdBrowse->isEnabled());
}
