// The object commands of the wired main window on the demo data: the
// refusals of every mode, view and row, the delete with its confirmation,
// and the save or the giving back after each object window.

#include "wired_window.h"

#include "app_state.h"
#include "data_files.h"
#include "frm_card.h"
#include "frm_edit_step2.h"
#include "frm_future.h"
#include "frm_wizard_new.h"
#include "grid_model.h"
#include "grid_view.h"
#include "object_windows.h"
#include "report_tree.h"
#include "xml_document.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using app_test::WiredWindow;

namespace {

// Expected texts, compared whole. kM3 answers a command in the consolidated view, kM4 an edit or
// card command on a row without an object, kM5 an edit on a specification summary row, and kM6 a
// delete on a row without an object.
const QString kM3 = QStringLiteral(
    "В режим *** ОБОБЩЕНИ ДАННИ *** не можете да актуализирате. Изберете инвеститор от списъка с инвеститори.");
const QString kM4 = QStringLiteral(
    "Не сте избрали обект/проект за актуализация. Първо се позиционирайте върху съответния ред в таблицата.");
const QString kM5 = QStringLiteral(
    "Избрали сте актуализиране на спесификация. Необходимо е да се прехвърлите в справка Спесификации за да "
    "заредите обектите от избраната спесификация или да включите отметката Детайли спесификации за да се "
    "визуализират самите обекти а не сборна информация за спесификацията");
const QString kM6 = QStringLiteral(
    "Не сте избрали обект/проект за изтриване. Първо се позиционирайте върху съответния ред в таблицата.");
// The object number is part of the text, so this constant fits refusals for object 2 only.
const QString kM7for2 = QStringLiteral(
    "Обект номер 2 е предложен за СИП и не може да бъде изтрит. Ако желаете обекта да бъде изтрит - първо го "
    "изтрийте от списъка с предложенията за СИП");

// Counts the runs of each object window and records the object each was
// opened on; `act` (when set) plays the user inside the window.
struct ScriptedWindows {
    QStringList runs; // "wizard 10", "card 12", …
    // A function left empty makes its window open and close with nothing changed; the run is still
    // recorded.
    std::function<void(core::AppState&)> wizardAct, editAct, cardAct, futureAct;

    // Called while the fixture is still being built, when `state` is null. The scripts therefore
    // keep a reference to the pointer and read it only when a window runs. They also keep `this`,
    // so this object must stay in place as long as the window lives.
    std::function<void(app::WiringOptions&)> wiring(core::AppState*& state)
    {
        return [this, &state](app::WiringOptions& o) {
            const auto scripted = [this, &state](const char* name, std::function<void(core::AppState&)>* act) {
                // `act` points to the member instead of copying the function, so a test can set or
                // replace wizardAct and the others after the window has been wired.
                return [this, &state, name, act] {
                    // Recorded before the act runs, because the act may set CurObjectID itself, as
                    // the wizard script for a new object does.
                    runs << QString::fromLatin1(name) + QLatin1Char(' ') + state->CurObjectID;
                    if (*act)
                        (*act)(*state);
                };
            };
            o.wizardDialog = scripted("wizard", &wizardAct);
            o.editStep2Dialog = scripted("edit", &editAct);
            o.cardDialog = scripted("card", &cardAct);
            o.futureDialog = scripted("future", &futureAct);
        };
    }
};

// A wired window whose object windows are scripted.
struct ScriptedFixture {
    // Members are initialised in the order they are declared, and the initialiser of `f` uses both
    // `windows` and `state`; they have to stay above it.
    ScriptedWindows windows;
    core::AppState* state = nullptr;
    WiredWindow f{windows.wiring(state)};
    ScriptedFixture()
    {
        // The scripts dereference this pointer, so it is set before the program starts.
        state = &f.state();
        // ASSERT macros return from the function and cannot be used in a constructor; the
        // exception fails the test instead.
        if (!f.start())
            throw std::runtime_error("the program did not start");
    }
};

// Changes the document in memory only. Neither the file nor DataChanged is touched, so the calling
// script decides whether the change is to be saved.
void setName(core::AppState& s, const QString& id, const QString& name)
{
    for (xml::Node e : s.ElmDoc.root().select(QStringLiteral("//element")))
        if (e.attr(QStringLiteral("id")) == id)
            e.firstChildElement(QStringLiteral("name")).setText(name);
}

// Reads the data file instead of the document in memory, so it shows what was really saved. An
// object that is absent gives "<missing>", which keeps it apart from one with an empty name.
QString nameOnDisk(const WiredWindow& f, const QString& id)
{
    const auto doc = f.dataOnDisk();
    for (const xml::Node& e : doc->root().select(QStringLiteral("//element")))
        if (e.attr(QStringLiteral("id")) == id)
            return e.firstChildElement(QStringLiteral("name")).text();
    return QStringLiteral("<missing>");
}

// Switches to the specifications report first, then selects the node with that key. The click
// handler is called directly, as a user's click on the node would do, and the third grid can be
// used afterwards.
void selectSpecification(WiredWindow& f, const QString& key)
{
    f.chooseKind(mainwin::frmReports::Specifications);
    f.w().selectTreeNode(f.w().tree().indexOf(key));
    f.w().TreeObjects_Click();
}

} // namespace

TEST(ObjectRefusals, ReportModeRefusesNewAndDeleteBeforeTheView)
{
    ScriptedFixture x;
    WiredWindow& f = x.f;
    // The commands read the period selector, not WorkPart; the consolidated
    // view is tested after the mode.
    f.w().cmbPart->setCurrentIndex(1);
    // Now both grounds for refusal hold at once, the report period and the consolidated view; the
    // texts expected below show which one is answered.
    f.state().WorkRazp = QStringLiteral("total");
    ASSERT_TRUE(f.selectRow(0, QStringLiteral("12")));
    f.w().cmdAdd->click();
    f.w().cmdDel->click();
    const QString head = QStringLiteral("Намирате се в режим отчет I тримесечие 2026г. Ако желаете да ");
    EXPECT_EQ(f.messages().texts(),
              (QStringList{head + QStringLiteral("добавяте обекти преминете на План / корекция"),
                           head + QStringLiteral("изтривате обекти преминете на План / корекция")}));
    for (const ui::MessageBox& box : f.messages().shown()) {
        EXPECT_EQ(box.title, QStringLiteral("Грешка"));
        EXPECT_EQ(box.icon, ui::Icon::Critical);
    }
    // A refused command must stop before its window opens, so no script may have run.
    EXPECT_TRUE(x.windows.runs.isEmpty());
}

TEST(ObjectRefusals, ConsolidatedViewRefusesPlanCommandsButNotTheReportEdit)
{
    ScriptedFixture x;
    WiredWindow& f = x.f;
    f.state().WorkRazp = QStringLiteral("total");
    ASSERT_TRUE(f.selectRow(0, QStringLiteral("12")));
    // The period is still the plan here, and each of the four commands gives the same refusal, one
    // message per click.
    for (QPushButton* b : {f.w().cmdAdd, f.w().cmdEdit, f.w().cmdDel, f.w().cmdCard})
        b->click();
    EXPECT_EQ(f.messages().texts(), (QStringList{kM3, kM3, kM3, kM3}));
    EXPECT_TRUE(x.windows.runs.isEmpty());

    // In report mode the card is still refused, the edit opens the
    // attribute editor and the list of future objects is never refused.
    f.messages().clear();
    f.w().cmbPart->setCurrentIndex(2);
    f.w().cmdCard->click();
    f.w().cmdEdit->click();
    f.w().CmdFuture->click();
    EXPECT_EQ(f.messages().texts(), QStringList{kM3});
    // The edit ran the "edit" script and not the wizard, which is the plan mode's editor. The card
    // left no entry, in line with the single kM3 above.
    EXPECT_EQ(x.windows.runs, (QStringList{"edit 12", "future 12"}));
}

TEST(ObjectRefusals, RowsThatNameNoObject)
{
    ScriptedFixture x;
    WiredWindow& f = x.f;
    // grdRaz: a caption row, the trailing blank row, a specification
    // summary row.
    f.selectRowIndex(0, 1);
    f.w().cmdEdit->click();
    f.w().cmdCard->click();
    f.w().cmdDel->click();
    f.selectRowIndex(0, f.grid(0).rows() - 1);
    f.w().cmdEdit->click();
    // A specification summary row carries "#" where other rows carry the object number, so it can
    // be found by that text.
    ASSERT_TRUE(f.selectRow(0, QStringLiteral("#")));
    f.w().cmdEdit->click();
    f.w().cmdCard->click();
    f.w().cmdDel->click();
    // In click order: edit, card and delete on the caption row give kM4, kM4, kM6; edit on the
    // blank last row gives kM4; edit, card and delete on the "#" row give kM5, kM4, kM6. Only the
    // edit tells a summary row from other rows without an object.
    EXPECT_EQ(f.messages().texts(), (QStringList{kM4, kM4, kM6, kM4, kM5, kM4, kM6}));
    // Index 4 is the kM5 message of the summary row's edit, which is shown as information although
    // its title is the one used for errors.
    EXPECT_EQ(f.messages().shown().at(4).icon, ui::Icon::Information);
    EXPECT_EQ(f.messages().shown().at(4).title, QStringLiteral("Грешка"));

    // grdPos: the summary row, also in report mode (the attribute editor's
    // routine refuses alike).
    f.messages().clear();
    f.chooseKind(mainwin::frmReports::NamedDistribution);
    ASSERT_TRUE(f.selectRow(1, QStringLiteral("#")));
    f.w().cmdEdit->click();
    f.w().cmbPart->setCurrentIndex(1);
    f.w().cmdEdit->click();
    // Back to the plan period, so that the specification checks below run in plan mode again.
    f.w().cmbPart->setCurrentIndex(0);
    EXPECT_EQ(f.messages().texts(), (QStringList{kM5, kM5}));

    // grdApendix: every row without an object gives M4, a "#" row too.
    f.messages().clear();
    selectSpecification(f, QStringLiteral("/4#"));
    f.selectRowIndex(2, 1);
    f.w().cmdEdit->click();
    {
        // The row is given a "#" by hand to show that this grid does not answer it with kM5. The
        // braces end the life of the GridFill before the row is selected.
        grid::GridFill fill(f.w().gridModel(2));
        fill.grid().setText(2, 0, QStringLiteral("#"));
    }
    f.selectRowIndex(2, 2);
    f.w().cmdEdit->click();
    EXPECT_EQ(f.messages().texts(), (QStringList{kM4, kM4}));
    EXPECT_TRUE(x.windows.runs.isEmpty());
}

TEST(ObjectRefusals, SipObjectIsNotDeletedFromAnyGrid)
{
    ScriptedFixture x;
    WiredWindow& f = x.f;
    // The file's bytes are kept to prove that none of the refused deletes below saves anything.
    const QByteArray before = f.dataBytes();
    // Object 2 stands in a specification directory: the financing plan
    // lists it with "Детайли спесификации" ticked.
    f.w().chkSpesifications->setChecked(true);
    ASSERT_TRUE(f.selectRow(0, QStringLiteral("2")));
    f.w().cmdDel->click();
    f.chooseKind(mainwin::frmReports::NamedDistribution);
    ASSERT_TRUE(f.selectRow(1, QStringLiteral("2")));
    f.w().cmdDel->click();
    selectSpecification(f, QStringLiteral("/4#"));
    ASSERT_TRUE(f.selectRow(2, QStringLiteral("2")));
    f.w().cmdDel->click();
    // No confirmation was asked: the refusals only.
    EXPECT_EQ(f.messages().texts(), (QStringList{kM7for2, kM7for2, kM7for2}));
    // Checks the document in memory as well as the file: an object removed but not yet saved would
    // leave the bytes equal.
    EXPECT_FALSE(f.element(QStringLiteral("2")).isNull());
    EXPECT_EQ(f.dataBytes(), before);

    // An object proposed for the NPIR list, and the SIP text first when both.
    f.messages().clear();
    // The attribute is set in memory only. The file therefore stays as it was, and the comparison
    // at the end still holds for the bytes taken at the start.
    f.element(QStringLiteral("3")).setAttr(QStringLiteral("npir"), QStringLiteral("1"));
    ASSERT_TRUE(f.selectRow(2, QStringLiteral("3")));
    f.w().cmdDel->click();
    f.element(QStringLiteral("3")).setAttr(QStringLiteral("sip"), QStringLiteral("1"));
    // The row is still selected from the click before, and object 3 now carries both attributes.
    // The answer changes from the NPIR text to the SIP text.
    f.w().cmdDel->click();
    ASSERT_EQ(f.messages().texts().size(), 2);
    EXPECT_EQ(f.messages().texts().at(0),
              QStringLiteral("Обект номер 3 е предложен за НПИР и не може да бъде изтрит. Ако желаете обекта да "
                             "бъде изтрит - първо го изтрийте от списъка с предложенията за НПИР"));
    EXPECT_TRUE(f.messages().texts().at(1).contains(QStringLiteral("за СИП")));
    EXPECT_EQ(f.dataBytes(), before);
}

TEST(DeleteObject, OkRemovesTheObjectAndItsEmptiedDirectoriesAndSaves)
{
    ScriptedFixture x;
    WiredWindow& f = x.f;
    // Object 12 is the only one of directory 121, the only child of 12.
    ASSERT_TRUE(f.selectRow(0, QStringLiteral("12")));
    // The answer has to be queued before the click, because the confirmation is asked and answered
    // while click() runs.
    f.messages().queue(ui::Answer::Ok);
    f.w().cmdDel->click();

    ASSERT_EQ(f.messages().shown().size(), 1);
    const ui::MessageBox& box = f.messages().shown().first();
    EXPECT_EQ(box.text, QStringLiteral("Сигурен ли сте, че желаете да изтриете обект #12?"));
    EXPECT_EQ(box.title, QStringLiteral("Внимание"));
    EXPECT_EQ(box.icon, ui::Icon::Exclamation);
    EXPECT_EQ(box.buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(f.state().CurObjectID, QStringLiteral("12"));

    // The directories are checked in the saved file. Removing object 12 empties directory 121 and
    // with it directory 12, so both go. Directory 1 stays, because directory 11 is still below it.
    const auto disk = f.dataOnDisk();
    const xml::Node dir1 = disk->selectSingle(QStringLiteral("/positions/dir[@id='1']"));
    ASSERT_FALSE(dir1.isNull());
    EXPECT_TRUE(disk->selectSingle(QStringLiteral("/positions/dir[@id='1']/dir[@id='12']")).isNull());
    EXPECT_FALSE(disk->selectSingle(QStringLiteral("/positions/dir[@id='1']/dir[@id='11']")).isNull());
    EXPECT_EQ(nameOnDisk(f, QStringLiteral("12")), QStringLiteral("<missing>"));
    // The report shows the file as it is now.
    EXPECT_EQ(f.rowOf(0, QStringLiteral("12")), -1);
    // Object 9 must still have its row; without this check an empty grid would pass as well.
    EXPECT_NE(f.rowOf(0, QStringLiteral("9")), -1);
}

TEST(DeleteObject, CancelChangesNothing)
{
    ScriptedFixture x;
    WiredWindow& f = x.f;
    const QByteArray before = f.dataBytes();
    ASSERT_TRUE(f.selectRow(0, QStringLiteral("12")));
    // Same command as in the test before, but with the other answer: the question is asked in the
    // same words, and neither the document, the file nor the grid may change.
    f.messages().queue(ui::Answer::Cancel);
    f.w().cmdDel->click();
    EXPECT_EQ(f.messages().texts(), QStringList{QStringLiteral("Сигурен ли сте, че желаете да изтриете обект #12?")});
    EXPECT_FALSE(f.element(QStringLiteral("12")).isNull());
    EXPECT_EQ(f.dataBytes(), before);
    EXPECT_NE(f.rowOf(0, QStringLiteral("12")), -1);
}

TEST(NewObject, CancelledWizardLeavesTheFilesByteIdentical)
{
    WiredWindow f; // the program's own wizard
    ASSERT_TRUE(f.start());
    // The widths are written when a dialog opens; from then on nothing may
    // change.
    f.w().Form_Deactivate();
    // Both snapshots are taken after Form_Deactivate, so the widths it writes are already in them
    // and do not count as a difference.
    const QByteArray data = f.dataBytes();
    const QByteArray config = f.configBytes();
    const QString workid = f.workid();
    // The number of objects in memory is compared too, since an element left behind by the wizard
    // would not show in the file until the next save.
    const int elements = f.state().ElmDoc.root().select(QStringLiteral("//element")).size();

    bool raised = false;
    // The first function opens the window and the second acts while it is open. The click returns
    // only after the wizard has closed, so everything below sees the state after the cancel.
    const bool opened = app_test::WhenModalOpens<object_editor::FrmWizardNew>(
        [&] { f.w().cmdAdd->click(); },
        [&](object_editor::FrmWizardNew* wizard) {
            // This can be seen only while the wizard is open: the check after the cancel expects
            // the old number again. Without it, a wizard that never took a number would pass too.
            raised = f.workid() != workid; // the new number is taken at once
            wizard->cancel();              // its confirmation answers OK
        });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(raised);
    EXPECT_EQ(f.workid(), workid);
    EXPECT_EQ(f.state().ElmDoc.root().select(QStringLiteral("//element")).size(), elements);
    EXPECT_EQ(f.dataBytes(), data);
    EXPECT_EQ(f.configBytes(), config);
}

TEST(NewObject, NoObjectNumberEndsTheProgramWithNothingWritten)
{
    WiredWindow f; // the program's own wizard
    ASSERT_TRUE(f.start());
    // Only the entry of the working investor loses its counter, and only in memory. The
    // configuration file keeps it, so equal bytes at the end also show that the altered
    // configuration was not written.
    for (xml::Node e : f.state().ConfigDoc.root().childElements(QStringLiteral("razpname")))
        if (e.attr(QStringLiteral("id")) == f.state().WorkRazp)
            e.removeAttr(QStringLiteral("workid"));
    f.w().Form_Deactivate();
    const QByteArray data = f.dataBytes();
    const QByteArray config = f.configBytes();
    // Drops messages from before the command, so that the list compared below holds the command's
    // own message alone.
    f.messages().clear();
    f.w().cmdAdd->click();
    // The failure is final: the window reports itself as ended, instead of going on without a
    // number for the object.
    EXPECT_TRUE(f.w().ended());
    EXPECT_EQ(f.messages().texts(),
              QStringList{QStringLiteral("Грешка при заявка за пореден номер на обект/проект. Обърнете се към "
                                         "дистрибутора на програмата")});
    EXPECT_EQ(f.dataBytes(), data);
    EXPECT_EQ(f.configBytes(), config);
}

TEST(NewObject, SavedWizardWritesConfigurationAndDataAndShowsTheObject)
{
    ScriptedFixture x;
    WiredWindow& f = x.f;
    // The wizard as it stores a new object: the next number from the
    // configuration, the element under its directory, DataChanged.
    x.windows.wizardAct = [](core::AppState& s) {
        for (xml::Node e : s.ConfigDoc.root().childElements(QStringLiteral("razpname")))
            if (e.attr(QStringLiteral("id")) == s.WorkRazp)
                e.setAttr(QStringLiteral("workid"), QStringLiteral("18"));
        xml::Node dir = s.ElmDoc.selectSingle(QStringLiteral("/positions/dir[@id='1']/dir[@id='12']/dir[@id='121']"));
        xml::Node copy = dir.appendElement(QStringLiteral("element"));
        copy.setAttr(QStringLiteral("id"), QStringLiteral("18"));
        copy.appendElement(QStringLiteral("name")).setText(QStringLiteral("Нов обект от съветника"));
        s.CurObjectID = QStringLiteral("18");
        // The flag tells the main window that there is something to save once the wizard has
        // closed.
        s.DataChanged = true;
    };
    f.w().cmdAdd->click();
    // The recorded id is empty because the script notes CurObjectID before the act sets it to
    // "18".
    EXPECT_EQ(x.windows.runs, QStringList{"wizard "}); // opened for a new object
    xml::Document config;
    // Loaded afresh from the disk, since the document in memory already holds the value the script
    // put there.
    ASSERT_TRUE(config.loadFile(f.state().ConfigPath()));
    EXPECT_EQ(config.selectSingle(QStringLiteral("/configuration/razpname[@id='mrrb']")).attr(QStringLiteral("workid")),
              QStringLiteral("18"));
    EXPECT_EQ(nameOnDisk(f, QStringLiteral("18")), QStringLiteral("Нов обект от съветника"));
    const int row = f.rowOf(0, QStringLiteral("18"));
    ASSERT_GT(row, 0);
    // The leading blank is the marker of an object that is neither a marked project nor a future
    // one; the name itself is stored without it.
    EXPECT_EQ(f.grid(0).text(row, 1), QStringLiteral(" Нов обект от съветника"));
}

TEST(EditObject, ScriptedWizardChangeIsSavedAndShown)
{
    ScriptedFixture x;
    WiredWindow& f = x.f;
    // One script serves both edits below: it renames whichever object the window was opened on, so
    // objects 12 and 9 end up with the same name.
    x.windows.wizardAct = [](core::AppState& s) {
        setName(s, s.CurObjectID, QStringLiteral("Преименуван обект"));
        s.DataChanged = true;
    };
    ASSERT_TRUE(f.selectRow(0, QStringLiteral("12")));
    f.w().cmdEdit->click();
    EXPECT_EQ(x.windows.runs, QStringList{"wizard 12"});
    EXPECT_EQ(nameOnDisk(f, QStringLiteral("12")), QStringLiteral("Преименуван обект"));
    const int row = f.rowOf(0, QStringLiteral("12"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(f.grid(0).text(row, 1), QStringLiteral(" Преименуван обект"));

    // Enter or a double click on a row is the same command, here on the
    // second row of an object in the named distribution.
    f.chooseKind(mainwin::frmReports::NamedDistribution);
    const int first = f.rowOf(1, QStringLiteral("9"));
    ASSERT_GT(first, 0);
    // An object takes more than one row in this report. Choosing the row after its first one shows
    // that the command finds object 9 from there too.
    f.selectRowIndex(1, first + 1);
    // The view's signal is emitted directly, standing in for the key or the double click. No
    // button is pressed, yet the wizard has to run.
    emit f.w().gridView(1).rowActivated(first + 1);
    EXPECT_EQ(x.windows.runs, (QStringList{"wizard 12", "wizard 9"}));
    EXPECT_EQ(nameOnDisk(f, QStringLiteral("9")), QStringLiteral("Преименуван обект"));
}

TEST(EditObject, EditorWithoutChangeWritesNothing)
{
    ScriptedFixture x;
    WiredWindow& f = x.f;
    f.w().Form_Deactivate();
    const QByteArray data = f.dataBytes();
    const QByteArray config = f.configBytes();
    ASSERT_TRUE(f.selectRow(0, QStringLiteral("9")));
    f.w().cmdEdit->click();
    // The period decides which editor cmdEdit opens: the plan gave the wizard, the first quarter
    // gives the attribute editor. Neither script has an act, so DataChanged is not set by them and
    // no save may follow.
    f.w().cmbPart->setCurrentIndex(1);
    f.w().cmdEdit->click();
    EXPECT_EQ(x.windows.runs, (QStringList{"wizard 9", "edit 9"}));
    EXPECT_EQ(f.dataBytes(), data);
    EXPECT_EQ(f.configBytes(), config);
}

TEST(Card, OpensOnTheRowObjectThenSavesOrReloads)
{
    ScriptedFixture x;
    WiredWindow& f = x.f;
    bool save = false;
    // `save` is captured by reference, so changing it between the two clicks turns the same script
    // from a card that was closed without saving into one that was saved.
    x.windows.cardAct = [&save](core::AppState& s) {
        // The card edits ElmDoc directly.
        setName(s, s.CurObjectID, QStringLiteral("Име от картата"));
        s.DataChanged = save;
    };
    const QByteArray before = f.dataBytes();
    ASSERT_TRUE(f.selectRow(0, QStringLiteral("14")));
    f.w().cmdCard->click();
    // Closed without saving: the file on disk takes the edit back.
    EXPECT_EQ(f.dataBytes(), before);
    // The script did rename the object in memory, so finding the old name here proves that the
    // data was read again and not merely left unsaved.
    EXPECT_EQ(f.element(QStringLiteral("14")).firstChildElement(QStringLiteral("name")).text(),
              QStringLiteral("Туристическа инфраструктура и достъпна среда в Стария град - гр. Пловдив"));

    save = true;
    f.w().cmbPart->setCurrentIndex(3); // the card opens in report mode too
    // The row is not selected a second time: the expected "card 14" also shows that the selection
    // survived the reload and the change of period.
    f.w().cmdCard->click();
    EXPECT_EQ(x.windows.runs, (QStringList{"card 14", "card 14"}));
    EXPECT_EQ(nameOnDisk(f, QStringLiteral("14")), QStringLiteral("Име от картата"));
    EXPECT_EQ(f.grid(0).text(f.rowOf(0, QStringLiteral("14")), 1), QStringLiteral(" Име от картата"));
}

TEST(FutureObjects, TheReportIsRefreshedAfterTheList)
{
    ScriptedFixture x;
    WiredWindow& f = x.f;
    // The list saves after each object it changes and leaves DataChanged
    // as its last wizard run left it.
    x.windows.futureAct = [](core::AppState& s) {
        setName(s, QStringLiteral("9"), QStringLiteral("Променен от списъка"));
        // The script saves by itself and then clears the flag, so the main window cannot rely on
        // DataChanged to know that the report is out of date. The new name in the grid shows that
        // it refreshes regardless.
        core::SaveDataFile(s);
        s.DataChanged = false;
    };
    f.w().CmdFuture->click();
    // Only the number of runs is checked, because no row was selected and the recorded object id
    // does not matter here.
    EXPECT_EQ(x.windows.runs.size(), 1);
    EXPECT_EQ(f.grid(0).text(f.rowOf(0, QStringLiteral("9")), 1), QStringLiteral(" Променен от списъка"));
}

TEST(ObjectWindows, TheProgramsOwnWindowsOpenOnTheRowObject)
{
    WiredWindow f; // no window replaced
    ASSERT_TRUE(f.start());
    // One snapshot covers all three windows: each is opened and left without saving, and the file
    // must be the same after the last.
    const QByteArray before = f.dataBytes();
    ASSERT_TRUE(f.selectRow(0, QStringLiteral("14")));
    // Filled while the card is open and checked after it has closed, when its fields can no longer
    // be read.
    QString cardObject;
    EXPECT_TRUE(app_test::WhenModalOpens<project_card::frmCard>([&] { f.w().cmdCard->click(); },
                                                                [&](project_card::frmCard* card) {
                                                                    cardObject = card->txtName->text();
                                                                    card->cmdEsc->click();
                                                                }));
    EXPECT_EQ(cardObject, QStringLiteral("Туристическа инфраструктура и достъпна среда в Стария град - гр. Пловдив"));

    // Leaves the plan, since cmdEdit opens frmEditStep2 only in a report period; in plan mode it
    // would open the wizard.
    f.w().cmbPart->setCurrentIndex(1);
    EXPECT_TRUE(app_test::WhenModalOpens<object_editor::frmEditStep2>([&] { f.w().cmdEdit->click(); },
                                                                      [](object_editor::frmEditStep2* editor) {
                                                                          editor->cancel(); // confirmed with OK
                                                                      }));
    // Starts at -1, so a list that never opened cannot be mistaken for one with no rows.
    int futureRows = -1;
    EXPECT_TRUE(app_test::WhenModalOpens<object_editor::FrmFuture>([&] { f.w().CmdFuture->click(); },
                                                                   [&](object_editor::FrmFuture* list) {
                                                                       futureRows = list->rows().size();
                                                                       list->exitButton()->click();
                                                                   }));
    EXPECT_EQ(futureRows, 2); // objects 16 and 17 of the demo data
    EXPECT_EQ(f.dataBytes(), before);
}

TEST(ObjectRefusals, ARowWhoseObjectIsGoneRefusesAndRefreshes)
{
    ScriptedFixture x;
    WiredWindow& f = x.f;
    ASSERT_TRUE(f.selectRow(0, QStringLiteral("12")));
    // Removed from the document behind the grid's back, so the selected row names an object that
    // can no longer be found.
    f.element(QStringLiteral("12")).remove(); // the grid still shows it
    f.w().cmdEdit->click();
    EXPECT_EQ(f.messages().texts(), QStringList{kM4});
    // The refusal also refills the grid, and the stale row is gone. The user gets the same text as
    // on a row without an object, and no window opens.
    EXPECT_EQ(f.rowOf(0, QStringLiteral("12")), -1);
    EXPECT_TRUE(x.windows.runs.isEmpty());
}
