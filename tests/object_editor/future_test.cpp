// The list of future objects on the demo data.

#include "amounts_step.h"
#include "attribute_frame.h"
#include "editor_fixture.h"
#include "editor_widgets.h"
#include "frm_future.h"
#include "frm_wizard_new.h"
#include "sources_editor.h"
#include "widget_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

using namespace object_editor;
using namespace editor_tests;

namespace {
// Reads a grid row as texts. A cell without an item gives an empty string, so the result has one
// entry per column and a gap shows up as a plain mismatch instead of a null access.
QStringList Row(QTableWidget* g, int r)
{
    QStringList out;
    for (int c = 0; c < g->columnCount(); ++c)
        out << (g->item(r, c) ? g->item(r, c)->text() : QString());
    return out;
}
} // namespace

TEST(Future, ListsTheFutureObjectsInDocumentOrder)
{
    DemoProgram demo;
    // The attribute is set before the form is built, because the constructor fills the grid.
    demo.element(QStringLiteral("16")).setAttr(QStringLiteral("sip"), QStringLiteral("1"));
    FrmFuture f(demo.state, demo.messages);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Предстоящи обекти за инвеститор "));
    QStringList headers;
    for (int c = 0; c < f.grid()->columnCount(); ++c)
        headers << f.grid()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, (QStringList{"#", "Име на обект", "Сметна стойност", "Година начало", "Година край"}));
    ASSERT_EQ(f.grid()->rowCount(), 2);
    // Object 17 comes before 16: the rows follow the document and aren't sorted by number.
    EXPECT_EQ(Row(f.grid(), 0), (QStringList{"17", "Регионално депо за неопасни отпадъци - гр. Провадия", "8240000",
                                             "2027", "2029"}));
    EXPECT_EQ(Row(f.grid(), 1), (QStringList{"16", "Обходен път на гр. Карлово", "19150000", "2028", "2030"}));
    // The row with sip set to 1 is coloured. The other row has no brush at all, which isn't the
    // same as a white background.
    EXPECT_EQ(f.grid()->item(1, 0)->background().color(), QColor(102, 153, 102));
    EXPECT_EQ(f.grid()->item(0, 0)->background().style(), Qt::NoBrush);
    // A tenth and four quarters of the grid: wider than it is.
    EXPECT_GT(f.grid()->columnWidth(1), 2 * f.grid()->columnWidth(0));
}

TEST(Future, ObjectWithoutEstimateAndOddIdStillList)
{
    DemoProgram demo;
    xml::Node e = demo.element(QStringLiteral("17"));
    // The temporary node is a handle, so removing through it takes the element out of the demo's
    // own document.
    xml::Node(e.firstChildElement(QStringLiteral("total"))).remove();
    // The id is changed last, since the lookup above goes by the old number. The handle stays
    // usable afterwards.
    e.setAttr(QStringLiteral("id"), QStringLiteral("x7"));
    FrmFuture f(demo.state, demo.messages);
    EXPECT_EQ(Row(f.grid(), 0)[0], QStringLiteral("x7"));
    EXPECT_EQ(Row(f.grid(), 0)[2], QStringLiteral("0"));
    // Not an object number: "Детайли" refuses it.
    f.grid()->setCurrentCell(0, 1);
    // Called directly and not through WhenModalOpens: it is expected to show its message and
    // return. A wizard opened here would wait for input.
    f.openDetails();
    ASSERT_EQ(demo.messages.shown().size(), 1);
}

TEST(Future, DetailsWithoutARowRefuses)
{
    DemoProgram demo;
    // Without the future element the form must still open, with an empty grid and therefore no
    // current row.
    xml::Node(demo.state.ElmDoc.root().firstChildElement(QStringLiteral("future"))).remove();
    FrmFuture f(demo.state, demo.messages);
    EXPECT_EQ(f.grid()->rowCount(), 0);
    f.detailsButton()->click();
    // click() runs the handler before it returns, so the message is already recorded. The
    // assertion guards the indexing below.
    ASSERT_EQ(demo.messages.shown().size(), 1);
    EXPECT_EQ(demo.messages.shown()[0].text,
              QStringLiteral("Не сте избрали обект за актуализация. Първо се позиционирайте върху съответния ред в "
                             "таблицата!"));
    EXPECT_EQ(demo.messages.shown()[0].title, QStringLiteral("Грешка"));
    EXPECT_EQ(demo.messages.shown()[0].icon, ui::Icon::Critical);
}

// Runs the whole way from the list through the wizard and back. The callback acts while
// openDetails() is still waiting for the wizard. After the save the list has to refresh itself,
// write the file and have the object moved from the future part to the ordinary directories.
TEST(Future, FinishedObjectLeavesTheListAndIsSaved)
{
    DemoProgram demo;
    FrmFuture f(demo.state, demo.messages);
    f.grid()->setCurrentCell(0, 1);
    const bool opened = WhenModalOpens<FrmWizardNew>([&] { f.openDetails(); }, [&](FrmWizardNew* w) {
        // ASSERT_TRUE inside the lambda leaves the lambda and not the test, so what follows the
        // wizard is checked regardless.
        ASSERT_TRUE(ShowActive(*w));
        EXPECT_EQ(demo.state.CurObjectID, QStringLiteral("17"));
        EXPECT_TRUE(w->attributes()->chkFuture()->isChecked());
        // The flag and the start year have to change together. A future object must start after
        // the working year, while the period of an ordinary one must contain it.
        w->attributes()->chkFuture()->setChecked(false);
        w->attributes()->txtYear1()->setText(QStringLiteral("2026"));
        w->showStep(3);
        AmountsStep* a = w->amounts();
        // click() emits clicked as a user would. setChecked() would change the box without that
        // signal.
        a->chkPage(2)->click();
        a->tabs()->setCurrentIndex(2);
        Enter(a->txtPos()[1]);
        a->txtPos()[1]->setText(QStringLiteral("1000000"));
        // Entering the sum field fills in the amount of the section's split. Sources and split
        // have to agree before saving, so one source with the whole 1000000 is enough.
        Enter(a->sources()->txtSuma());
        EXPECT_EQ(a->sources()->txtSuma()->text(), QStringLiteral("1000000"));
        a->sources()->cmbFinSources()->setCurrentIndex(0);
        a->sources()->cmbNomenc()->setCurrentIndex(0);
        a->sources()->addClicked();
        // The recorded messages are added to the failure text, so that a refused save tells its
        // reason.
        EXPECT_TRUE(w->save()) << demo.messages.texts().join(QStringLiteral("|")).toStdString();
    });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(demo.state.DataChanged);
    ASSERT_EQ(f.grid()->rowCount(), 1);
    EXPECT_EQ(Row(f.grid(), 0)[0], QStringLiteral("16"));
    // Saved by the list itself, under the object's classification.
    const auto reloaded = demo.reloadData();
    EXPECT_FALSE(reloaded
                     ->selectSingle(QStringLiteral(
                         "/positions/dir[@id='4']/dir[@id='42']/dir[@id='422']/element[@id='17'][@future='0']"))
                     .isNull());
    // The object must have been moved and not copied: nothing with id 17 may remain at any depth
    // under future, while 16 is still there.
    EXPECT_TRUE(reloaded->selectSingle(QStringLiteral("/positions/future//element[@id='17']")).isNull());
    EXPECT_FALSE(reloaded->selectSingle(QStringLiteral("/positions/future//element[@id='16']")).isNull());
}

TEST(Future, CancelledRunChangesNothing)
{
    DemoProgram demo;
    // Both the file and the document in memory are compared later, since a cancelled edit could
    // leak into either.
    const QByteArray file = demo.dataBytes();
    const QByteArray memory = demo.state.ElmDoc.toBytes();
    FrmFuture f(demo.state, demo.messages);
    f.grid()->setCurrentCell(1, 0);
    // The answer has to be queued before the wizard opens, because cancel() asks its question
    // while the wizard is still running.
    demo.messages.queue(ui::Answer::Ok);
    ASSERT_TRUE(WhenModalOpens<FrmWizardNew>([&] { emit f.grid()->cellDoubleClicked(1, 0); },
                                             [&](FrmWizardNew* w) {
                                                 // The name is changed so that there is something to
                                                 // discard. The list must still show the old one
                                                 // afterwards.
                                                 w->attributes()->txtName()->setText(QStringLiteral("Друго"));
                                                 w->cancel();
                                             }));
    EXPECT_FALSE(demo.state.DataChanged);
    EXPECT_EQ(f.grid()->rowCount(), 2);
    EXPECT_EQ(Row(f.grid(), 1)[1], QStringLiteral("Обходен път на гр. Карлово"));
    EXPECT_EQ(demo.state.ElmDoc.toBytes(), memory);
    EXPECT_EQ(demo.dataBytes(), file);
}

// The wizard ends the program from the list's own button: the list closes,
// its exec() passes the end on to its caller, and no file is written.
TEST(Future, TheWizardsProgramEndLeavesTheListAndSavesNothing)
{
    DemoProgram demo;
    // This value makes the wizard fail while it loads step 2, which is what ends the program.
    core::SetChildText(demo.element(QStringLiteral("17")), QStringLiteral("functions"), QStringLiteral("9999"));
    const QByteArray file = demo.dataBytes();
    const QByteArray config = demo.configBytes();
    FrmFuture f(demo.state, demo.messages);
    // Two waits are nested: the outer one for the list, the inner one for a wizard that must not
    // appear. Exceptions must not unwind through Qt's event handling, so the program's end is
    // expected from exec() and not from the click inside the callback.
    const bool opened = testing_support::WhenModalOpens<FrmFuture>(
        [&] { EXPECT_THROW(f.exec(), ui::ProgramEnd); },
        [&](FrmFuture* list) {
            list->grid()->setCurrentCell(0, 1);
            // A wizard or a list that stays open is closed, so that the test
            // fails rather than waits.
            const bool wizardOpened = testing_support::WhenModalOpens<FrmWizardNew>(
                [&] { list->detailsButton()->click(); }, [](FrmWizardNew* w) { w->done(QDialog::Rejected); });
            EXPECT_FALSE(wizardOpened);
            if (list->isVisible()) {
                ADD_FAILURE() << "the list stayed open";
                list->done(QDialog::Rejected);
            }
        });
    ASSERT_TRUE(opened);
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(demo.messages.shown().size(), 1);
    // The text is compared by its beginning, as details may follow the fixed part.
    EXPECT_TRUE(demo.messages.shown()[0].text.startsWith(QStringLiteral("Грешка при зареждане на данни за стъпка 2! ")));
    EXPECT_EQ(demo.dataBytes(), file);
    EXPECT_EQ(demo.configBytes(), config);
}
