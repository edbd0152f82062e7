// The wizard on the demo data: a new object through the three steps, edits
// of existing objects, the validation messages as the user sees them, the
// cancel paths, the amount boxes and field navigation.

#include "amounts_step.h"
#include "attribute_frame.h"
#include "classifier_chooser.h"
#include "edit_session.h"
#include "editor_fixture.h"
#include "editor_widgets.h"
#include "element_amounts.h"
#include "frm_wizard_new.h"
#include "sources_editor.h"
#include "widget_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>

using namespace object_editor;
using namespace editor_tests;

namespace {

// The start of the step 1 title. The title check joins it to a text that begins with a space, so
// no space belongs at its end.
const QString kMinistry = QStringLiteral("Министерство на регионалното развитие (МРРБ)");

// Types an amount into a box and leaves it, as a user does.
void TypeAmount(AmountBox* box, const QString& text, QWidget* next)
{
    // The text goes in with setText, which sends no key events. A limit that works on typed
    // characters is therefore tested with QTest::keyClicks, as in the nine-digit test.
    Enter(box);
    box->selectAll();
    box->setText(text);
    // Leaving the box is what checks and stores the amount, so the next widget must be able to
    // take the focus. A disabled one ignores setFocus, the box would keep the focus and its amount
    // would not be handled.
    Enter(next);
}

// One opened wizard with its edit session, both working on the state of the caller's DemoProgram,
// which must outlive it. An empty id asks for a new object, which gets its number on opening.
// Members are destroyed in reverse order, so the window goes before the session.
struct Wizard {
    DemoProgram& demo;
    std::unique_ptr<ObjectEditSession> session;
    std::unique_ptr<FrmWizardNew> w;
    Wizard(DemoProgram& d, const QString& id) : demo(d)
    {
        // The id is put into the shared state before the session and the window are built on it.
        // It is left there afterwards, and for a new object the opening replaces the empty id with
        // the number given out.
        demo.state.CurObjectID = id;
        session = std::make_unique<ObjectEditSession>(demo.state);
        w = std::make_unique<FrmWizardNew>(demo.state, demo.messages);
    }
    bool open()
    {
        // The window is loaded and shown without exec(), so the test keeps control and can drive
        // the fields itself. If loading fails nothing is shown. The tests of the program's end
        // call exec() instead.
        if (!w->load())
            return false;
        return ShowActive(*w);
    }
    AttributeFrame* attrs() const { return w->attributes(); }
    AmountsStep* amounts() const { return w->amounts(); }
    SourcesEditor* sources() const { return w->amounts()->sources(); }
};

} // namespace

// Follows one amount through the whole wizard: an estimate of 1000 becomes the section's split of
// 1000, then the proposed source amount of 1000, and is found in all three places of the stored
// element.
TEST(Wizard, NewObjectThroughTheThreeStepsIsSavedAndReloadsEqual)
{
    DemoProgram demo;
    Wizard z(demo, QString());
    ASSERT_TRUE(z.open());
    // The demo counter stands at 17, so the new object is 18. The counter moves on opening, not on
    // saving, which is why a cancelled object has to give its number back.
    EXPECT_EQ(demo.state.CurObjectID, QStringLiteral("18"));
    EXPECT_EQ(demo.workid(), QStringLiteral("18"));

    // Step 1: nothing chosen yet.
    EXPECT_EQ(z.w->step(), 1);
    EXPECT_EQ(z.w->windowTitle(), kMinistry + QStringLiteral(" Стъпка 1/3 - Класификация на обекта"));
    // Red marks a step that is not complete yet and black one that is. The test follows the
    // indicators through every step.
    EXPECT_EQ(z.w->indicator(1)->textColor(), QColor(230, 0, 0));
    EXPECT_FALSE(z.w->saveButton()->isEnabled());
    // ItemByIds compares the whole path of ids from the top, so the item is found by its place in
    // the tree. It has to be of the last level, or step 1 stays incomplete.
    z.w->tree()->setCurrentItem(ItemByIds(z.w->tree(), {"4", "41", "411"}));
    EXPECT_EQ(z.w->indicator(1)->textColor(), QColor(0, 0, 0));
    EXPECT_TRUE(z.w->nextButton()->isDefault());

    // Step 2: the record's defaults, a name, a function through its chooser.
    z.w->next();
    EXPECT_EQ(z.w->step(), 2);
    EXPECT_EQ(z.attrs()->txtCount()->text(), QStringLiteral("1"));
    // Both years start as the working year, 2026. Step 3 depends on this: a start in the working
    // year closes the assimilated boxes, and an end in it fills the split in by itself.
    EXPECT_EQ(z.attrs()->txtYear1()->text(), QStringLiteral("2026"));
    EXPECT_EQ(z.attrs()->txtYear2()->text(), QStringLiteral("2026"));
    z.attrs()->txtName()->setText(QStringLiteral("Реконструкция на водопровод, с. Горно"));
    EXPECT_EQ(z.w->indicator(2)->textColor(), QColor(230, 0, 0)); // no function yet
    // The click opens a modal dialog, so the choice is made by the second function while the
    // dialog is up. ItemById passes over top-level items, so 5401 is looked for among the
    // functions below the groups.
    ASSERT_TRUE(WhenModalOpens<ChooserDialog>([&] { z.attrs()->cmdFunctions()->click(); },
                                              [&](ChooserDialog* d) {
                                                  d->tree()->setCurrentItem(ItemById(d->tree(), QStringLiteral("5401")));
                                                  d->confirm();
                                              }));
    // The field keeps the id in its tag and shows the names of group and function joined by " - ".
    // The id is what gets stored, as the check of the saved element shows.
    EXPECT_EQ(z.attrs()->txtFunctions()->tag(), QStringLiteral("5401"));
    EXPECT_EQ(z.attrs()->txtFunctions()->text(),
              QStringLiteral("Жилищно строителство, БКС и опазване на околната среда - Водоснабдяване и канализация"));
    // The choice is also remembered in the program's state, outside the object being edited.
    EXPECT_EQ(demo.state.LastFunctionID, QStringLiteral("5401"));
    EXPECT_EQ(z.w->indicator(2)->textColor(), QColor(0, 0, 0));

    // Step 3: estimate, section А, its split filled in the final year, one source.
    z.w->next();
    EXPECT_EQ(z.w->step(), 3);
    EXPECT_FALSE(z.w->nextButton()->isEnabled());
    EXPECT_EQ(z.amounts()->shownPage(), z.amounts()->generalPage());
    // Indexes 1 to 4 are the cost types and 5 is their computed sum, so index 0 is not used here.
    // With one amount entered the sum is 1000 as well.
    TypeAmount(z.amounts()->txtPosTotal()[1], QStringLiteral("1000"), z.amounts()->txtPosTotal()[2]);
    EXPECT_EQ(z.amounts()->txtPosTotal()[5]->text(), QStringLiteral("1000"));
    EXPECT_FALSE(z.amounts()->txtPosAssim()[1]->isEnabled()); // starts this year
    // Tab 0 is the general page and tabs 1 to 4 are the sections. The section is ticked before its
    // tab is opened, since the tab of an unticked one shows a hint instead of the amounts.
    z.amounts()->chkPage(1)->click();
    z.amounts()->tabs()->setCurrentIndex(1);
    EXPECT_EQ(z.amounts()->shownPage(), z.amounts()->sectionPage());
    // Nobody types this amount. The object ends in the working year and has one section, so the
    // split takes the estimate less the assimilated part, 1000 - 0 = 1000, and the remainder is 0.
    EXPECT_EQ(z.amounts()->txtPos()[1]->text(), QStringLiteral("1000"));
    EXPECT_EQ(z.amounts()->txtPosOst()[5]->text(), QStringLiteral("0"));
    // Choosing the source fills the list of its types, so the type is chosen after it.
    z.sources()->cmbFinSources()->setCurrentIndex(0);
    ASSERT_EQ(z.sources()->cmbNomenc()->count(), 3);
    EXPECT_EQ(z.sources()->cmbNomenc()->itemText(0),
              QStringLiteral("01 Капиталови разходи по бюджета на ведомството"));
    z.sources()->cmbNomenc()->setCurrentIndex(0);
    Enter(z.sources()->txtSuma()); // proposes what is still to be financed
    EXPECT_EQ(z.sources()->txtSuma()->text(), QStringLiteral("1000"));
    z.sources()->addClicked();
    EXPECT_EQ(z.sources()->grid()->item(0, 0)->text(), QStringLiteral("Републикански бюджет"));
    // Column 3 holds the ids of source and type as a pair. The same two ids are checked below as
    // the attributes id and type of the stored entry.
    EXPECT_EQ(z.sources()->grid()->item(0, 3)->text(), QStringLiteral("1-1"));
    EXPECT_EQ(z.sources()->grid()->rowCount(), 2); // and the blank row
    EXPECT_EQ(z.sources()->txtRazSum()->text(), QStringLiteral("1000"));
    EXPECT_EQ(z.w->indicator(3)->textColor(), QColor(0, 0, 0));

    ASSERT_TRUE(z.w->save()) << demo.messages.texts().join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(demo.state.DataChanged);
    // The session is finished before the file is read back. Its outcome tells whether the edit was
    // saved, and it is also the step that undoes a cancelled one.
    const EditOutcome out = z.session->finish();
    EXPECT_TRUE(out.saved);

    const auto reloaded = demo.reloadData();
    // Comparing the whole documents shows that the file holds what is in memory, so a change to
    // any other object in just one of them would fail here too.
    EXPECT_EQ(reloaded->toBytes(), demo.state.ElmDoc.toBytes());
    // The element lies under the nested dir nodes of the classification chosen in step 1, at the
    // path 4, 41, 411.
    const xml::Node stored =
        reloaded->selectSingle(QStringLiteral("/positions/dir[@id='4']/dir[@id='41']/dir[@id='411']/element[@id='18']"));
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.firstChildElement(QStringLiteral("name")).text(),
              QStringLiteral("Реконструкция на водопровод, с. Горно"));
    EXPECT_EQ(stored.firstChildElement(QStringLiteral("functions")).text(), QStringLiteral("5401"));
    EXPECT_EQ(stored.selectSingle(QStringLiteral("total/pos/src[@id='1']")).text(), QStringLiteral("1000"));
    EXPECT_EQ(stored.selectSingle(QStringLiteral("group[@id='1']/pos/src[@id='1']")).text(), QStringLiteral("1000"));
    // The tag src has two meanings: under pos its id is a cost type, under raz it is a financing
    // source. A query has to name the parent to tell them apart.
    const xml::Node source = stored.selectSingle(QStringLiteral("group[@id='1']/raz/src"));
    EXPECT_EQ(source.attr(QStringLiteral("id")), QStringLiteral("1"));
    EXPECT_EQ(source.attr(QStringLiteral("type")), QStringLiteral("1"));
    EXPECT_EQ(source.text(), QStringLiteral("1000"));
    xml::Document config;
    ASSERT_TRUE(config.loadFile(demo.state.ConfigPath()));
    // The counter must reach the configuration file as well. If it stayed at 17 on disk, the next
    // run could give number 18 out a second time.
    EXPECT_TRUE(config.rootMarkup().contains(QStringLiteral("workid=\"18\"")));
}

TEST(Wizard, SaveShowsTheFirstFailingStepsMessages)
{
    DemoProgram demo;
    const QByteArray data = demo.dataBytes();
    Wizard z(demo, QString());
    ASSERT_TRUE(z.open());
    // No leaf: only step 1 is reported.
    EXPECT_FALSE(z.w->save());
    // The later steps are incomplete too, yet there is one box and it speaks of step 1 alone.
    // Messages are gathered within a step and not across steps.
    ASSERT_EQ(demo.messages.shown().size(), 1);
    EXPECT_EQ(demo.messages.shown()[0].text,
              QStringLiteral("\nСтъпка 1: Не е избран раздел от последно ниво за обект/проект"));
    EXPECT_EQ(demo.messages.shown()[0].title, QStringLiteral("Грешка"));
    EXPECT_EQ(demo.messages.shown()[0].icon, ui::Icon::Critical);

    // A leaf, but no name and no function: both step-2 messages.
    demo.messages.clear();
    z.w->tree()->setCurrentItem(ItemByIds(z.w->tree(), {"1", "12", "121"}));
    // With step 1 in order the check moves on to step 2. Its two messages come in one box, each
    // starting with its own line break.
    EXPECT_FALSE(z.w->save());
    ASSERT_EQ(demo.messages.shown().size(), 1);
    EXPECT_EQ(demo.messages.shown()[0].text,
              QStringLiteral("\nСтъпка 2: Не сте въвели име на обект/проект"
                             "\nСтъпка 2: Полето 'Функции и групи по ЕБК' е задължително!"));
    EXPECT_EQ(z.w->indicator(2)->textColor(), QColor(230, 0, 0));
    // The button is disabled while a step is incomplete. The test calls save() directly, so the
    // method has to do its own checks and cannot rely on the button.
    EXPECT_FALSE(z.w->saveButton()->isEnabled());
    EXPECT_TRUE(z.w->isVisible());
    EXPECT_EQ(demo.dataBytes(), data);
}

TEST(Wizard, CheckButtonReportsTheMunicipalityOnly)
{
    DemoProgram demo;
    Wizard z(demo, QStringLiteral("11"));
    ASSERT_TRUE(z.open());
    z.w->verify();
    EXPECT_EQ(demo.messages.shown().last().text, QStringLiteral("Данните са коректни"));
    EXPECT_EQ(demo.messages.shown().last().title, QStringLiteral("Проверка"));
    // An empty choice clears both the tag and the shown text of the municipality. It is the one
    // thing changed between the two checks, so the second message can come from nothing else.
    z.attrs()->txtRegion()->setChoice(QString(), QString());
    z.w->verify();
    EXPECT_EQ(demo.messages.shown().last().text,
              QStringLiteral("Стъпка 2: не е въведена община, към която принадлежи обекта!"));
    EXPECT_EQ(demo.messages.shown().last().title, QStringLiteral("Проверка на данните"));
    // "Запис" does not ask for a municipality.
    EXPECT_TRUE(z.w->save());
}

TEST(Wizard, CancelledNewObjectLeavesBothFilesAsTheyWere)
{
    DemoProgram demo;
    // The three copies are taken before the wizard exists, because opening it for a new object
    // already moves the counter.
    const QByteArray data = demo.dataBytes();
    const QByteArray config = demo.configBytes();
    const QByteArray memory = demo.state.ElmDoc.toBytes();
    Wizard z(demo, QString());
    ASSERT_TRUE(z.open());
    z.w->tree()->setCurrentItem(ItemByIds(z.w->tree(), {"1", "12", "121"}));
    // The fields of step 2 can be set while step 1 is still shown; the steps share one window and
    // exist from the start.
    z.attrs()->txtName()->setText(QStringLiteral("Отказан"));
    z.w->next();
    z.w->next();
    TypeAmount(z.amounts()->txtPosTotal()[1], QStringLiteral("500"), z.amounts()->txtPosTotal()[2]);
    // The main window writes the configuration when it loses the focus.
    ASSERT_TRUE(core::SaveConfig(demo.state));

    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    demo.messages.queue(ui::Answer::Ok);
    z.w->cancelButton()->click();
    EXPECT_FALSE(z.w->isVisible());
    EXPECT_EQ(z.w->result(), QDialog::Rejected);
    EXPECT_EQ(demo.messages.shown().last().text,
              QStringLiteral("Потвърдете изход без ЗАПИС. При операцията ще бъдат игнорирани всички направени корекции "
                             "по обекта!"));
    EXPECT_EQ(demo.messages.shown().last().title, QStringLiteral("Внимание"));
    EXPECT_FALSE(demo.state.DataChanged);
    // The configuration was saved with 18 in it while the window was open. Finishing the session
    // must therefore put 17 back in the file and not just in memory.
    z.session->finish();
    EXPECT_EQ(demo.dataBytes(), data);
    EXPECT_EQ(demo.state.ElmDoc.toBytes(), memory);
    EXPECT_EQ(demo.workid(), QStringLiteral("17"));
    // The file has been rewritten since the copy was taken. Both versions go through the same
    // reading and writing before they are compared, so their content counts and not their raw
    // bytes.
    xml::Document before, after;
    before.loadBytes(config);
    after.loadFile(demo.state.ConfigPath());
    EXPECT_EQ(after.toBytes(), before.toBytes());

    // The next new object takes the number that was given back.
    Wizard again(demo, QString());
    ASSERT_TRUE(again.open());
    // The counter is back at 17, so the number is 17 + 1 = 18 again and the cancelled object
    // leaves no gap.
    EXPECT_EQ(demo.state.CurObjectID, QStringLiteral("18"));
}

TEST(Wizard, EscAsksAndItsCancelKeepsTheEdits)
{
    DemoProgram demo;
    const QByteArray memory = demo.state.ElmDoc.toBytes();
    Wizard z(demo, QStringLiteral("11"));
    ASSERT_TRUE(z.open());
    z.w->showStep(2);
    z.attrs()->txtName()->setText(QStringLiteral("Ново име"));
    // Cancel here answers the question about leaving without saving, so it means staying in the
    // wizard. Ok is the answer that drops the edits.
    demo.messages.queue(ui::Answer::Cancel);
    QTest::keyClick(z.attrs()->txtName(), Qt::Key_Escape);
    EXPECT_TRUE(z.w->isVisible());
    EXPECT_EQ(z.attrs()->txtName()->text(), QStringLiteral("Ново име"));
    EXPECT_EQ(demo.messages.shown().size(), 1);
    // The window manager's close asks the same.
    demo.messages.queue(ui::Answer::Cancel);
    z.w->close();
    EXPECT_TRUE(z.w->isVisible());
    demo.messages.queue(ui::Answer::Ok);
    QTest::keyClick(z.attrs()->txtName(), Qt::Key_Escape);
    EXPECT_FALSE(z.w->isVisible());
    // One question for the first Esc, one for close() and one for the last Esc: no way out skips
    // the question, and none asks twice.
    EXPECT_EQ(demo.messages.shown().size(), 3);
    EXPECT_EQ(demo.state.ElmDoc.toBytes(), memory);
}

TEST(Wizard, EditedObjectStaysInItsPlaceWithItsQuarterAmounts)
{
    DemoProgram demo;
    Wizard z(demo, QStringLiteral("11"));
    ASSERT_TRUE(z.open());
    // A complete object opens on its last step, while a frozen one opens on step 2. The title then
    // carries the object's shortened name.
    EXPECT_EQ(z.w->step(), 3);
    EXPECT_EQ(z.w->windowTitle(), QStringLiteral("Стъпка 3/3 - Финансова част (Основен ремонт на административната...)"));
    // The classification of the object is selected.
    EXPECT_EQ(ItemIdPath(z.w->tree()->currentItem()), (QStringList{"1", "11", "111"}));
    z.w->showStep(2);
    z.attrs()->txtName()->setText(QStringLiteral("Основен ремонт на сградата"));
    ASSERT_TRUE(z.w->save()) << demo.messages.texts().join(QStringLiteral("|")).toStdString();
    ASSERT_TRUE(z.session->finish().saved);
    const auto reloaded = demo.reloadData();
    const QList<xml::Node> siblings =
        reloaded->selectSingle(QStringLiteral("/positions/dir[@id='1']/dir[@id='11']/dir[@id='111']")).childElements();
    // There are still two objects in the classification and 11 is still the second. Saving by
    // removing and appending would pass for this place, but a duplicate or a move to the front
    // would not.
    ASSERT_EQ(siblings.size(), 2);
    EXPECT_EQ(siblings[1].attr(QStringLiteral("id")), QStringLiteral("11"));
    EXPECT_EQ(siblings[1].firstChildElement(QStringLiteral("name")).text(), QStringLiteral("Основен ремонт на сградата"));
    // No quarter amount was touched, so a2 must come through unchanged. Saving must not rebuild
    // the section from what the wizard's boxes show.
    EXPECT_EQ(siblings[1].selectSingle(QStringLiteral("group[@id='2']/pos/src[@id='1']")).attr(QStringLiteral("a2")),
              QStringLiteral("336000"));
}

// The state of a frozen object must follow from loading alone. TickingFrozenEmptiesTheSections
// reaches the closed fields by a click instead.
TEST(Wizard, FrozenObjectOpensOnStepTwo)
{
    DemoProgram demo;
    Wizard z(demo, QStringLiteral("8"));
    ASSERT_TRUE(z.open());
    EXPECT_EQ(z.w->step(), 2);
    EXPECT_TRUE(z.attrs()->chkStop()->isChecked());
    EXPECT_FALSE(z.attrs()->chkSIP()->isEnabled());
    EXPECT_FALSE(z.attrs()->cboReady()->isEnabled());
    EXPECT_FALSE(z.amounts()->txtImportSuma()->isEnabled());
    for (int s = 1; s <= 4; ++s)
        EXPECT_FALSE(z.amounts()->chkPage(s)->isEnabled()) << s;
}

TEST(Wizard, SectionGIsKeptUnlessTheUserTakesItOut)
{
    DemoProgram demo;
    {
        // The inner block ends the first wizard and its session before the second opens the same
        // object, so two edits never overlap on one state.
        Wizard z(demo, QStringLiteral("10"));
        ASSERT_TRUE(z.open());
        EXPECT_TRUE(z.amounts()->chkPage(4)->isChecked());
        EXPECT_TRUE(z.amounts()->chkPage(4)->isEnabled());
        z.amounts()->tabs()->setCurrentIndex(4);
        EXPECT_EQ(z.amounts()->shownPage(), z.amounts()->sectionPage());
        EXPECT_EQ(z.amounts()->txtPos()[2]->text(), QStringLiteral("286000"));
        ASSERT_TRUE(z.w->save()) << demo.messages.texts().join(QStringLiteral("|")).toStdString();
        z.session->finish();
    }
    EXPECT_FALSE(demo.reloadData()->selectSingle(QStringLiteral("//element[@id='10']/group[@id='4']")).isNull());

    Wizard z(demo, QStringLiteral("10"));
    ASSERT_TRUE(z.open());
    z.amounts()->tabs()->setCurrentIndex(0);
    // Its quarter amounts are asked about first.
    demo.messages.queue(ui::Answer::Cancel);
    z.amounts()->chkPage(4)->click();
    // A click changes the tick before any handler runs, so on Cancel the tick has to be put back.
    EXPECT_TRUE(z.amounts()->chkPage(4)->isChecked());
    EXPECT_EQ(demo.messages.shown().last().title, QStringLiteral("Внимание"));
    demo.messages.queue(ui::Answer::Ok);
    z.amounts()->chkPage(4)->click();
    EXPECT_FALSE(z.amounts()->chkPage(4)->isChecked());
    EXPECT_FALSE(z.amounts()->chkPage(4)->isEnabled()); // not offered again
    EXPECT_FALSE(HasSection(z.w->workElement(), 4));
}

TEST(Wizard, ZeroEstimateAsksBeforeErasingQuarterAmounts)
{
    DemoProgram demo;
    Wizard z(demo, QStringLiteral("11"));
    ASSERT_TRUE(z.open());
    AmountBox* smr = z.amounts()->txtPosTotal()[1];
    EXPECT_EQ(smr->text(), QStringLiteral("695000"));

    demo.messages.queue(ui::Answer::Cancel);
    TypeAmount(smr, QStringLiteral("0"), z.amounts()->txtPosTotal()[2]);
    // The question is not asked inside the focus change but left to the event loop. Without this
    // call the list of messages could still be empty at the next check.
    ProcessQueued();
    ASSERT_EQ(demo.messages.shown().size(), 1);
    EXPECT_TRUE(demo.messages.shown()[0].text.contains(QStringLiteral("СМР")));
    // Cancel restores the former estimate, 695000, in the box, and the quarter amounts are still
    // in the working element.
    EXPECT_EQ(smr->text(), QStringLiteral("695000"));
    EXPECT_TRUE(CostTypeHasQuarterAmounts(z.w->workElement(), 1));

    demo.messages.queue(ui::Answer::Ok);
    TypeAmount(smr, QStringLiteral("0"), z.amounts()->txtPosTotal()[2]);
    ProcessQueued();
    EXPECT_EQ(smr->text(), QStringLiteral("0"));
    // A cost type without an estimate has nothing to assimilate, so its box closes.
    EXPECT_FALSE(z.amounts()->txtPosAssim()[1]->isEnabled());
    for (const xml::Node& s : z.w->workElement().select(QStringLiteral(".//src"))) {
        // Only entries under pos are cost types. A source under raz may rightly have the id 1, so
        // it is left out of the check.
        if (s.parent().name() == QLatin1String("pos")) {
            EXPECT_NE(s.attr(QStringLiteral("id")), QStringLiteral("1"));
        }
    }
}

TEST(Wizard, ZeroEstimateWithoutQuarterAmountsRemovesTheCostTypeAtOnce)
{
    DemoProgram demo;
    Wizard z(demo, QStringLiteral("12"));
    ASSERT_TRUE(z.open());
    // "abc" is refused at the field and changes nothing...
    TypeAmount(z.amounts()->txtPosTotal()[3], QStringLiteral("abc"), z.amounts()->txtPosTotal()[4]);
    // The old amount is back as soon as the box is left, while the message comes later through the
    // event loop. That is why this check stands before ProcessQueued.
    EXPECT_EQ(z.amounts()->txtPosTotal()[3]->text(), QStringLiteral("142000"));
    ProcessQueued();
    ASSERT_EQ(demo.messages.shown().size(), 1);
    EXPECT_EQ(demo.messages.shown()[0].text,
              QStringLiteral("Грешно въведена сума. Въведете цифрова (целочислена) стойност!"));
    // ...an empty box is 0: ППР leaves the estimate and every split.
    TypeAmount(z.amounts()->txtPosTotal()[3], QString(), z.amounts()->txtPosTotal()[4]);
    ProcessQueued();
    // Still the one message from "abc": without quarter amounts there is nothing to ask about.
    EXPECT_EQ(demo.messages.shown().size(), 1);
    EXPECT_EQ(z.amounts()->txtPosTotal()[3]->text(), QStringLiteral("0"));
    EXPECT_TRUE(z.w->workElement().selectSingle(QStringLiteral("group/pos/src[@id='3']")).isNull());
    EXPECT_TRUE(z.w->workElement().selectSingle(QStringLiteral("total/pos/src[@id='3']")).isNull());
}

TEST(Wizard, AmountBoxesTakeWholeNumbersOfNineDigits)
{
    DemoProgram demo;
    Wizard z(demo, QString());
    ASSERT_TRUE(z.open());
    z.w->showStep(3);
    for (int i = 1; i <= 4; ++i)
        TypeAmount(z.amounts()->txtPosTotal()[i], QStringLiteral("999999999"),
                   i < 4 ? z.amounts()->txtPosTotal()[i + 1] : z.amounts()->txtImportSuma());
    // 4 x 999999999 = 3999999996, which is more than a signed 32-bit integer can hold
    // (2147483647). The sum needs a wider type than its parts seem to.
    EXPECT_EQ(z.amounts()->txtPosTotal()[5]->text(), QStringLiteral("3999999996"));

    AmountBox* box = z.amounts()->txtPosTotal()[1];
    Enter(box);
    box->selectAll();
    // Real key events are needed here, since the limit of nine digits applies to typing. The tenth
    // digit, 0, is dropped and 123456789 remains.
    QTest::keyClicks(box, QStringLiteral("1234567890"));
    EXPECT_EQ(box->text(), QStringLiteral("123456789"));
    // Leaving the box stores 123456789, the amount that every refused text below must fall back
    // to.
    Enter(z.amounts()->txtPosTotal()[2]);
    // A sign, a fraction (in either locale's form) or an exponent is refused.
    for (const char* text : {"-5", "100,5", "100.5", "1e5", "0x10", "1 000"}) {
        // The list is cleared for each text, so that the count of 1 below proves one message per
        // refusal.
        demo.messages.clear();
        TypeAmount(box, QString::fromLatin1(text), z.amounts()->txtPosTotal()[2]);
        EXPECT_EQ(box->text(), QStringLiteral("123456789")) << text;
        EXPECT_EQ(z.w->workElement().selectSingle(QStringLiteral("total/pos/src[@id='1']")).text(),
                  QStringLiteral("123456789"))
            << text;
        ProcessQueued();
        EXPECT_EQ(demo.messages.shown().size(), 1) << text;
    }
}

TEST(Wizard, ComputedSumsAndRemaindersAreReadOnlyInTheNormalTextColour)
{
    DemoProgram demo;
    Wizard z(demo, QStringLiteral("12"));
    ASSERT_TRUE(z.open());
    z.w->showStep(3);
    const AmountsStep* a = z.amounts();
    // Thirteen boxes: the sums at index 5 of three columns, and all five rows of the two columns
    // that are computed throughout.
    std::vector<AmountBox*> computed = {a->txtPosTotal()[5], a->txtPosAssim()[5], a->txtPos()[5]};
    for (int i = 1; i <= 5; ++i) {
        computed.push_back(a->txtPosYear()[i]);
        computed.push_back(a->txtPosOst()[i]);
    }
    const QPalette normal = z.w->palette();
    for (AmountBox* box : computed) {
        // Enabled, so drawn in the normal text colour, yet never typed into;
        // on the info colour, as before.
        EXPECT_TRUE(box->isEnabled());
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Text), normal.color(QPalette::Active, QPalette::Text));
        EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Base), normal.color(QPalette::ToolTipBase));
    }
    // Cost types 3 and 4 of object 12 hold 142000 and 8000, which makes 150000.
    EXPECT_EQ(a->txtPosYear()[5]->text(), QStringLiteral("150000"));
}

TEST(Wizard, RefusedAmountStopsSaving)
{
    DemoProgram demo;
    Wizard z(demo, QStringLiteral("12"));
    ASSERT_TRUE(z.open());
    AmountBox* box = z.amounts()->txtPosTotal()[3];
    // Calling save() moves no focus, so the check made on leaving the box has not run yet. Saving
    // has to examine the box being edited itself, or "12a" would be passed over.
    Enter(box);
    box->setText(QStringLiteral("12a"));
    // Straight to "Запис", without leaving the box first.
    EXPECT_FALSE(z.w->save());
    EXPECT_TRUE(z.w->isVisible());
    EXPECT_EQ(demo.messages.shown().last().text,
              QStringLiteral("Грешно въведена сума. Въведете цифрова (целочислена) стойност!"));
}

TEST(Wizard, ZeroBoxEmptiesOnEntryAndStoresZeroOnExit)
{
    DemoProgram demo;
    // Not its final year, so the split is not filled in for it.
    core::SetChildText(demo.element(QStringLiteral("12")), QStringLiteral("year2"), QStringLiteral("2027"));
    Wizard z(demo, QStringLiteral("12"));
    ASSERT_TRUE(z.open());
    z.amounts()->tabs()->setCurrentIndex(3);
    ASSERT_EQ(z.amounts()->shownPage(), z.amounts()->sectionPage());
    // СМР has no estimate: its split box is closed; ППР's is open.
    EXPECT_FALSE(z.amounts()->txtPos()[1]->isEnabled());
    AmountBox* ppr = z.amounts()->txtPos()[3];
    EXPECT_EQ(ppr->text(), QStringLiteral("142000"));
    AmountBox* dr = z.amounts()->txtPos()[4];
    Enter(dr);
    // An amount other than zero stays in place on entry. Only after 0 has been stored does the
    // next entry find the box empty, ready for typing.
    EXPECT_EQ(dr->text(), QStringLiteral("8000"));
    dr->setText(QStringLiteral("0"));
    Enter(ppr);
    Enter(dr);
    EXPECT_TRUE(dr->text().isEmpty());
    Enter(ppr);
    EXPECT_EQ(dr->text(), QStringLiteral("0"));
    // A split left empty is stored as an entry with 0. This differs from the estimate, where an
    // empty box removes the entry of the cost type altogether.
    EXPECT_EQ(z.w->workElement().selectSingle(QStringLiteral("group[@id='3']/pos/src[@id='4']")).text(),
              QStringLiteral("0"));
    EXPECT_EQ(z.amounts()->txtPos()[5]->text(), QStringLiteral("142000"));
}

TEST(Wizard, UntickedSectionShowsTheRedHint)
{
    DemoProgram demo;
    Wizard z(demo, QStringLiteral("12"));
    ASSERT_TRUE(z.open());
    z.amounts()->tabs()->setCurrentIndex(1);
    // Object 12 has its amounts in section 3, so section 1 is not ticked. Its tab shows a third
    // page, neither the general one nor the section's.
    EXPECT_NE(z.amounts()->shownPage(), z.amounts()->sectionPage());
    EXPECT_NE(z.amounts()->shownPage(), z.amounts()->generalPage());
    EXPECT_TRUE(z.w->helpLabel()->text().startsWith(QStringLiteral("Не сте маркирали, че обекта влиза в този раздел.")));
    EXPECT_EQ(z.w->helpLabel()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST(Wizard, FinalYearSplitTakesTheRemainderOfTheOnlySection)
{
    DemoProgram demo;
    Wizard z(demo, QString());
    ASSERT_TRUE(z.open());
    // A start before the working year opens the assimilated boxes. The year is set without leaving
    // its field, so moving to step 3 has to take it over.
    z.attrs()->txtYear1()->setText(QStringLiteral("2024"));
    z.w->showStep(3);
    TypeAmount(z.amounts()->txtPosTotal()[1], QStringLiteral("1000"), z.amounts()->txtPosTotal()[2]);
    EXPECT_TRUE(z.amounts()->txtPosAssim()[1]->isEnabled());
    TypeAmount(z.amounts()->txtPosAssim()[1], QStringLiteral("200"), z.amounts()->txtPosTotal()[2]);
    z.amounts()->chkPage(2)->click();
    z.amounts()->tabs()->setCurrentIndex(2);
    // The split is estimate less assimilated: 1000 - 200 = 800.
    EXPECT_EQ(z.amounts()->txtPos()[1]->text(), QStringLiteral("800"));
    TypeAmount(z.amounts()->txtPos()[1], QStringLiteral("500"), z.amounts()->sources()->txtSuma());
    // The typed 500 would leave 300 without a year to go to, since this is the final year and the
    // only section. The box returns to 800.
    EXPECT_EQ(z.amounts()->txtPos()[1]->text(), QStringLiteral("800"));
}

TEST(Wizard, StartInTheWorkingYearStoresNothingAssimilated)
{
    DemoProgram demo;
    Wizard z(demo, QStringLiteral("11"));
    ASSERT_TRUE(z.open());
    z.attrs()->txtYear1()->setText(QStringLiteral("2026"));
    // Going to another tab and back shows the general page anew, now with the changed start year.
    z.amounts()->tabs()->setCurrentIndex(1);
    z.amounts()->tabs()->setCurrentIndex(0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(z.amounts()->txtPosAssim()[i]->isEnabled()) << i;
    // The boxes being closed is not enough: the assimilated amounts already stored must become 0
    // too. The attribute stays, with the value 0.
    for (const xml::Node& s : TotalEntries(z.w->workElement()))
        EXPECT_EQ(s.attr(QStringLiteral("assimilate")), QStringLiteral("0"));
}

TEST(Wizard, SourcesOfASection)
{
    DemoProgram demo;
    Wizard z(demo, QStringLiteral("12"));
    ASSERT_TRUE(z.open());
    z.amounts()->tabs()->setCurrentIndex(3);
    SourcesEditor* src = z.sources();
    // One stored source and the blank row.
    ASSERT_EQ(src->grid()->rowCount(), 2);
    // The refusals, in the order they are checked.
    src->addClicked();
    EXPECT_EQ(demo.messages.shown().last().text, QStringLiteral("Не сте избрали вид за източник на финансиране"));
    // The source is now chosen but its type is not, so the refusal moves to the next check. Each
    // change below settles one check and lets the following one speak.
    src->cmbFinSources()->setCurrentIndex(2); // ЕС, with types
    src->addClicked();
    EXPECT_EQ(demo.messages.shown().last().text,
              QStringLiteral("Не сте посочили описание от номенклатурата за избрания източник на финансиране"));
    src->cmbNomenc()->setCurrentIndex(1);
    // A blank counts as no amount at all, so it gets the message for a missing amount and not the
    // one for a wrong amount.
    src->txtSuma()->setText(QStringLiteral(" "));
    src->addClicked();
    EXPECT_EQ(demo.messages.shown().last().text,
              QStringLiteral("Не сте въвели сума. Въведете цифрова (целочислена) стойност!"));
    for (const char* bad : {"100,5", "1e20", "abc"}) {
        src->txtSuma()->setText(QString::fromLatin1(bad));
        src->addClicked();
        EXPECT_EQ(demo.messages.shown().last().text,
                  QStringLiteral("Грешно въведена сума. Въведете цифрова (целочислена) стойност!"))
            << bad;
        EXPECT_EQ(demo.messages.shown().last().title, QStringLiteral("Грешка"));
    }
    // Zero or negative: ignored without a message.
    const auto shown = demo.messages.shown().size();
    // "-5" is a whole number and passes the check of its form, but no entry is made of it. The
    // estimate boxes treat the same text differently and refuse it with a message.
    for (const char* ignored : {"0", "-5"}) {
        src->txtSuma()->setText(QString::fromLatin1(ignored));
        src->addClicked();
    }
    EXPECT_EQ(demo.messages.shown().size(), shown);
    EXPECT_EQ(SectionSources(z.w->workElement(), 3).size(), 1);
    // The same pair twice: one row with the last amount.
    src->txtSuma()->setText(QStringLiteral("100"));
    src->addClicked();
    src->txtSuma()->setText(QStringLiteral("0150"));
    src->addClicked();
    // Two sources and the blank row: the second amount replaces the first, giving 150 and not 250.
    // The leading zero of "0150" is dropped.
    ASSERT_EQ(src->grid()->rowCount(), 3);
    EXPECT_EQ(src->grid()->item(1, 2)->text(), QStringLiteral("150"));
    // The source that was there and the new one: 150000 + 150 = 150150.
    EXPECT_EQ(src->txtRazSum()->text(), QStringLiteral("150150"));
    // A source without types takes free text.
    src->cmbFinSources()->setCurrentIndex(1);
    EXPECT_TRUE(src->typesAreFreeText());
    src->txtOther()->setText(QStringLiteral("Дарение 'Х'"));
    src->txtSuma()->setText(QStringLiteral("7"));
    src->addClicked();
    // For such a source the attribute type holds the text itself instead of an id. The apostrophes
    // in it must be stored unaltered.
    EXPECT_EQ(SectionSources(z.w->workElement(), 3).last().attr(QStringLiteral("type")), QStringLiteral("Дарение 'Х'"));
    // A click on a row loads it into the editor.
    src->gridClicked(1);
    EXPECT_EQ(src->cmbFinSources()->currentIndex(), 2);
    EXPECT_EQ(src->cmbNomenc()->currentIndex(), 1);
    EXPECT_EQ(src->txtSuma()->text(), QStringLiteral("150"));
    // "-" asks, and deletes the entry of the row.
    src->grid()->setCurrentCell(1, 0);
    demo.messages.queue(ui::Answer::Cancel);
    src->deleteClicked();
    EXPECT_EQ(demo.messages.shown().last().text,
              QStringLiteral("Потвърдете изтриване на сума Средства от Европейския съюз(Програма „Околна среда“ 2021-2027)"));
    // Cancel leaves the three entries of 150000, 150 and 7. After Ok the 150 is gone and the
    // free-text source moves up to row 1.
    EXPECT_EQ(SectionSources(z.w->workElement(), 3).size(), 3);
    demo.messages.queue(ui::Answer::Ok);
    src->deleteClicked();
    EXPECT_EQ(SectionSources(z.w->workElement(), 3).size(), 2);
    EXPECT_EQ(src->grid()->item(1, 1)->text(), QStringLiteral("Дарение 'Х'"));
}

TEST(Wizard, SourceMissingFromTheStructureStaysWithItsMessage)
{
    DemoProgram demo;
    // The code is changed in the document before the wizard reads it. No source 77 exists in the
    // demo lists, so the row shows the bare code where the name would be.
    xml::Node entry = demo.element(QStringLiteral("12")).selectSingle(QStringLiteral("group/raz/src"));
    entry.setAttr(QStringLiteral("id"), QStringLiteral("77"));
    Wizard z(demo, QStringLiteral("12"));
    ASSERT_TRUE(z.open());
    z.amounts()->tabs()->setCurrentIndex(3);
    EXPECT_EQ(z.sources()->grid()->item(0, 0)->text(), QStringLiteral("77"));
    z.sources()->gridClicked(0);
    EXPECT_EQ(demo.messages.shown().last().text,
              QStringLiteral("Източник на финансиране с код 77 и тип 1 не е намерен в номенклатурата. Това финансиране "
                             "от 150000 лв отпада от данните за обекта"));
    EXPECT_EQ(SectionSources(z.w->workElement(), 3).size(), 1);
}

// Where the program ends: its message, then ui::ProgramEnd out of the
// opening, with neither document nor file changed.
TEST(Wizard, FunctionMissingFromTheStructureEndsTheProgram)
{
    DemoProgram demo;
    core::SetChildText(demo.element(QStringLiteral("12")), QStringLiteral("functions"), QStringLiteral("9999"));
    const QByteArray config = demo.state.ConfigDoc.toBytes();
    const QByteArray data = demo.state.ElmDoc.toBytes();
    // The bytes of both files are joined, so one comparison at the end covers the two.
    const QByteArray files = demo.dataBytes() + demo.configBytes();
    demo.state.CurObjectID = QStringLiteral("12");
    // Set to true beforehand so that the check for false below proves the flag is cleared, and was
    // not merely false from the start.
    demo.state.DataChanged = true;
    FrmWizardNew w(demo.state, demo.messages);
    // exec() is called because the loading takes place inside it, and the end of the program has
    // to come out before the window is shown.
    ExpectProgramEndBeforeOpening([&] { w.exec(); });
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(demo.messages.shown().size(), 1);
    EXPECT_EQ(demo.messages.shown()[0].text,
              QStringLiteral("Грешка при зареждане на данни за стъпка 2! Функция и група с код 9999 липсва в "
                             "номенклатурата на работната година."));
    EXPECT_EQ(demo.messages.shown()[0].title, QStringLiteral("Грешка"));
    EXPECT_EQ(demo.messages.shown()[0].icon, ui::Icon::Critical);
    EXPECT_FALSE(demo.state.DataChanged);
    EXPECT_EQ(demo.state.ConfigDoc.toBytes(), config);
    EXPECT_EQ(demo.state.ElmDoc.toBytes(), data);
    EXPECT_EQ(demo.dataBytes() + demo.configBytes(), files);
}

TEST(Wizard, PolicyMissingFromTheStructureReadsAsNone)
{
    DemoProgram demo;
    core::SetChildText(demo.element(QStringLiteral("12")), QStringLiteral("politics"), QStringLiteral("7777"));
    Wizard z(demo, QStringLiteral("12"));
    ASSERT_TRUE(z.open());
    EXPECT_TRUE(demo.messages.shown().isEmpty());
    // The record's own rule: a policy the year lacks is none.
    EXPECT_EQ(z.attrs()->txtPrograms()->tag(), QStringLiteral("0"));
}

TEST(Wizard, NoObjectNumberEndsTheProgram)
{
    DemoProgram demo;
    // Without workid there is no counter to take the next number from. The loop gives constant
    // nodes, so a copy is made to call removeAttr; the copy refers to the same node of the
    // document.
    for (const xml::Node& e : demo.state.ConfigDoc.root().childElements(QStringLiteral("razpname")))
        if (e.attr(QStringLiteral("id")) == QLatin1String("mrrb"))
            xml::Node(e).removeAttr(QStringLiteral("workid"));
    const QByteArray config = demo.state.ConfigDoc.toBytes();
    const QByteArray data = demo.state.ElmDoc.toBytes();
    // An empty id makes the window ask for a new number, which is the request that fails here.
    demo.state.CurObjectID.clear();
    FrmWizardNew w(demo.state, demo.messages);
    ExpectProgramEndBeforeOpening([&] { w.exec(); });
    ASSERT_EQ(demo.messages.shown().size(), 1);
    EXPECT_EQ(demo.messages.shown()[0].text,
              QStringLiteral("Грешка при заявка за пореден номер на обект/проект. Обърнете се към дистрибутора на "
                             "програмата"));
    EXPECT_EQ(demo.messages.shown()[0].title, QStringLiteral("Грешка"));
    EXPECT_EQ(demo.state.ConfigDoc.toBytes(), config);
    EXPECT_EQ(demo.state.ElmDoc.toBytes(), data);
}

TEST(Wizard, FutureObjectIsStoredUnderTheFutureObjects)
{
    DemoProgram demo;
    Wizard z(demo, QString());
    ASSERT_TRUE(z.open());
    z.w->tree()->setCurrentItem(ItemByIds(z.w->tree(), {"5", "52", "521"}));
    z.attrs()->txtName()->setText(QStringLiteral("Читалище"));
    z.attrs()->txtFunctions()->setChoice(QStringLiteral("5502"), QStringLiteral("Култура"));
    // Both years lie after the working year 2026, as suits a future object.
    z.attrs()->txtYear1()->setText(QStringLiteral("2028"));
    z.attrs()->txtYear2()->setText(QStringLiteral("2029"));
    z.attrs()->chkFuture()->setChecked(true);
    z.w->showStep(3);
    TypeAmount(z.amounts()->txtPosTotal()[1], QStringLiteral("300000"), z.amounts()->txtPosTotal()[2]);
    // A future object has no task for the working year, so the sections are closed. Saving must
    // then succeed with an estimate and no section.
    EXPECT_FALSE(z.amounts()->chkPage(1)->isEnabled());
    ASSERT_TRUE(z.w->save()) << demo.messages.texts().join(QStringLiteral("|")).toStdString();
    // The classification path is the same as for other objects, but it is repeated below the node
    // future. The check reads the document in memory.
    EXPECT_FALSE(demo.state.ElmDoc
                     .selectSingle(QStringLiteral(
                         "/positions/future/dir[@id='5']/dir[@id='52']/dir[@id='521']/element[@id='18']"))
                     .isNull());
}

TEST(Wizard, FieldNavigationWithEnterDownAndUp)
{
    DemoProgram demo;
    Wizard z(demo, QStringLiteral("11"));
    ASSERT_TRUE(z.open());
    z.w->showStep(2);
    QLineEdit* name = z.attrs()->txtName();
    name->setFocus();
    // The spy shows that moving on with Enter does not swallow the key: the focus changes and the
    // field still emits its own signal once.
    QSignalSpy returned(name, &QLineEdit::returnPressed);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), z.attrs()->txtCount());
    EXPECT_EQ(returned.count(), 1); // the key still reached the field
    QTest::keyClick(z.attrs()->txtCount(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), z.attrs()->txtYear1());
    QTest::keyClick(z.attrs()->txtYear1(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), z.attrs()->txtCount());
    // Enter in a field does not press a button of the window.
    EXPECT_TRUE(z.w->isVisible());
    EXPECT_TRUE(demo.messages.shown().isEmpty());

    // Typing a fifth digit into a year keeps four.
    z.attrs()->txtYear1()->selectAll();
    // The year is selected first, so the typing replaces it. "20251" ends as "2025", the fifth
    // digit being dropped.
    QTest::keyClicks(z.attrs()->txtYear1(), QStringLiteral("20251"));
    EXPECT_EQ(z.attrs()->txtYear1()->text(), QStringLiteral("2025"));

    z.w->showStep(3);
    z.amounts()->tabs()->setCurrentIndex(0);
    AmountBox* smr = z.amounts()->txtPosTotal()[1];
    Enter(smr);
    // Enter in an amount box both leaves it and moves on, so the handling of a left amount runs as
    // well and must not change 695000.
    QTest::keyClick(smr, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), z.amounts()->txtPosTotal()[2]);
    EXPECT_EQ(smr->text(), QStringLiteral("695000")); // left and stored as it was
}

TEST(Wizard, TickingFrozenEmptiesTheSections)
{
    DemoProgram demo;
    Wizard z(demo, QStringLiteral("11"));
    ASSERT_TRUE(z.open());
    z.w->showStep(2);
    // click() is used so that the handlers of a user's click run along with the change of the
    // tick.
    z.attrs()->chkStop()->click();
    for (int s = 1; s <= 4; ++s)
        EXPECT_FALSE(z.amounts()->chkPage(s)->isChecked()) << s;
    // Unticking the boxes is not enough; the sections must also be gone from the working element,
    // which is what gets saved.
    EXPECT_TRUE(z.w->workElement().childElements(QStringLiteral("group")).isEmpty());
    EXPECT_EQ(z.attrs()->cboReady()->currentIndex(), 0);
    EXPECT_FALSE(z.attrs()->cboReady()->isEnabled());
    // Taking the tick off opens the fields again. The test says nothing of the sections coming
    // back.
    z.attrs()->chkStop()->click();
    EXPECT_TRUE(z.attrs()->cboReady()->isEnabled());
    EXPECT_TRUE(z.attrs()->chkSIP()->isEnabled());
}

TEST(Wizard, HelpOfEachStep)
{
    DemoProgram demo;
    Wizard z(demo, QStringLiteral("11"));
    ASSERT_TRUE(z.open());
    z.w->showStep(1);
    z.w->help();
    EXPECT_EQ(demo.messages.shown().last().title, QStringLiteral("Информация за въвеждане"));
    EXPECT_TRUE(demo.messages.shown().last().text.startsWith(QStringLiteral("Използвайте [+] и [-]")));
    z.w->showStep(2);
    z.w->help();
    EXPECT_TRUE(demo.messages.shown().last().text.startsWith(QStringLiteral("Въведете атрибутите на обекта:\n\nИМЕ НА ОБЕКТ")));
    // Checking the end as well as the beginning shows that the long text arrives whole.
    EXPECT_TRUE(demo.messages.shown().last().text.endsWith(QStringLiteral("в които попада обекта.")));
    z.w->showStep(3);
    z.amounts()->tabs()->setCurrentIndex(1);
    z.w->help();
    // On step 3 the help goes by the open tab too, so a section tab gives the text about the
    // yearly task.
    EXPECT_TRUE(demo.messages.shown().last().text.startsWith(
        QStringLiteral("Въведете финансовите данни за годишната задача по този раздел.")));
}

TEST(Wizard, StoredValuesLongerThanATypedOneAreShownWhole)
{
    DemoProgram demo;
    xml::Node e = demo.element(QStringLiteral("12"));
    // 1500000000 has ten digits, one more than can be typed. A length limit that also applied on
    // loading would show 150000000 and could store it.
    for (const xml::Node& s : TotalEntries(e))
        if (s.attr(QStringLiteral("id")) == QLatin1String("3"))
            xml::Node(s).setText(QStringLiteral("1500000000"));
    core::SetChildText(e, QStringLiteral("year1"), QStringLiteral("20266"));
    Wizard z(demo, QStringLiteral("12"));
    ASSERT_TRUE(z.open());
    AmountBox* ppr = z.amounts()->txtPosTotal()[3];
    EXPECT_EQ(ppr->text(), QStringLiteral("1500000000"));
    // Entering and leaving without a change must neither refuse the amount nor shorten it.
    Enter(ppr);
    Enter(z.amounts()->txtPosTotal()[4]);
    EXPECT_EQ(z.w->workElement().selectSingle(QStringLiteral("total/pos/src[@id='3']")).text(),
              QStringLiteral("1500000000"));
    // A year read from the file is not cut to four digits: it fails its check.
    EXPECT_EQ(z.attrs()->txtYear1()->text(), QStringLiteral("20266"));
    // Cut to four digits, 20266 would read as the valid year 2026 and the wrong value in the
    // record would go unnoticed. Shown whole, it stops the saving.
    EXPECT_FALSE(z.w->save());
    EXPECT_TRUE(demo.messages.shown().last().text.contains(QStringLiteral("Стъпка 2: Грешна стойност за начална година")));
}
