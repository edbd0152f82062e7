// The report-mode attribute editor on the demo data.

#include "attribute_frame.h"
#include "classifier_chooser.h"
#include "edit_session.h"
#include "editor_fixture.h"
#include "editor_widgets.h"
#include "frm_edit_step2.h"
#include "widget_helpers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace object_editor;
using namespace editor_tests;

namespace {
// Runs the attribute editor window against the demo data and follows an edit through its stages:
// fields, the document in memory, then the file. save() moves the fields into the in-memory
// document and raises DataChanged, and the file is compared after the session's finish(). Editor
// sets the object id and work part before it builds the session and then the window, and open()
// shows the window only if load() succeeded. Tests of a failing start build frmEditStep2 directly,
// because there exec() itself must return or end the program.
struct Editor {
    // Held by reference, so the DemoProgram must be declared before the Editor and outlive it.
    DemoProgram& demo;
    // Declared before the window, so that on destruction the window goes first and the session
    // after it.
    std::unique_ptr<ObjectEditSession> session;
    std::unique_ptr<frmEditStep2> e;
    Editor(DemoProgram& d, const QString& id) : demo(d)
    {
        demo.state.CurObjectID = id;
        demo.state.WorkPart = 1;
        session = std::make_unique<ObjectEditSession>(demo.state);
        e = std::make_unique<frmEditStep2>(demo.state, demo.messages);
    }
    bool open() { return e->load() && ShowActive(*e); }
    AttributeFrame* attrs() const { return e->attributes(); }
};
} // namespace

TEST(EditStep2, ChosenPolicyArrivesAndIsSaved)
{
    DemoProgram demo;
    const QByteArray before = demo.dataBytes();
    Editor x(demo, QStringLiteral("11"));
    ASSERT_TRUE(x.open());
    EXPECT_EQ(x.e->windowTitle(), QStringLiteral("Инвестиционен обект"));
    EXPECT_EQ(x.attrs()->txtPrograms()->tag(), QStringLiteral("8601"));
    // The click blocks in the chooser's modal loop, so the choice has to be made from the second
    // function, which runs while the dialog is open.
    ASSERT_TRUE(WhenModalOpens<ChooserDialog>([&] { x.attrs()->cmdPrograms()->click(); },
                                              [&](ChooserDialog* d) {
                                                  // Preselected by the object's own policy.
                                                  EXPECT_EQ(ItemId(d->tree()->currentItem()), QStringLiteral("8601"));
                                                  d->tree()->setCurrentItem(ItemById(d->tree(), QStringLiteral("8201")));
                                                  d->confirm();
                                              }));
    // The button must have set this target itself, as the test never does. With the other target
    // the choice would not be meant for this editor's box.
    EXPECT_EQ(demo.state.ChooserTarget, 1);
    EXPECT_EQ(x.attrs()->txtPrograms()->tag(), QStringLiteral("8201"));
    EXPECT_EQ(x.attrs()->txtPrograms()->text(),
              QStringLiteral("Политика в областта на образованието - Програма „Модернизация на образователната среда“"));
    ASSERT_TRUE(x.e->save());
    EXPECT_TRUE(demo.state.DataChanged);
    // Until this point the new policy is checked only in memory; the reload below reads what
    // finish() put on disk.
    ASSERT_TRUE(x.session->finish().saved);
    const auto reloaded = demo.reloadData();
    // The full path also proves that the element stayed in its folder. A bare id would be
    // ambiguous, since a dir and the element both have the id 11.
    const xml::Node stored = reloaded->selectSingle(QStringLiteral("/positions/dir[@id='1']/dir[@id='11']/dir[@id='111']/element[@id='11']"));
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(stored.firstChildElement(QStringLiteral("politics")).text(), QStringLiteral("8201"));
    // Nothing else of the object changed: the file differs in that one text.
    QByteArray expected = before;
    // The search starts at element 11, because an earlier object may hold the same policy 8601 and
    // would otherwise be the one replaced.
    const int at = expected.indexOf("<politics>8601</politics>", expected.indexOf("<element id=\"11\""));
    ASSERT_GT(at, 0);
    expected.replace(at, int(qstrlen("<politics>8601</politics>")), "<politics>8201</politics>");
    xml::Document expectedDoc;
    ASSERT_TRUE(expectedDoc.loadBytes(expected));
    // The expected bytes are parsed and written out again, so both sides have the same formatting
    // and only a difference in content can fail the comparison.
    EXPECT_EQ(reloaded->toBytes(), expectedDoc.toBytes());
}

TEST(EditStep2, FrozenObjectShowsWhatCannotChange)
{
    DemoProgram demo;
    Editor x(demo, QStringLiteral("8"));
    ASSERT_TRUE(x.open());
    EXPECT_TRUE(x.attrs()->txtCount()->isReadOnly());
    EXPECT_TRUE(x.attrs()->txtYear1()->isReadOnly());
    EXPECT_TRUE(x.attrs()->txtYear2()->isReadOnly());
    EXPECT_TRUE(x.attrs()->chkStop()->isChecked());
    EXPECT_FALSE(x.attrs()->chkStop()->isEnabled());
    EXPECT_FALSE(x.attrs()->chkFuture()->isEnabled());
    // An object with locked fields must still pass the checks of save(); the joined message texts
    // explain a failure.
    ASSERT_TRUE(x.e->save()) << demo.messages.texts().join(QStringLiteral("|")).toStdString();
    // The disabled check box must not cost the object its flag when the fields are written back.
    EXPECT_EQ(demo.element(QStringLiteral("8")).attr(QStringLiteral("stop")), QStringLiteral("1"));
}

TEST(EditStep2, NameRuleTogglesSaveAtOnce)
{
    DemoProgram demo;
    Editor x(demo, QStringLiteral("11"));
    ASSERT_TRUE(x.open());
    EXPECT_TRUE(x.e->saveButton()->isEnabled());
    x.attrs()->txtName()->clear();
    // No verify() comes in between: the button has to follow the change of the text itself.
    EXPECT_FALSE(x.e->saveButton()->isEnabled());
    x.attrs()->txtName()->setText(QStringLiteral("Ново"));
    EXPECT_TRUE(x.e->saveButton()->isEnabled());
}

TEST(EditStep2, NoMunicipalityIsFineAndEscDoesNothing)
{
    DemoProgram demo;
    Editor x(demo, QStringLiteral("11"));
    ASSERT_TRUE(x.open());
    x.attrs()->txtRegion()->setChoice(QString(), QString());
    x.e->verify();
    EXPECT_EQ(demo.messages.shown().last().text, QStringLiteral("Данните са коректни"));
    QTest::keyClick(x.attrs()->txtName(), Qt::Key_Escape);
    EXPECT_TRUE(x.e->isVisible());
    // Still the one message from verify(): Escape neither closed the window, as it does in a plain
    // QDialog, nor brought up a question.
    EXPECT_EQ(demo.messages.shown().size(), 1);
    // No field navigation here: Enter stays in the field.
    x.attrs()->txtName()->setFocus();
    QTest::keyClick(x.attrs()->txtName(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), x.attrs()->txtName());
    EXPECT_TRUE(x.e->save());
    EXPECT_TRUE(demo.element(QStringLiteral("11")).firstChildElement(QStringLiteral("region")).text().isEmpty());
}

TEST(EditStep2, CancelLeavesTheDataAsItWas)
{
    DemoProgram demo;
    const QByteArray file = demo.dataBytes();
    // Memory and file are kept separately, because a cancel must leave both untouched.
    const QByteArray memory = demo.state.ElmDoc.toBytes();
    Editor x(demo, QStringLiteral("11"));
    ASSERT_TRUE(x.open());
    x.attrs()->chkInvProject()->click();
    x.attrs()->txtName()->setText(QStringLiteral("Отказано"));
    // The flag reaches the element only by "Запис".
    EXPECT_EQ(demo.element(QStringLiteral("11")).attr(QStringLiteral("investproject")), QStringLiteral("0"));
    // The cancel button asks first. Answering Cancel keeps the window open with its edits, and the
    // Ok queued further down closes it.
    demo.messages.queue(ui::Answer::Cancel);
    x.e->cancelButton()->click();
    EXPECT_TRUE(x.e->isVisible());
    demo.messages.queue(ui::Answer::Ok);
    x.e->cancelButton()->click();
    EXPECT_FALSE(x.e->isVisible());
    EXPECT_FALSE(demo.state.DataChanged);
    EXPECT_FALSE(x.session->finish().changed);
    EXPECT_EQ(demo.state.ElmDoc.toBytes(), memory);
    EXPECT_EQ(demo.dataBytes(), file);
}

TEST(EditStep2, EndYearBeforeTheWorkingYearCannotBeSaved)
{
    DemoProgram demo;
    // 2025 lies before the working year 2026, so the object breaks two rules at once: the end year
    // is too early and the period misses the current year.
    core::SetChildText(demo.element(QStringLiteral("11")), QStringLiteral("year2"), QStringLiteral("2025"));
    // Taken after the year was changed, so the comparison at the end concerns only what the editor
    // did.
    const QByteArray memory = demo.state.ElmDoc.toBytes();
    Editor x(demo, QStringLiteral("11"));
    ASSERT_TRUE(x.open());
    EXPECT_FALSE(x.e->saveButton()->isEnabled());
    x.e->verify();
    EXPECT_EQ(demo.messages.shown().last().text,
              QStringLiteral("Стъпка 2: Крайната година трябва да е >= на работния период 2026\n"
                             "Стъпка 2: Периодът за изграждане на обекта/проекта не е в текущата обработвана година 2026"));
    // Calling save() directly bypasses the disabled button and shows that the check does not
    // depend on it.
    EXPECT_FALSE(x.e->save());
    // The refusal from save() begins with a line break, unlike the text from verify() above.
    EXPECT_EQ(demo.messages.shown().last().text.left(1), QStringLiteral("\n"));
    EXPECT_EQ(demo.state.ElmDoc.toBytes(), memory);
}

TEST(EditStep2, FunctionMissingFromTheStructureEndsTheProgram)
{
    DemoProgram demo;
    core::SetChildText(demo.element(QStringLiteral("11")), QStringLiteral("functions"), QStringLiteral("9999"));
    const QByteArray data = demo.state.ElmDoc.toBytes();
    const QByteArray file = demo.dataBytes();
    demo.state.CurObjectID = QStringLiteral("11");
    // Raised beforehand to show that the flag is cleared on the way out, so the changes in memory
    // are not left marked for saving.
    demo.state.DataChanged = true;
    frmEditStep2 e(demo.state, demo.messages);
    // exec() must throw ui::ProgramEnd before a window appears; the helper closes one that does
    // open, so the test fails instead of hanging.
    ExpectProgramEndBeforeOpening([&] { e.exec(); });
    EXPECT_FALSE(e.isVisible());
    ASSERT_EQ(demo.messages.shown().size(), 1);
    EXPECT_EQ(demo.messages.shown()[0].text,
              QStringLiteral("Грешка при зареждане на данни за стъпка 2! Функция и група с код 9999 липсва в "
                             "номенклатурата на работната година."));
    EXPECT_EQ(demo.messages.shown()[0].title, QStringLiteral("Грешка"));
    EXPECT_FALSE(demo.state.DataChanged);
    EXPECT_EQ(demo.state.ElmDoc.toBytes(), data);
    EXPECT_EQ(demo.dataBytes(), file);
}

TEST(EditStep2, AmountsAreKeptAsLoaded)
{
    DemoProgram demo;
    xml::Node e = demo.element(QStringLiteral("10"));
    Editor x(demo, QStringLiteral("10"));
    ASSERT_TRUE(x.open());
    // Taken after loading and before saving, as markup, so even a reordered or reformatted amount
    // would be noticed.
    const QByteArray amounts = e.selectSingle(QStringLiteral("total")).markup().toUtf8() +
                               e.selectSingle(QStringLiteral("group")).markup().toUtf8();
    ASSERT_TRUE(x.e->save());
    // The import share lies outside the two compared parts and is therefore checked by itself.
    EXPECT_EQ(e.firstChildElement(QStringLiteral("importsuma")).text(), QStringLiteral("180000"));
    EXPECT_EQ(e.selectSingle(QStringLiteral("total")).markup().toUtf8() + e.selectSingle(QStringLiteral("group")).markup().toUtf8(),
              amounts);
}

TEST(EditStep2, StaleObjectIdRefusesToOpen)
{
    DemoProgram demo;
    demo.state.CurObjectID = QStringLiteral("404");
    frmEditStep2 e(demo.state, demo.messages);
    // An unknown id is milder than a missing function: exec() returns at once with one message and
    // the program goes on.
    EXPECT_EQ(e.exec(), QDialog::Rejected);
    EXPECT_FALSE(demo.state.DataChanged);
    EXPECT_EQ(demo.messages.shown().size(), 1);
}
