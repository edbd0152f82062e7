/*
 * Builds each secondary window of the program on a started WiredWindow and walks through its
 * pages, so that a caller's check sees one view after another. A table pairs a name with an opener
 * and, where a window has several pages, a walker. eachWindowView gives every case its own
 * WiredWindow, while eachReportKind takes one main window through its kinds. Event processing runs
 * between a change and the check that follows it, because the checks read geometry that is settled
 * only once queued events have run.
 */
#include "window_cases.h"

#include "app_state.h"
#include "classifier_chooser.h"
#include "frm_card.h"
#include "frm_details.h"
#include "frm_edit_step2.h"
#include "frm_export.h"
#include "frm_future.h"
#include "frm_import.h"
#include "frm_otchet.h"
#include "frm_razp.h"
#include "frm_table.h"
#include "frm_wizard_new.h"
#include "amounts_step.h"
#include "progress_window.h"
#include "razp_entries.h"
#include "splash_window.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace app_test {

namespace {

// Opener for windows that need nothing beyond the state, the messages and the main window as
// parent. It has the signature of WindowCase::open, so an instance such as
// made<investors::frmExport> goes straight into the table.
template <class W>
std::unique_ptr<QWidget> made(WiredWindow& f)
{
    return std::make_unique<W>(f.state(), f.messages(), &f.w());
}

// Returns an opener instead of being one, since the object id has to be kept until the case is
// run. Only the pointer is captured, so `id` must outlive the table; string literals do.
template <class W>
std::function<std::unique_ptr<QWidget>(WiredWindow&)> onObject(const char* id)
{
    return [id](WiredWindow& f) -> std::unique_ptr<QWidget> {
        // Set before construction, so that both the constructor and load() find the object already
        // chosen.
        f.state().CurObjectID = QString::fromLatin1(id);
        auto w = std::make_unique<W>(f.state(), f.messages(), &f.w());
        // Decided at compile time for each W: a window type without a load() callable this way
        // compiles too and is returned as constructed.
        if constexpr (requires { w->load(); })
            w->load();
        return w;
    };
}

// Opener for the chooser dialogs, which take a set of targets as well; a default-constructed one
// is passed here.
template <class W>
std::unique_ptr<QWidget> chooser(WiredWindow& f)
{
    return std::make_unique<W>(f.state(), f.messages(), object_editor::ChooserTargets{}, &f.w());
}

// Every tab of a tab strip in turn.
void eachTab(QTabBar* tabs, const QString& prefix, const CheckView& check)
{
    // Leaves the strip on its last tab. The view name joins prefix and tab text, so a failure in
    // the wizard reads "step 3 tab ..." and points to one page.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        settle();
        check(prefix + QStringLiteral("tab ") + tabs->tabText(i));
    }
}

void wizardSteps(QWidget* w, const CheckView& check)
{
    auto* wizard = static_cast<object_editor::FrmWizardNew*>(w);
    for (int step = 1; step <= 3; ++step) {
        wizard->showStep(step);
        settle();
        check(QStringLiteral("step %1").arg(step));
    }
    // The loop has ended on step 3, so the amounts page is the one showing while its tabs are gone
    // through.
    eachTab(wizard->amounts()->tabs(), QStringLiteral("step 3 "), check);
}

void everyCardItem(QWidget* w, const CheckView& check)
{
    auto* card = static_cast<project_card::frmCard*>(w);
    // The card is checked first as it opened, under an empty view name, before any tree item is
    // chosen here.
    check({});
    // The iterator goes through the whole tree, children as well as top-level items, and *it turns
    // null past the last one.
    for (QTreeWidgetItemIterator it(card->treeCard); *it; ++it) {
        card->treeCard->setCurrentItem(*it);
        settle();
        check((*it)->text(0));
    }
}

} // namespace

void settle()
{
    // Several rounds, because handling one event can post another, as when a layout request
    // resizes a widget whose children must then be laid out.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void eachReportKind(const std::function<void(QWidget* main, int kind)>& check)
{
    WiredWindow f;
    ASSERT_TRUE(f.start());
    f.w().show();
    settle();
    // The kinds follow one another in the same window, so kind 3 is checked after 0, 1 and 2 have
    // been shown in it.
    for (int kind = 0; kind < 4; ++kind) {
        f.chooseKind(kind);
        settle();
        check(&f.w(), kind);
    }
}

void eachWindowView(const CheckWindowView& check)
{
    for (const WindowCase& c : windowCases()) {
        WiredWindow f;
        ASSERT_TRUE(f.start());
        // Declared after `f`, so it is destroyed first: the window goes while its parent and the
        // state still exist, and the parent no longer has it as a child to delete.
        std::unique_ptr<QWidget> w = c.open(f);
        // A failed ASSERT returns from this function, so the cases after it are not opened in that
        // run.
        ASSERT_TRUE(w) << c.name;
        // Some openers show their window themselves, as the progress window does through
        // showModeless().
        if (!w->isVisible())
            w->show();
        settle();
        c.views(w.get(), [&](const QString& view) { check(c, w.get(), view); });
        w->hide();
        settle();
    }
}

const std::vector<WindowCase>& windowCases()
{
    // Built on the first call and unchanged afterwards, so references and iterators into it stay
    // valid between calls. The names are also lookup keys: ReadOnlyBoxesLookReadOnly finds two of
    // its windows by them.
    static const std::vector<WindowCase> cases = {
        {"splash",
         [](WiredWindow&) -> std::unique_ptr<QWidget> {
             auto w = std::make_unique<mainwin::frmSplash>();
             w->Form_Load();
             return w;
         }},
        {"progress",
         [](WiredWindow& f) -> std::unique_ptr<QWidget> {
             auto w = std::make_unique<mainwin::frmProgress>(&f.w());
             w->setCaption(QStringLiteral("Обобщаване на данните на подинвеститорите"));
             w->showModeless();
             return w;
         }},
        {"new object wizard", onObject<object_editor::FrmWizardNew>(""), wizardSteps},
        {"wizard on object 12", onObject<object_editor::FrmWizardNew>("12"), wizardSteps},
        {"attributes in report mode", onObject<object_editor::frmEditStep2>("12")},
        {"future objects", made<object_editor::FrmFuture>},
        {"region chooser", chooser<object_editor::frmChooseRegion>},
        {"function chooser", chooser<object_editor::frmChooseFunction>},
        {"policy chooser", chooser<object_editor::frmChoosePolitics>},
        {"quarterly entry",
         [](WiredWindow& f) -> std::unique_ptr<QWidget> {
             f.state().WorkPart = 2;
             return made<report_entry::frmOtchet>(f);
         },
         [](QWidget* w, const CheckView& check) {
             auto* entry = static_cast<report_entry::frmOtchet*>(w);
             for (int i = 0; i < entry->TabGroups()->count(); ++i) {
                 entry->TabGroups()->setCurrentIndex(i);
                 settle();
                 // Chosen anew on each tab, after the events of the tab change have run, so that
                 // the entry is checked with its first object current.
                 entry->lstObjects()->setCurrentRow(0);
                 settle();
                 check(QStringLiteral("tab ") + entry->TabGroups()->tabText(i));
             }
         }},
        {"sub-investor register",
         [](WiredWindow& f) -> std::unique_ptr<QWidget> {
             return std::make_unique<investors::frmRazp>(f.state(), f.messages(), investors::RazpCallbacks{},
                                                         &f.w());
         }},
        {"contact persons",
         [](WiredWindow& f) -> std::unique_ptr<QWidget> {
             // Static, so that the buffer handed to the window is still there after this lambda
             // has returned.
             static investors::ContactBuffer buffer;
             return std::make_unique<investors::frmDetails>(f.state(), buffer, f.state().WorkRazp, &f.w());
         }},
        {"package export", made<investors::frmExport>},
        {"package import",
         [](WiredWindow& f) -> std::unique_ptr<QWidget> {
             return std::make_unique<investors::frmImport>(f.state(), f.messages(), f.state().WorkRazp,
                                                           f.state().WorkRazpName, &f.w());
         }},
        {"identification card", onObject<project_card::frmCard>("12"), everyCardItem},
        {"evaluation table", onObject<project_card::frmTable>("12")},
    };
    return cases;
}

} // namespace app_test
