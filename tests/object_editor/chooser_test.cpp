// The classifier choosers over the demo structure file.

#include "classifier_chooser.h"
#include "editor_fixture.h"
#include "editor_widgets.h"
#include "widget_helpers.h"

#include <QPushButton>
#include <QTreeWidget>

using namespace object_editor;
using namespace editor_tests;

// Checks the classifier choosers by building ChooserDialog objects on a fresh demo program and
// driving their tree directly, without running a modal loop. A test seeds the remembered id in the
// state or the tag of a box, makes a tree item current and calls confirm() or emits a tree signal.
// The outcome is then read in three places: the box, the remembered id in the state and the
// scripted messages. State, messages and boxes are declared before the dialog that receives them,
// so they outlive it.
TEST(Chooser, CaptionsAndRoots)
{
    DemoProgram demo;
    ClassifierBox box;
    const struct {
        ChooserKind kind;
        const char* caption;
        const char* root;
        int entries;
    } cases[] = {{ChooserKind::Region, "Избор на регион", "Общини", 16},
                 {ChooserKind::Function, "Избор на фунция и група", "Функции и групи", 20},
                 {ChooserKind::Politics, "Избор на Политики и Програми", "Политики и програми", 16}};
    for (const auto& c : cases) {
        ChooserDialog d(demo.state, demo.messages, c.kind, {&box, nullptr});
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.caption));
        ASSERT_EQ(d.tree()->topLevelItemCount(), 1);
        EXPECT_EQ(d.tree()->topLevelItem(0)->text(0), QString::fromUtf8(c.root));
        // PreorderItems also counts the root, hence the minus one: 16 entries mean 17 items in the
        // tree, on whatever level they stand.
        EXPECT_EQ(PreorderItems(d.tree()).size() - 1, c.entries) << c.caption;
    }
}

TEST(Chooser, RegionChoiceArrivesInTheBoxWithItsMemory)
{
    DemoProgram demo;
    ClassifierBox box;
    // Target 0 selects the first box of the pair, so the second may be null here.
    demo.state.ChooserTarget = 0;
    // The box has no tag yet, so the preselection below can only come from this remembered id.
    demo.state.CurRegionID = QStringLiteral("9403");
    ChooserDialog d(demo.state, demo.messages, ChooserKind::Region, {&box, nullptr});
    ASSERT_NE(d.tree()->currentItem(), nullptr);
    EXPECT_EQ(d.tree()->currentItem()->text(0), QStringLiteral("Провадия"));
    d.tree()->setCurrentItem(ItemById(d.tree(), QStringLiteral("9303")));
    EXPECT_TRUE(d.confirm());
    EXPECT_EQ(box.tag(), QStringLiteral("9303"));
    // The box text is built, not copied from the tree: the item of 9403 reads just "Провадия",
    // while a chosen region arrives with a leading part and "общ." before its name.
    EXPECT_EQ(box.text(), QStringLiteral("Пловдив - общ.Карлово"));
    EXPECT_EQ(demo.state.CurRegionID, QStringLiteral("9303"));
    EXPECT_TRUE(demo.messages.shown().isEmpty());
}

TEST(Chooser, FunctionAndPolicyTextsNameTheParent)
{
    DemoProgram demo;
    ClassifierBox box;
    {
        // The inner scope destroys the function chooser before the policy chooser opens on the
        // same box.
        ChooserDialog d(demo.state, demo.messages, ChooserKind::Function, {&box, nullptr});
        d.tree()->setCurrentItem(ItemById(d.tree(), QStringLiteral("5602")));
        EXPECT_TRUE(d.confirm());
        EXPECT_EQ(box.text(), QStringLiteral("Икономически дейности и услуги - Туризъм"));
        EXPECT_EQ(demo.state.LastFunctionID, QStringLiteral("5602"));
    }
    ChooserDialog d(demo.state, demo.messages, ChooserKind::Politics, {&box, nullptr});
    QTreeWidgetItem* item = ItemById(d.tree(), QStringLiteral("8302"));
    // A double click on a leaf confirms.
    emit d.tree()->itemDoubleClicked(item, 0);
    EXPECT_EQ(box.tag(), QStringLiteral("8302"));
    EXPECT_EQ(box.text(), QStringLiteral("Политика в областта на околната среда - Програма „Управление на отпадъците“"));
    EXPECT_EQ(demo.state.CurPoliticsID, QStringLiteral("8302"));
}

TEST(Chooser, OnlyALeafIsAChoice)
{
    DemoProgram demo;
    ClassifierBox box;
    // An earlier choice is put in the box so that a refused confirm() which still wrote something
    // would show up in the tag.
    box.setChoice(QStringLiteral("9101"), QStringLiteral("София-град - общ.Столична"));
    const struct {
        ChooserKind kind;
        const char* refusal;
    } cases[] = {{ChooserKind::Region, "Изберете регион от последно ниво на класификатора"},
                 {ChooserKind::Function, "Изберете последно ниво на класификатора"},
                 {ChooserKind::Politics, "Изберете последно ниво на класификатора"}};
    for (const auto& c : cases) {
        // The program is shared by the three cases, so without clearing, the count of two below
        // would become four in the second case.
        demo.messages.clear();
        ChooserDialog d(demo.state, demo.messages, c.kind, {&box, nullptr});
        QTreeWidgetItem* root = d.tree()->topLevelItem(0);
        // Neither the root nor its first child is on the last level. confirm() is called directly,
        // so the second refusal is reported although the first has already disabled the button.
        for (QTreeWidgetItem* item : {root, root->child(0)}) {
            d.tree()->setCurrentItem(item);
            EXPECT_FALSE(d.confirm());
            EXPECT_FALSE(d.okButton()->isEnabled());
        }
        ASSERT_EQ(demo.messages.shown().size(), 2);
        EXPECT_EQ(demo.messages.shown()[0].text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(demo.messages.shown()[0].title, QStringLiteral("Внимание!"));
        EXPECT_EQ(demo.messages.shown()[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(box.tag(), QStringLiteral("9101"));
        // A click on a node enables "Потвърди" again.
        emit d.tree()->itemClicked(root->child(0), 0);
        EXPECT_TRUE(d.okButton()->isEnabled());
    }
}

TEST(Chooser, PreselectionMatchesTheExactId)
{
    DemoProgram demo;
    ClassifierBox box;
    demo.state.CurRegionID = QStringLiteral("940"); // a part of 9401..9403 only
    {
        ChooserDialog d(demo.state, demo.messages, ChooserKind::Region, {&box, nullptr});
        // A match by substring or prefix would select one of the 940x regions here.
        EXPECT_EQ(d.tree()->currentItem(), nullptr);
        EXPECT_TRUE(d.tree()->selectedItems().isEmpty());
    }
    // "0" names no policy: nothing is preselected, rather than any key
    // holding a zero.
    box.setTag(QStringLiteral("0"));
    {
        ChooserDialog d(demo.state, demo.messages, ChooserKind::Politics, {&box, nullptr});
        EXPECT_EQ(d.tree()->currentItem(), nullptr);
    }
    // Without a remembered function the target box's tag is used.
    box.setTag(QStringLiteral("5201"));
    // LastFunctionID is still empty in this test, which is what lets the tag 5201 decide.
    ChooserDialog d(demo.state, demo.messages, ChooserKind::Function, {&box, nullptr});
    ASSERT_NE(d.tree()->currentItem(), nullptr);
    EXPECT_EQ(ItemId(d.tree()->currentItem()), QStringLiteral("5201"));
    // Preselecting must also open the branch, or the current item would stay hidden under a
    // collapsed parent.
    EXPECT_TRUE(d.tree()->currentItem()->parent()->isExpanded());
}

TEST(Chooser, FunctionIdsMatchInAnyCase)
{
    DemoProgram demo;
    // Replaces the structure in memory with a single group and a single function, whose id is in
    // lower case while the remembered one is in upper case.
    demo.state.StrDoc.loadText(QStringLiteral("<nomenclatures><funcgroups><item id='G1' name='Група'>"
                                              "<item id='f12' name='Функция'/></item></funcgroups></nomenclatures>"));
    demo.state.LastFunctionID = QStringLiteral("F12");
    ClassifierBox box;
    ChooserDialog d(demo.state, demo.messages, ChooserKind::Function, {&box, nullptr});
    ASSERT_NE(d.tree()->currentItem(), nullptr);
    // The item keeps the id as the structure spells it, so "f12" is found by "F12" but is not
    // rewritten to it.
    EXPECT_EQ(ItemId(d.tree()->currentItem()), QStringLiteral("f12"));
}

TEST(Chooser, CancelChangesNothing)
{
    DemoProgram demo;
    ClassifierBox box;
    box.setChoice(QStringLiteral("8101"), QStringLiteral("x"));
    demo.state.CurPoliticsID = QStringLiteral("8101");
    ChooserDialog d(demo.state, demo.messages, ChooserKind::Politics, {&box, nullptr});
    // Moves the selection away from 8101. Otherwise a cancel that wrote the current item would
    // leave the same values and go unnoticed.
    d.tree()->setCurrentItem(ItemById(d.tree(), QStringLiteral("8502")));
    d.escapeButton()->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(box.tag(), QStringLiteral("8101"));
    EXPECT_EQ(box.text(), QStringLiteral("x"));
    EXPECT_EQ(demo.state.CurPoliticsID, QStringLiteral("8101"));
}

TEST(Chooser, WritesOnlyIntoTheEditorThatChooserTargetNames)
{
    DemoProgram demo;
    ClassifierBox wizardBox, editorBox;
    wizardBox.setTag(QStringLiteral("5101"));
    editorBox.setTag(QStringLiteral("5301"));
    // Target 1 selects the second box, both for the preselection and for the write. The two boxes
    // carry different tags so that a mix-up is visible.
    demo.state.ChooserTarget = 1;
    ChooserDialog d(demo.state, demo.messages, ChooserKind::Function, {&wizardBox, &editorBox});
    EXPECT_EQ(ItemId(d.tree()->currentItem()), QStringLiteral("5301")); // the editor's own tag
    d.tree()->setCurrentItem(ItemById(d.tree(), QStringLiteral("5502")));
    ASSERT_TRUE(d.confirm());
    EXPECT_EQ(editorBox.tag(), QStringLiteral("5502"));
    EXPECT_EQ(wizardBox.tag(), QStringLiteral("5101"));
    EXPECT_TRUE(wizardBox.text().isEmpty());
}

TEST(Chooser, EmptyClassifierOpensAndRefusesTheRoot)
{
    DemoProgram demo;
    // The region list is present but empty and the two other classifiers are absent; both
    // situations must give a tree with just its root.
    demo.state.StrDoc.loadText(QStringLiteral("<nomenclatures><region/></nomenclatures>"));
    ClassifierBox box;
    box.setChoice(QStringLiteral("9101"), QStringLiteral("старо"));
    for (ChooserKind kind : {ChooserKind::Region, ChooserKind::Function, ChooserKind::Politics}) {
        ChooserDialog d(demo.state, demo.messages, kind, {&box, nullptr});
        ASSERT_EQ(PreorderItems(d.tree()).size(), 1);
        d.tree()->setCurrentItem(d.tree()->topLevelItem(0));
        // The root has no children here, yet it is still refused: being childless does not make it
        // a choice.
        EXPECT_FALSE(d.confirm());
    }
    EXPECT_EQ(box.tag(), QStringLiteral("9101"));
    EXPECT_EQ(box.text(), QStringLiteral("старо"));
}
