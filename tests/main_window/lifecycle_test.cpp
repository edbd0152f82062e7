// The window as a window: column widths through the configuration, the
// caption, the editions, the minimum size, closing, the switch of
// sub-investor and the end of the program inside a handler.

#include "window_fixture.h"

#include "app_state.h"
#include "configuration.h"
#include "grid_model.h"
#include "grid_view.h"
#include "progress_window.h"
#include "splash_window.h"
#include "widget_tools.h"
#include "xml_document.h"
#include "xml_tools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using mainwin::frmReports;
using mainwin_test::RecordingFills;
using mainwin_test::WindowFixture;

namespace {

// Drives a report window built by the fixture and checks it from outside: the files in the program
// folder, the message texts, the recorded fill calls and the widgets. Tests that need other
// settings edit the configuration before start(), because the window takes its settings from it,
// then call the form handlers or send the Qt signals a user would cause. Answers to questions are
// queued before the signal, because the handler asks while emit is still running. A fixture serves
// one test or one loop round, so no state carries over. The array gives the configuration element
// of grids 0, 1 and 2.
const QString kGridKeys[3] = {QStringLiteral("grdraz"), QStringLiteral("grdpos"), QStringLiteral("grdapendix")};

// Form_Deactivate gathers the widths of the three grids and writes them to disk as one element per
// grid, with a col0, col1 and so on for each column.
TEST(ColumnWidths, DeactivationStoresOneColPerColumnInTwips)
{
    WindowFixture f;
    ASSERT_TRUE(f.start());
    // A width set by hand has to come back as col1, which shows that the stored value is the
    // model's current width and not the one from the layout.
    f.window->gridModel(0).setColWidth(1, 2345);
    f.window->Form_Deactivate();
    // The file is parsed again from disk, so the checks cover the writing as well as the gathering
    // of the widths.
    xml::Document doc;
    ASSERT_TRUE(doc.loadFile(f.folder.file(QStringLiteral("kalvir.ini"))));
    for (int g = 0; g < 3; ++g) {
        const xml::Node e = doc.root().firstChildElement(kGridKeys[g]);
        ASSERT_TRUE(e) << g;
        // The number of children must equal the number of columns, so a column left out or an
        // extra entry fails even when the widths that are read look right.
        EXPECT_EQ(e.childElements().size(), RecordingFills::kColumns[g]);
        EXPECT_EQ(e.firstChildElement(QStringLiteral("col0")).text(), QString::number(RecordingFills::kLayoutWidth));
    }
    EXPECT_EQ(doc.root().firstChildElement(QStringLiteral("grdraz")).firstChildElement(QStringLiteral("col1")).text(),
              QStringLiteral("2345"));
}

// Activation treats the three grids differently: stored widths are applied to grid 0, an empty
// element leaves grid 1 alone, and a missing element makes grid 2 fit its columns.
TEST(ColumnWidths, ActivationRestoresStoredWidthsAndFitsGridsWithoutThem)
{
    WindowFixture f;
    // The entries mix good and unusable values on purpose: col1 is not a number and col40 lies
    // past the last column, while col3 has no entry at all.
    f.editConfig([](xml::Node root) {
        xml::Node raz = core::AppendElement(root, QStringLiteral("grdraz"), {});
        core::SetChildText(raz, QStringLiteral("col0"), QStringLiteral("1500"));
        core::SetChildText(raz, QStringLiteral("col1"), QStringLiteral("abc"));
        core::SetChildText(raz, QStringLiteral("col2"), QStringLiteral("2000"));
        core::SetChildText(raz, QStringLiteral("col40"), QStringLiteral("2000"));
        // An element without children is not the same as no element: it counts as stored widths,
        // so no fitting takes place for this grid.
        core::AppendElement(root, QStringLiteral("grdpos"), {});
    });
    ASSERT_TRUE(f.start());
    // Cleared here so that the counts below cover this one Form_Activate and not the fills and
    // fits of the start.
    f.fills->reset();
    f.window->Form_Activate();
    const grid::GridData& raz = f.window->gridModel(0).grid();
    EXPECT_EQ(raz.colWidth(0), 1500);
    EXPECT_EQ(raz.colWidth(1), RecordingFills::kLayoutWidth) << "\"abc\" is skipped";
    // The entry after the bad one is still applied, so one unusable width does not end the
    // restoring.
    EXPECT_EQ(raz.colWidth(2), 2000);
    EXPECT_EQ(raz.colWidth(3), RecordingFills::kLayoutWidth);
    EXPECT_EQ(raz.cols(), RecordingFills::kColumns[0]) << "entries past the grid are ignored";
    // grdpos is there but empty: nothing changes; grdapendix is missing: fitted.
    EXPECT_EQ(f.window->gridModel(1).grid().colWidth(0), RecordingFills::kLayoutWidth);
    EXPECT_EQ(f.window->gridModel(2).grid().colWidth(0), RecordingFills::kFitWidth);
    EXPECT_EQ(f.fills->count(QStringLiteral("FitGrdApendixColumns")), 1);
    EXPECT_EQ(f.fills->count(QStringLiteral("FitGrdRazColumns")), 0);
}

// Closing one window stores the width and the activation of a second window brings it back, so
// this joins the two halves tested above.
TEST(ColumnWidths, WidthsSurviveARestart)
{
    WindowFixture f;
    ASSERT_TRUE(f.start());
    f.window->gridModel(2).setColWidth(5, 3210);
    // The close has to come before the second window is activated, since closing is what stores
    // the 3210.
    f.window->close();

    // The second window works on the same AppState and goes on using it after the first one is
    // destroyed, so the state must live outside the window.
    auto again = std::make_unique<frmReports>(f.state());
    auto fills = std::make_unique<RecordingFills>();
    again->setFills(std::move(fills));
    f.window.reset();
    // The fixture's start() serves its own window, so the load and the activation are called by
    // hand, in this order: the grids must exist before widths can be put into them.
    again->Form_Load();
    again->Form_Activate();
    EXPECT_EQ(again->gridModel(2).grid().colWidth(5), 3210);
}

TEST(Lifecycle, ClosingSavesTheConfigurationButNotTheDataFile)
{
    WindowFixture f;
    ASSERT_TRUE(f.start());
    const QString data = f.folder.file(QStringLiteral("data_mrrb/Elm2026.xml"));
    const QByteArray bytes = f.folder.read(QStringLiteral("data_mrrb/Elm2026.xml"));
    // The time of change is kept besides the bytes, because a rewrite with equal content would
    // leave the bytes the same and show only here.
    const QDateTime mtime = QFileInfo(data).lastModified();
    // The element must be absent beforehand, otherwise finding it after the exit would not prove
    // that anything was saved.
    ASSERT_EQ(f.configOnDisk(QStringLiteral("grdraz")), QStringLiteral("<missing>"));
    f.window->show();
    // Lets the event loop handle the show and what follows from it before the click arrives.
    QTest::qWait(20);
    QTest::mouseClick(f.window->cmdExit, Qt::LeftButton);
    EXPECT_FALSE(f.window->isVisible());
    EXPECT_NE(f.configOnDisk(QStringLiteral("grdraz")), QStringLiteral("<missing>"));
    EXPECT_EQ(f.folder.read(QStringLiteral("data_mrrb/Elm2026.xml")), bytes);
    EXPECT_EQ(QFileInfo(data).lastModified(), mtime);
    EXPECT_TRUE(f.texts().isEmpty()) << "no question at exit";
}

// The caption is the program name, the version text and the name of the sub-investor, followed by
// the period: part 0 reads as the yearly plan, part 2 as quarter 2 of the year.
TEST(Lifecycle, CaptionFollowsTheWorkingPeriod)
{
    for (int part : {0, 2}) {
        // Each part needs a window of its own, since workpart is taken from the configuration at
        // the start.
        WindowFixture f;
        f.editConfig([&](xml::Node root) { core::SetChildText(root, QStringLiteral("workpart"), QString::number(part)); });
        ASSERT_TRUE(f.start());
        const QString head = QStringLiteral("Калвир ") + mainwin::BuildVersionText() +
                             QStringLiteral(" Министерство на регионалното развитие (МРРБ)");
        EXPECT_EQ(f.window->windowTitle(),
                  part == 0 ? head + QStringLiteral(" - актуален годишен план 2026")
                            : head + QStringLiteral(" - текущ период 2026 тримесечие 2"));
    }
    // The pattern is anchored at both ends and wants three numbers, so "версия 1.2.3" would match,
    // while "версия 1.2" or a text with a suffix would not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^версия \\d+\\.\\d+\\.\\d+$"))
                    .match(mainwin::BuildVersionText())
                    .hasMatch());
}

// The year selector holds the year before the working year, the working year and the year after,
// so index 1 is the working year. In the period selector the index equals WorkPart: 0 is the plan
// and 1 to 4 are the quarters.
TEST(Lifecycle, PeriodSelectorsAreFilledOnActivation)
{
    WindowFixture f;
    f.editConfig([](xml::Node root) { core::SetChildText(root, QStringLiteral("workpart"), QStringLiteral("3")); });
    ASSERT_TRUE(f.start());
    f.window->Form_Activate();
    const QComboBox* years = f.window->cmbPeriod;
    ASSERT_EQ(years->count(), 3);
    EXPECT_EQ(years->itemText(0), QStringLiteral("2025 година"));
    EXPECT_EQ(years->currentText(), QStringLiteral("2026 година"));
    EXPECT_EQ(f.window->cmbPart->count(), 5);
    EXPECT_EQ(f.window->cmbPart->itemText(0), QStringLiteral("План / корекция"));
    EXPECT_EQ(f.window->cmbPart->currentText(), QStringLiteral("III тримесечие"));

    // Another quarter of the same year: no message, the period saved.
    f.window->cmbPart->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which QComboBox keeps for a choice by the user, so
    // the test emits it to reach the handler.
    emit f.window->cmbPart->activated(1);
    EXPECT_EQ(f.state().WorkPart, 1);
    EXPECT_EQ(f.configOnDisk(QStringLiteral("workpart")), QStringLiteral("1"));
    EXPECT_TRUE(f.texts().isEmpty());
    EXPECT_TRUE(f.window->windowTitle().endsWith(QStringLiteral(" - текущ период 2026 тримесечие 1")));
    // The year selector's click always marks the change of period.
    emit f.window->cmbPeriod->activated(1);
    EXPECT_TRUE(f.state().PeriodChanged);
}

// The activation work runs on the first show even without a window system activation, and the
// first real activation must not repeat it. The count of added years goes from 0 to 3 on the show,
// stays at 3, becomes 6 with a later activation and stays at 6 on a second show.
TEST(Lifecycle, TheFirstShowDoesTheActivationWorkOnce)
{
    WindowFixture f;
    f.editConfig([](xml::Node root) { core::SetChildText(root, QStringLiteral("workpart"), QStringLiteral("3")); });
    ASSERT_TRUE(f.start());
    frmReports& w = *f.window;
    ASSERT_EQ(w.cmbPeriod->count(), 0) << "filled by the activation work only";
    // Every fill of the year selector adds its three years.
    QSignalSpy yearsAdded(w.cmbPeriod->model(), &QAbstractItemModel::rowsInserted);

    // Shown, before the window system had a chance to activate it (a
    // window manager that gives no focus on map, or none at all).
    w.show();
    // No event has been processed since show(), so the window is not active yet and the filled
    // selector below can come only from the show itself.
    EXPECT_FALSE(w.isActiveWindow());
    EXPECT_EQ(w.cmbPeriod->count(), 3);
    EXPECT_EQ(w.cmbPeriod->currentText(), QStringLiteral("2026 година"));
    EXPECT_EQ(w.cmbPart->currentText(), QStringLiteral("III тримесечие"));
    EXPECT_EQ(yearsAdded.count(), 3);

    // The window system's activation that follows finds the work done.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // A repeated run could also come from an event still waiting after the activation, so the
    // queue gets a little more time.
    QTest::qWait(20);
    EXPECT_EQ(yearsAdded.count(), 3) << "the first activation's work ran more than once";

    // Later activations, such as a dialog giving it back, run it again.
    QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
    // sendEvent delivers at once and does not take ownership, so events on the stack are fine and
    // the count can be checked without waiting.
    QApplication::sendEvent(&w, &deactivate);
    QApplication::sendEvent(&w, &activate);
    EXPECT_EQ(yearsAdded.count(), 6);
    // A second show is no activation of its own.
    w.hide();
    w.show();
    EXPECT_EQ(yearsAdded.count(), 6);
}

// The executable name selects both the configuration file and the edition. "ovs" and "ovt" in
// either letter case lock the sub-investor button and the year selector, while the period selector
// stays usable in each edition.
TEST(Lifecycle, EditionsByExecutableName)
{
    const std::pair<const char*, bool> editions[] = {{"ovs", true}, {"ovt", true}, {"OVS", true}, {"kalvir", false},
                                                     {"ovr", false}};
    for (const auto& [name, limited] : editions) {
        SCOPED_TRACE(name);
        WindowFixture f;
        const QString exe = QString::fromUtf8(name);
        // The configuration is copied to a file named after the executable, with the letter case
        // kept; for "kalvir" this writes the file back with its own content.
        f.folder.write(exe + QStringLiteral(".ini"), f.folder.read(QStringLiteral("kalvir.ini")));
        // Quarter 1 goes only into the file of this executable, so WorkPart 1 at the end shows
        // which file was read.
        f.editConfig([](xml::Node root) { core::SetChildText(root, QStringLiteral("workpart"), QStringLiteral("1")); },
                     exe + QStringLiteral(".ini"));
        // The name has to be set before start(), which uses it to find the configuration.
        f.state().ExeName = exe;
        ASSERT_TRUE(f.start());
        f.window->Form_Activate();
        EXPECT_EQ(f.window->cmdRazp->isEnabled(), !limited);
        EXPECT_EQ(f.window->cmbPeriod->isEnabled(), !limited);
        EXPECT_TRUE(f.window->cmbPart->isEnabled());
        EXPECT_EQ(f.state().WorkPart, 1) << "its own configuration file was read";
    }
}

// The minimum is given in twips and converted for this window's resolution. At 96 dpi a pixel is
// 15 twips, so 9696 by 6900 is about 646 by 460 pixels.
TEST(Lifecycle, TheWindowKeepsItsMinimumSize)
{
    WindowFixture f;
    ASSERT_TRUE(f.start());
    frmReports& w = *f.window;
    EXPECT_EQ(w.minimumWidth(), ui::twipsToPixels(9696, &w));
    EXPECT_EQ(w.minimumHeight(), ui::twipsToPixels(6900, &w));
    w.show();
    // Well below the minimum in both directions, so the window has to hold its size against the
    // request.
    w.resize(300, 200);
    EXPECT_GE(w.width(), ui::twipsToPixels(9696, &w));
    EXPECT_GE(w.height(), ui::twipsToPixels(6900, &w));
}

// start() is not called, so the captions and the first states of the check boxes must be in place
// before the form is loaded.
TEST(Lifecycle, ButtonCaptions)
{
    WindowFixture f;
    frmReports& w = *f.window;
    // QAbstractButton is the common base of the push buttons, tool buttons and check boxes, which
    // lets one table hold them together.
    const std::pair<QAbstractButton*, const char*> captions[] = {
        {w.cmdAdd, "Нов обект"},   {w.cmdEdit, "Редактира"},     {w.cmdDel, "Изтрива"},
        {w.cmdPrint, "Към Excel"}, {w.cmdExport, "Пакет"},       {w.cmdCard, "Идент. Карта"},
        {w.CmdFuture, "Предстоящи обекти"}, {w.cmdExit, "Изход"}, {w.cmdSort, "Сортиране"},
        {w.cmdOtchet, "Отчети"},   {w.chkObjects, "Позиции"},    {w.chkSums, "Раздели"},
        {w.chkSpesifications, "Детайли спесификации"}, {w.chkFixed, "Заключване на колони"}};
    for (const auto& [button, caption] : captions)
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
    EXPECT_TRUE(w.chkObjects->isChecked());
    EXPECT_TRUE(w.chkSums->isChecked());
    EXPECT_FALSE(w.chkSpesifications->isChecked());
    EXPECT_FALSE(w.chkFixed->isChecked());
}

// Each command button only calls the std::function of its own name in the window's hooks. The
// table pairs a button with a pointer to that member, so a button wired to another hook gives a
// wrong name or a wrong order in the list.
TEST(Lifecycle, CommandButtonsRunTheirHooks)
{
    WindowFixture f;
    ASSERT_TRUE(f.start());
    frmReports& w = *f.window;
    QStringList ran;
    const std::pair<QAbstractButton*, std::function<void()> mainwin::frmReportsHooks::*> buttons[] = {
        {w.cmdAdd, &mainwin::frmReportsHooks::cmdAdd},       {w.cmdEdit, &mainwin::frmReportsHooks::cmdEdit},
        {w.cmdDel, &mainwin::frmReportsHooks::cmdDel},       {w.cmdCard, &mainwin::frmReportsHooks::cmdCard},
        {w.CmdFuture, &mainwin::frmReportsHooks::CmdFuture},
        {w.cmdPrint, &mainwin::frmReportsHooks::cmdPrint},   {w.cmdExport, &mainwin::frmReportsHooks::cmdExport},
        {w.cmdRazp, &mainwin::frmReportsHooks::cmdRazp},     {w.cmdOtchet, &mainwin::frmReportsHooks::cmdOtchet}};
    for (const auto& [button, hook] : buttons) {
        // Calling an empty std::function throws std::bad_function_call, so the window has to test
        // the hook before it calls it.
        button->click(); // nothing set: nothing happens
        // The name is copied into the lambda, because the hook stays set after this loop round has
        // ended.
        w.hooks.*hook = [&ran, name = button->objectName()] { ran << name; };
        button->click();
    }
    QStringList expected;
    for (const auto& b : buttons)
        expected << b.first->objectName();
    EXPECT_EQ(ran, expected);
    // A grid row's Enter or double click is the edit command.
    emit w.gridView(2).rowActivated(3);
    EXPECT_EQ(ran.last(), QStringLiteral("cmdEdit"));
}

// A switch changes the working id, name and data path, loads the other data file, saves the
// choice, and refills both grids from the root of the tree.
TEST(RazpSwitch, AnotherSubInvestorIsLoadedAndSaved)
{
    WindowFixture f;
    ASSERT_TRUE(f.start());
    f.fills->reset();
    f.window->cmbRazp->setCurrentIndex(1);
    emit f.window->cmbRazp->activated(1);
    const core::AppState& s = f.state();
    EXPECT_EQ(s.WorkRazp, QStringLiteral("sofia"));
    EXPECT_EQ(s.WorkRazpName, QStringLiteral("Столична община"));
    EXPECT_EQ(s.DataPath, f.folder.file(QStringLiteral("data_sofia")));
    EXPECT_TRUE(s.sSort);
    EXPECT_EQ(f.configOnDisk(QStringLiteral("workrazp")), QStringLiteral("sofia"));
    EXPECT_TRUE(f.window->windowTitle().contains(QStringLiteral("Столична община")));
    EXPECT_EQ(f.fills->fills(), (QStringList{"FillGrdRaz /positions", "FillGrdPos /positions"}));
    xml::Document sofia;
    ASSERT_TRUE(sofia.loadFile(f.folder.file(QStringLiteral("data_sofia/Elm2026.xml"))));
    // The document in memory is compared with the file parsed separately, so leftovers of the
    // previous sub-investor's data would show.
    EXPECT_EQ(s.ElmDoc.rootMarkup(), sofia.rootMarkup());

    // Choosing it again reloads nothing.
    f.state().ElmDoc.root().setAttr(QStringLiteral("marker"), QStringLiteral("kept"));
    f.fills->reset();
    emit f.window->cmbRazp->activated(1);
    EXPECT_EQ(f.state().ElmDoc.root().attr(QStringLiteral("marker")), QStringLiteral("kept"));
    EXPECT_TRUE(f.fills->calls.empty());
}

// Entry 2 is the consolidated view, with the id "total" and no name. Its file exists afterwards
// with either answer; the answer decides whether the objects of the members are gathered into it.
TEST(RazpSwitch, ConsolidatedViewRegeneratesOnYesAndLoadsTheFileOnNo)
{
    for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        SCOPED_TRACE(answer == ui::Answer::Yes ? "Yes" : "No");
        WindowFixture f;
        ASSERT_TRUE(f.start());
        // The question comes up inside the emit below, so its answer must already be waiting.
        f.messages().queue(answer);
        f.window->cmbRazp->setCurrentIndex(2);
        emit f.window->cmbRazp->activated(2);
        EXPECT_EQ(f.state().WorkRazp, QStringLiteral("total"));
        EXPECT_TRUE(f.state().WorkRazpName.isEmpty());
        EXPECT_FALSE(f.state().sSort) << "kept from the sub-investor before";
        EXPECT_TRUE(QFileInfo(f.folder.file(QStringLiteral("data_total/Elm2026.xml"))).isFile());
        ASSERT_EQ(f.texts().size(), 1);
        EXPECT_TRUE(f.texts().first().startsWith(QStringLiteral("Желаете ли да се генерира нов обединителен файл?")));
        // Both demo sub-investors take part: 15 current objects each,
        // numbered 1..30 in member order; future objects stay out.
        const QList<xml::Node> objects = f.state().ElmDoc.select(QStringLiteral("//element"));
        if (answer == ui::Answer::Yes) {
            ASSERT_EQ(objects.size(), 30);
            EXPECT_EQ(objects.first().attr(QStringLiteral("id")), QStringLiteral("1"));
            // The name of a gathered object gets its sub-investor's name appended in brackets,
            // which keeps equal names from two members apart.
            EXPECT_TRUE(core::GetChildText(objects.first(), QStringLiteral("name"))
                            .contains(QStringLiteral(" (Министерство на регионалното развитие (МРРБ) #")));
            EXPECT_FALSE(f.window->progress().isVisible());
        } else {
            EXPECT_TRUE(objects.isEmpty()); // a new, empty consolidated file
        }
    }
}

// The id becomes part of a folder name, as in data_sofia, so an id that contains a path step is
// refused before anything is loaded or created, and the selector goes back to the entry in use.
TEST(RazpSwitch, RefusedEntryKeepsTheWorkingSubInvestor)
{
    WindowFixture f;
    f.editConfig([](xml::Node root) {
        // The node is a handle to the document, so setting the attribute through this local
        // variable changes the configuration that is saved.
        xml::Node second = root.childElements(QStringLiteral("razpname")).at(1);
        second.setAttr(QStringLiteral("id"), QStringLiteral("../evil"));
    });
    ASSERT_TRUE(f.start());
    f.window->cmbRazp->setCurrentIndex(1);
    emit f.window->cmbRazp->activated(1);
    EXPECT_EQ(f.state().WorkRazp, QStringLiteral("mrrb"));
    EXPECT_EQ(f.window->cmbRazp->currentIndex(), 0);
    EXPECT_EQ(f.texts(), QStringList{core::RefusedRazpIdText(QStringLiteral("../evil"))});
    EXPECT_FALSE(QFileInfo::exists(f.folder.file(QStringLiteral("data_../evil"))));
}

// An unreadable data file whose archive is refused ends the program in the middle of the
// selector's handler. The window then hides and signals the end, but the object lives on, so later
// calls on it must still leave the files alone.
TEST(ProgramEnd, InsideAHandlerTheWindowClosesWithoutSaving)
{
    WindowFixture f;
    ASSERT_TRUE(f.start());
    // The file is spoiled after the start, so the window comes up normally and meets it only when
    // the sub-investor is changed.
    f.folder.write(QStringLiteral("data_sofia/Elm2026.xml"), "not xml");
    const QByteArray config = f.folder.read(QStringLiteral("kalvir.ini"));
    bool signalled = false;
    QObject::connect(f.window.get(), &frmReports::programEnded, [&] { signalled = true; });
    f.messages().queue(ui::Answer::No); // refuse the archive: the program ends
    f.window->show();
    f.window->cmbRazp->setCurrentIndex(1);
    emit f.window->cmbRazp->activated(1);
    EXPECT_TRUE(f.window->ended());
    EXPECT_TRUE(signalled);
    EXPECT_FALSE(f.window->isVisible());
    // Both ways that normally store the column widths are tried after the end; the configuration
    // must keep its bytes through either.
    f.window->close();
    f.window->Form_Deactivate();
    EXPECT_EQ(f.folder.read(QStringLiteral("kalvir.ini")), config);
    EXPECT_EQ(f.folder.read(QStringLiteral("data_sofia/Elm2026.xml")), QByteArray("not xml"));
}

} // namespace
