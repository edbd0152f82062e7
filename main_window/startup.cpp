// The start-up of the program (the main window's load event) and the
// settling of the working sub-investor.

#include "frm_reports.h"

#include "app_state.h"
#include "configuration.h"
#include "data_files.h"
#include "import_journal.h"
#include "program_folder.h"
#include "splash_window.h"
#include "structure.h"
#include "widget_tools.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QToolButton>

namespace mainwin {

namespace {
const char* const kReportKinds[] = {"Разчет за финансиране", "Поименно разпределение", "Спесификации",
                                    "Външни източници"};

// For the start-up: every box comes in front of the splash, and the splash
// goes with the start-up on every way out.
class SplashScope {
public:
    SplashScope(core::AppState& state, frmSplash& splash)
        : state_(state), splash_(splash), previous_(state.messages), messages_(splash, state.msg())
    {
        state_.messages = &messages_;
    }
    ~SplashScope()
    {
        state_.messages = previous_;
        splash_.close();
    }
    SplashScope(const SplashScope&) = delete;
    SplashScope& operator=(const SplashScope&) = delete;

private:
    core::AppState& state_;
    frmSplash& splash_;
    ui::Messages* previous_;
    SplashMessages messages_;
};
} // namespace

void frmReports::Form_Load()
{
    core::AppState& s = state_;

    // Before anything of the program folder is read or written: a second
    // copy on the same folder ends here. Held from here on; a start-up that
    // ends gives it back.
    std::unique_ptr<core::FolderLock> lock = core::LockProgramFolder(s);
    // An import that a kill cut off is undone before anything is read;
    // then what killed writes left is cleared, now that no other copy can
    // be writing here.
    core::RecoverInterruptedImport(s);
    core::ClearLeftovers(s);

    // 1. The splash window, with the version text, and the wait cursor for
    // the whole start-up (restored on every way out).
    if (!splash_)
        splash_ = new frmSplash(nullptr);
    splash_->Form_Load();
    const SplashScope splashUp(s, *splash_);
    s.VersionText = splash_->VersionText();
    ui::WaitCursor wait;

    // 2. Rebuilding the tree is the structure loader's last act once a
    // report kind is selected (a change of year); at start-up none is.
    AutoFitColumns = true;
    s.PeriodChanged = false;
    s.onStructureLoaded = [this] { rebuildTreeOfKind(); };

    // 3-8. The configuration; its corrected values are on disk before
    // anything else is loaded.
    core::LoadConfiguration(s);
    core::SettleWorkPeriod(s);
    FormLoadRazp();
    PrevReport = core::SettleWorkReport(s);
    core::SaveConfig(s);

    // 9-12. Structure, external source, percentages, data.
    core::LoadStructure(s, s.WorkYear);
    core::LoadPercents(s);
    core::LoadDataFile(s, s.DataFilePath(s.WorkYear));

    // 13. Grid layouts and the first refresh, which only clears the grids.
    s.CurSection = 0;
    InitGrids();
    ShowReport(s.CurPath);

    // 14. The report selector; selecting the stored kind builds its tree
    // and shows the first report.
    SettleReportSelector();

    // 15.
    splash_->close();
    folderLock_ = std::move(lock);
    loaded_ = true;
    RefreshCaption();
}

void frmReports::SettleReportSelector()
{
    {
        const QSignalBlocker block(cboReports);
        cboReports->clear();
        for (const char* kind : kReportKinds)
            cboReports->addItem(QString::fromUtf8(kind));
        cboReports->setCurrentIndex(PrevReport.toInt());
    }
    fitLeftColumn();
    cboReports_Click();
}

void frmReports::FormLoadRazp()
{
    const core::RazpSelector selector = core::SettleWorkRazp(state_);
    {
        const QSignalBlocker block(cmbRazp);
        cmbRazp->clear();
        cmbRazp->addItems(selector.items);
        cmbRazp->setCurrentIndex(selector.selected);
    }
    razpIndexShown_ = selector.selected;
    // The selection's Click finds the working sub-investor unchanged; it
    // only takes over the municipality flag of its entry.
    if (selector.selected >= 0)
        cmbRazp_Click();
    core::SetWorkDataFolder(state_);
    cmdRazp->setEnabled(!state_.isLimitedEdition());
}

void frmReports::setRazpListIndex(int index)
{
    {
        const QSignalBlocker block(cmbRazp);
        cmbRazp->setCurrentIndex(index);
    }
    cmbRazp_Click();
}

} // namespace mainwin
