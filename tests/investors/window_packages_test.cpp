// The export and import windows and the launchers, offscreen.

#include "investor_fixture.h"
#include "window_driver.h"

#include "file_choosers.h"
#include "frm_export.h"
#include "frm_import.h"
#include "frm_razp.h"
#include "launchers.h"
#include "package_import.h"
#include "packages.h"
#include "razp_entries.h"
#include "razp_register.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace investors;

namespace {

class PackageWindows : public fixture::DemoProgram {
protected:
    void TearDown() override
    {
        // The choosers are set by free functions, not on a window, and the tests' lambdas capture
        // the fixture and locals by reference. Left in place, they would be called after those
        // objects are gone.
        setFolderChooser({});
        setFileChooser({});
    }
    QTemporaryDir out;
};

} // namespace

TEST_F(PackageWindows, ExportProposesTheNameAndWritesIntoTheChosenFolder)
{
    state.WorkPart = 2;
    frmExport window(state, msgs);
    // The preset reads the period: with part 2 the report option is checked, the other is disabled
    // and the proposed name ends in _2026_2.
    PresetExportOptions(window, state.WorkPart);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Експорт на данни"));
    EXPECT_EQ(window.optOtchet->text(), QStringLiteral("Експорт като отчет за 2026 (2 тримесечие)"));
    EXPECT_TRUE(window.optOtchet->isChecked());
    EXPECT_FALSE(window.optActual->isEnabled());
    EXPECT_EQ(window.txtFileName->text(), QStringLiteral("ovlrm_mrrb_2026_2.xml"));
    EXPECT_TRUE(window.txtFileName->isReadOnly());

    // Stands in for the folder dialog, which would otherwise wait for a user; the path it returns
    // must show up in txtFolder.
    setFolderChooser([&](QWidget*, const QString&, const QString&) { return out.path(); });
    window.cmdBrowse->click();
    EXPECT_EQ(window.txtFolder->text(), out.path());
    window.cmdExport->click();
    const QString path = QDir(out.path()).filePath(QStringLiteral("ovlrm_mrrb_2026_2.xml"));
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PackageWindows, PackageLauncherPresetsTheOptionsByPeriod)
{
    // Part 0 is the yearly plan and 3 a quarter, so the two rounds cover both sides of the choice.
    for (const int part : {0, 3}) {
        SCOPED_TRACE(part);
        state.WorkPart = part;
        int runs = 0;
        // The last argument runs the dialog in place of its own event loop. The cast to a
        // reference throws if the launcher built another kind of window, and Rejected ends the run
        // with no export.
        cmdExportClick(state, msgs, nullptr, [&](QDialog& dialog) {
            auto& window = dynamic_cast<frmExport&>(dialog);
            EXPECT_EQ(window.optActual->isEnabled(), part == 0);
            EXPECT_EQ(window.optActual->isChecked(), part == 0);
            EXPECT_EQ(window.optOtchet->isEnabled(), part != 0);
            EXPECT_EQ(window.optOtchet->isChecked(), part != 0);
            ++runs;
            return int(QDialog::Rejected);
        });
        // The checks above sit inside the lambda, so they would pass unnoticed if the launcher
        // never called it.
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(PackageWindows, AnExportCancelledKeepsTheWindowOpen)
{
    frmExport window(state, msgs);
    window.show();
    window.txtFolder->setText(out.path());
    msgs.queue(ui::Answer::Cancel); // the first object check
    window.cmdExport->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.lblBar->text(), QStringLiteral("Генерация на пакет"));
    // The refused check comes before anything is written, so not even a partial package may
    // remain.
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

TEST_F(PackageWindows, ImportChoosesThePackageAndImportsIt)
{
    // The package is made from mrrb but imported into sofia, so the razpid "mrrb" read at the end
    // can only have come from the package.
    const QString package = exportPackageOf(QStringLiteral("mrrb"), out.path());
    ASSERT_FALSE(package.isEmpty());
    msgs.clear();
    frmImport window(state, msgs, QStringLiteral("sofia"), QStringLiteral("Столична община"));
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Импорт на данни "));
    EXPECT_EQ(window.lblBar->text(), QStringLiteral("Импорт на пакет с данни за инвеститор Столична община"));

    window.cmdImport->click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Не сте избрали файл за импорт")});
    EXPECT_TRUE(window.isVisible());

    setFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return package; });
    window.cmdBrowse->click();
    EXPECT_EQ(window.txtFile->text(), package);
    msgs.clear();
    // Both answers are queued before the click, because the whole import runs inside it.
    msgs.queue(ui::Answer::Ok);
    msgs.queue(ui::Answer::Ok);
    window.cmdImport->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
    xml::Document stored;
    ASSERT_TRUE(stored.loadFile(file(QStringLiteral("data_sofia/Elm2026.xml"))));
    EXPECT_EQ(stored.root().attr("razpid"), QStringLiteral("mrrb"));
}

TEST_F(PackageWindows, RegisterLauncherDoesNothingAfterNoChange)
{
    int formLoads = 0, periods = 0;
    RazpLauncherHost host;
    host.razpIndex = [] { return 1; };
    host.partIndex = [] { return 3; };
    host.FormLoadRazp = [&] { ++formLoads; };
    host.applyPeriod = [&](int) { ++periods; };
    // Must be armed before the launcher is called: cmdRazpClick returns only once the modal
    // register is closed, and the timer fires inside that loop.
    whenModal<frmRazp>([](frmRazp& w) { w.cmdExit->click(); });
    cmdRazpClick(state, msgs, nullptr, host);
    EXPECT_EQ(state.RazpListIndex, 1);
    EXPECT_EQ(formLoads, 0);
    EXPECT_EQ(periods, 0);
}

TEST_F(PackageWindows, AfterSavingAnotherEntryTheWorkingDataAreReloaded)
{
    // An unsaved edit in memory is what the reload must replace with the
    // working file, never write into another sub-investor's file.
    state.ElmDoc.root().setAttr(QStringLiteral("scribble"), QStringLiteral("1"));
    const QByteArray working = fixture::readFile(file(QStringLiteral("data_mrrb/Elm2026.xml")));
    int formLoads = 0, periods = 0;
    RazpLauncherHost host;
    host.FormLoadRazp = [&] { ++formLoads; };
    host.applyPeriod = [&](int) { ++periods; };
    // Replaces the register window with just its effect, a save of the sofia entry while mrrb is
    // the working one. DataChanged is cleared first, so that only the save can raise it.
    host.openRegister = [&] {
        ContactBuffer contacts;
        state.DataChanged = false;
        SaveRazp(state, msgs, RazpForm{QStringLiteral("Столична община"), QStringLiteral("sofia"), false, false}, 1,
                 contacts, QStringLiteral("sofia"));
    };
    cmdRazpClick(state, msgs, nullptr, host);
    EXPECT_EQ(formLoads, 1);
    EXPECT_EQ(periods, 0);
    // FormLoadRazp is only a counter here, so the fresh document was loaded by the launcher
    // itself.
    EXPECT_FALSE(state.ElmDoc.root().hasAttr(QStringLiteral("scribble")));
    EXPECT_EQ(fixture::readFile(file(QStringLiteral("data_mrrb/Elm2026.xml"))), working);
    xml::Document other;
    ASSERT_TRUE(other.loadFile(file(QStringLiteral("data_sofia/Elm2026.xml"))));
    EXPECT_EQ(other.root().attr("muni"), QStringLiteral("0"));
}

TEST_F(PackageWindows, AfterAnImportIntoTheWorkingDataThePeriodIsAppliedAgain)
{
    const QString package = exportPackageOf(QStringLiteral("sofia"), out.path());
    ASSERT_FALSE(package.isEmpty());
    int formLoads = 0;
    QList<int> periods;
    RazpLauncherHost host;
    host.partIndex = [] { return 2; };
    host.FormLoadRazp = [&] { ++formLoads; };
    host.applyPeriod = [&](int index) { periods << index; };
    // The import goes into mrrb, the working entry, so its data file changes beneath the document
    // in memory. Unlike a plain save, this must also call applyPeriod, with the 2 that partIndex
    // returns.
    host.openRegister = [&] {
        state.DataChanged = false;
        msgs.queue(ui::Answer::Ok);
        msgs.queue(ui::Answer::Ok);
        ImportPackage(state, msgs, {package, QStringLiteral("mrrb"), QStringLiteral("МРРБ")});
    };
    cmdRazpClick(state, msgs, nullptr, host);
    EXPECT_EQ(formLoads, 1);
    EXPECT_EQ(periods, QList<int>{2});
    // The package's razpid in state.ElmDoc shows that memory now holds the imported data.
    EXPECT_EQ(state.ElmDoc.root().attr("razpid"), QStringLiteral("sofia"));
}
