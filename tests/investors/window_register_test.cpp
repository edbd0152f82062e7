// The register and contact persons windows, offscreen: list and edit mode,
// the save through the window, the delete's hand-over to the main window,
// the contact persons kept in the entry, and the closing rules.

#include "investor_fixture.h"
#include "window_driver.h"

#include "frm_details.h"
#include "frm_razp.h"
#include "razp_entries.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace investors;

namespace {

// Works the register window, and the contact window it opens, through their own buttons, fields
// and key events. SetUp shows a register on the demo program's state with callbacks that merely
// record what would be handed to the main window. The demo data hold two entries: mrrb, the
// working one, in row 0 and sofia in row 1. Tests move between list and edit mode by clicks, then
// compare the list, state.ConfigDoc and the files on disk. The contact window is modal, so its
// steps are armed with whenModal before the click that opens it.
class RegisterWindow : public fixture::DemoProgram {
protected:
    void SetUp() override
    {
        // The base class must run first, since the window is built on the state it prepares. The
        // callbacks are filled in before the window receives them in its constructor.
        fixture::DemoProgram::SetUp();
        callbacks.switchWorkingRazp = [this](const QString& id) { switchedTo << id; };
        callbacks.openImport = [this](const QString& id, const QString& name) { imports << id + QLatin1Char('|') + name; };
        window = std::make_unique<frmRazp>(state, msgs, callbacks);
        window->show();
    }
    void TearDown() override { window.reset(); }

    // Row texts in list order, so a comparison checks the order as well as the content.
    QStringList listTexts() const
    {
        QStringList out;
        for (int i = 0; i < window->lstRazp->count(); ++i)
            out << window->lstRazp->item(i)->text();
        return out;
    }
    // Types a name (the id is proposed from it) and saves.
    void typeAndSave(const QString& name)
    {
        // The old text is cleared and the new one sent as key events, which QLineEdit reports as
        // user editing; setText would not emit textEdited.
        window->txtName->clear();
        typeText(window->txtName, name);
        window->cmdSave->click();
    }

    RazpCallbacks callbacks;
    QStringList switchedTo;
    QStringList imports;
    std::unique_ptr<frmRazp> window;
};

} // namespace

TEST_F(RegisterWindow, OpensInListModeOnTheWorkingEntry)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Номенклатура Подинвеститори"));
    EXPECT_EQ(listTexts(), (QStringList{RazpEntryById(state.ConfigDoc, "mrrb").text(), QStringLiteral("Столична община")}));
    EXPECT_EQ(window->lstRazp->currentRow(), 0);
    EXPECT_EQ(window->txtID->text(), QStringLiteral("mrrb"));
    EXPECT_EQ(window->sSelectedRazp, QStringLiteral("mrrb"));
    EXPECT_FALSE(state.DataChanged);
    // The element type is spelled out because the pointers are of different widget classes and no
    // common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{window->txtName, window->txtID, window->chkTemp, window->ChkMuni,
                                                      window->cmdSave, window->cmdEscape, window->cmdDetails})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{window->cmdAdd, window->cmdEdit, window->cmdDel,
                                                      window->cmdImport, window->cmdExit, window->lstRazp})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // In a QDialog push buttons are autoDefault unless told otherwise, and Enter in a text field
    // would then click one of them.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        EXPECT_FALSE(b->autoDefault() || b->isDefault()) << b->text().toStdString();
}

TEST_F(RegisterWindow, AddProposesTheIdAndSavesTheEntry)
{
    window->cmdAdd->click();
    EXPECT_TRUE(window->txtName->isEnabled());
    // A new entry starts as temporary, which is why its row below ends in "(не участва в
    // обобщение)".
    EXPECT_TRUE(window->chkTemp->isChecked());
    typeAndSave(QStringLiteral("Тест Община"));
    ASSERT_TRUE(msgs.shown().isEmpty()) << msgs.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(listTexts().last(), QStringLiteral("Тест Община (не участва в обобщение)"));
    // The two demo entries hold rows 0 and 1, so the added one is row 2 and becomes the selected
    // one.
    EXPECT_EQ(window->lstRazp->currentRow(), 2);
    // The proposal is in lower case and Latin letters with the space dropped: "Тест" gives "test"
    // and "Община" gives "obshtina", the single letter "щ" becoming "sht".
    EXPECT_EQ(window->txtID->text(), QStringLiteral("testobshtina"));
    EXPECT_TRUE(window->cmdAdd->isEnabled()); // back in list mode
    EXPECT_TRUE(state.DataChanged);
    xml::Document disk;
    EXPECT_FALSE(entryOnDisk(QStringLiteral("testobshtina"), disk).isNull());
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("data_testobshtina/Elm2026.xml"))).isFile());
}

TEST_F(RegisterWindow, ARefusalKeepsEditModeAndTheField)
{
    window->cmdAdd->click();
    window->txtName->setText(QStringLiteral("Нов"));
    window->txtID->setText(QStringLiteral("ab-c"));
    window->cmdSave->click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Има непозволени символи за име на папка (-) . Използвайте "
                                                       "само символи 0-9 и a-z (латиница)")});
    // cmdSave is enabled only in edit mode, so this shows that the refusal did not end the edit.
    // The rejected id stays in its field, fully selected, ready to be typed over.
    EXPECT_TRUE(window->cmdSave->isEnabled());
    EXPECT_EQ(window->txtID->selectedText(), QStringLiteral("ab-c"));
    EXPECT_EQ(listTexts().size(), 2);

    // "Отказ" puts the selected entry's values back.
    window->cmdEscape->click();
    EXPECT_EQ(window->txtID->text(), QStringLiteral("mrrb"));
    EXPECT_TRUE(window->cmdAdd->isEnabled());
}

TEST_F(RegisterWindow, EditWithoutChangingTheIdKeepsItsCounter)
{
    window->lstRazp->setCurrentRow(1);
    window->cmdEdit->click();
    EXPECT_EQ(window->editIndex(), 1);
    // Edit selects the whole name, so the typing below replaces it with no clearing first.
    EXPECT_EQ(window->txtName->selectedText(), QStringLiteral("Столична община"));
    // Renaming proposes a new id; putting the old one back keeps the folder.
    typeText(window->txtName, QStringLiteral("Столична Община"));
    EXPECT_EQ(window->txtID->text(), QStringLiteral("stolichnaobshtina"));
    window->txtID->setText(QStringLiteral("sofia"));
    window->ChkMuni->setChecked(false);
    window->cmdSave->click();
    const xml::Node entry = RazpEntryById(state.ConfigDoc, QStringLiteral("sofia"));
    EXPECT_EQ(entry.text(), QStringLiteral("Столична Община"));
    // Unchecking ChkMuni is stored as sort "0".
    EXPECT_EQ(entry.attr("sort"), QStringLiteral("0"));
    // The counter 17 comes from the demo data and survives because the entry is saved under its
    // old id, even though another id was proposed in between.
    EXPECT_EQ(entry.attr("workid"), QStringLiteral("17"));
}

TEST_F(RegisterWindow, DeletingTheWorkingEntryMovesTheMainWindow)
{
    // Answers the confirmation that the delete asks for; it has to be queued before the click.
    msgs.queue(ui::Answer::Ok);
    window->cmdDel->click(); // mrrb, the working one, is selected
    // The window does not switch the working entry itself but passes the id of the remaining one
    // to the callback.
    EXPECT_EQ(switchedTo, QStringList{QStringLiteral("sofia")});
    EXPECT_EQ(listTexts(), QStringList{QStringLiteral("Столична община")});
    // After a delete no row is selected and the fields are empty, so the next part has to select
    // row 0 before it can delete again.
    EXPECT_EQ(window->lstRazp->currentRow(), -1);
    EXPECT_TRUE(window->txtName->text().isEmpty());
    EXPECT_TRUE(state.DataChanged);

    // The last one stays.
    msgs.clear();
    window->lstRazp->setCurrentRow(0);
    window->cmdDel->click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Не можете да изтриете единствения инвеститор")});
    EXPECT_EQ(listTexts().size(), 1);
}

TEST_F(RegisterWindow, ImportHandsOverTheSelectedEntry)
{
    window->lstRazp->setCurrentRow(1);
    window->cmdImport->click();
    EXPECT_EQ(imports, QStringList{QStringLiteral("sofia|Столична община")});
}

TEST_F(RegisterWindow, EscAndTheWindowManagerCloseOnlyWhatExitCloses)
{
    window->cmdAdd->click();
    // In edit mode neither way out may work: Esc, which QDialog normally takes as reject, nor the
    // close event a window manager sends.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QCloseEvent close;
    QApplication::sendEvent(window.get(), &close);
    EXPECT_TRUE(window->isVisible()); // in edit mode "Изход" is disabled
    window->cmdEscape->click();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // Back in list mode Esc still leaves the window open; only the close event below closes it.
    EXPECT_TRUE(window->isVisible());
    QApplication::sendEvent(window.get(), &close);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(RegisterWindow, ContactPersonsAreAcceptedShownAgainAndSavedIntoTheEntry)
{
    window->lstRazp->setCurrentRow(1);
    window->cmdEdit->click();

    // The first opening shows the stored (empty) persons; a name is typed.
    whenModal<frmDetails>([](frmDetails& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Детайли"));
        EXPECT_TRUE(d.txtCreatedName()->text().isEmpty());
        // 35 letters are typed and 30 are kept, as the second opening shows. The text for
        // fields[1] is cut to 20 characters, spaces included, which ends it at "012 3".
        typeText(d.txtCreatedName(), QString(35, QChar(u'и')));
        typeText(d.fields[1], QStringLiteral("02 123 456 789 012 345 678"));
        d.cmdAccept->click();
    });
    window->cmdDetails->click();
    // Accepted but not yet saved: the second opening shows them.
    whenModal<frmDetails>([](frmDetails& d) {
        EXPECT_EQ(d.txtCreatedName()->text(), QString(30, QChar(u'и')));
        EXPECT_EQ(d.fields[1]->text(), QStringLiteral("02 123 456 789 012 3"));
        // Leaving by cmdExit does not drop what was accepted earlier: the save below still writes
        // these values.
        d.cmdExit->click();
    });
    window->cmdDetails->click();
    // Accepting fills only the window's buffer; the configuration stays as it was until the
    // register itself is saved.
    EXPECT_TRUE(RazpEntryById(state.ConfigDoc, "sofia").attr("pCreated").isEmpty());

    window->cmdSave->click();
    xml::Document disk;
    xml::Node entry = entryOnDisk(QStringLiteral("sofia"), disk);
    EXPECT_EQ(entry.attr("details"), QStringLiteral("true"));
    EXPECT_EQ(entry.attr("pCreated"), QString(30, QChar(u'и')));
    EXPECT_EQ(entry.attr("tCreated"), QStringLiteral("02 123 456 789 012 3"));

    // "Изчисти", "Изход", "Запис": every value empty and details "false".
    window->cmdEdit->click();
    whenModal<frmDetails>([](frmDetails& d) {
        EXPECT_EQ(d.txtCreatedName()->text(), QString(30, QChar(u'и')));
        // Clearing takes effect at once, with no cmdAccept, so the cmdExit that follows still
        // leaves empty values for the save.
        d.cmdClear->click();
        EXPECT_TRUE(d.isVisible());
        d.cmdExit->click();
    });
    window->cmdDetails->click();
    window->cmdSave->click();
    // Reads the file again into the same document, so the node from the earlier read is replaced
    // along with it.
    entry = entryOnDisk(QStringLiteral("sofia"), disk);
    EXPECT_EQ(entry.attr("details"), QStringLiteral("false"));
    for (const QString& a : ContactAttributes())
        EXPECT_TRUE(entry.attr(a).isEmpty()) << a.toStdString();
}

TEST_F(RegisterWindow, ContactPersonsComeFromTheConfigurationInMemory)
{
    // A value only in memory (as an import raises workid) is what shows;
    // the file is not read again.
    RazpEntryById(state.ConfigDoc, QStringLiteral("sofia")).setAttr(QStringLiteral("pFSU"), QStringLiteral("В паметта"));
    // Nothing has been accepted into this new buffer, so the text shown can come only from
    // ConfigDoc.
    ContactBuffer buffer;
    frmDetails details(state, buffer, QStringLiteral("sofia"));
    EXPECT_EQ(details.fields[3]->text(), QStringLiteral("В паметта"));
    EXPECT_EQ(details.fields[0]->maxLength(), 30);
    EXPECT_EQ(details.fields[1]->maxLength(), 20);
    EXPECT_EQ(details.fields[2]->maxLength(), 20);
}
