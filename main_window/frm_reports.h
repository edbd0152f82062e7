#pragma once

// frmReports, the main window: the trees of the reports, the section tabs,
// the report selector and its check boxes, the sub-investor, year and
// period selectors, the command buttons and the three report grids. Its
// start-up (Form_Load) loads the configuration, the structure and the data
// file; ShowReport is the program's one refresh entry.
//
// The commands that open the windows of other parts of the program (object
// editing, output, packages, the register, the quarterly entry) reach the
// window through `hooks`; the grid contents come
// from `fills()`. Until they are set, those buttons do nothing.

#include "report_fill_seam.h"
#include "report_tree.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QPushButton;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace core {
class FolderLock;
struct AppState;
}

namespace grid {
class GridModel;
class GridView;
} // namespace grid

namespace mainwin {

class frmProgress;
class frmSplash;

struct frmReportsHooks {
    // Buttons of the command frame and of the tab strip.
    std::function<void()> cmdAdd, cmdEdit, cmdDel, cmdCard, CmdFuture, cmdPrint, cmdExport;
    // Launchers of the period frame: the register of sub-investors and the
    // quarterly report entry.
    std::function<void()> cmdRazp, cmdOtchet;
};

class frmReports : public QWidget {
    Q_OBJECT
public:
    // Report kinds, the report selector's indexes.
    enum ReportKind { FinancingPlan = 0, NamedDistribution = 1, Specifications = 2, ExternalSources = 3 };

    explicit frmReports(core::AppState& state, QWidget* parent = nullptr);
    ~frmReports() override;

    core::AppState& state() const { return state_; }

    // The whole start-up. Throws ui::ProgramEnd where the program ends.
    void Form_Load();
    // Fills the sub-investor selector and fixes the working sub-investor.
    void FormLoadRazp();

    // The refresh entry: clears the three grids, fills the grid of the
    // selected kind from the key or data path, keeps each grid's top row.
    void ShowReport(const QString& path);
    void LoadObjectTree();
    void LoadApendixTree();
    // 1-based index of the node with that key in the tree; 0 when none.
    int TreeObjectApendixhasKey(const QString& key) const;
    const core::ReportTree& tree() const { return tree_; }
    // Selects the node with that index in the tree shown (-1: none) without
    // a Click, as the program's own selection of a node raises none.
    void selectTreeNode(int index);

    // Handlers, public because other parts of the program run them.
    void TreeObjects_Click();
    void tabReports_Click();
    void cboReports_Click();
    void chkFixed_Click();
    void cmbRazp_Click();
    void cmbPeriod_Click();
    void cmbPart_Click();
    void cmdEdit_Click();

    void FillPeriodCombos();
    void RefreshCaption();
    // The change of working year or period from the two selectors.
    void ChangePeriod();
    void SaveWorkPeriod();
    // The consolidated item of the sub-investor selector names the year.
    void RefreshConsolidatedItem();
    // The sort of the data file into the classification's order.
    void cmdSort_Click();
    // Merges the members' data files into the consolidated one.
    void RegenerateConsolidatedData();
    // Selects a sub-investor item and runs the selector's Click.
    void setRazpListIndex(int index);

    // Activation and deactivation as the window sees them; also run by
    // ShowModal around every dialog.
    void Form_Activate();
    void Form_Deactivate();
    // Saves widths and configuration before a modal dialog, then runs it.
    int ShowModal(QDialog& dialog);

    // The report selector's index; -1 before it is filled.
    int reportKind() const;
    ReportContext context();

    void setFills(std::unique_ptr<ReportFills> fills);
    ReportFills& fills() const { return *fills_; }
    frmReportsHooks hooks;

    frmProgress& progress();
    frmSplash* splash() const { return splash_; }

    grid::GridModel& gridModel(int grid) const; // 0 grdRaz, 1 grdPos, 2 grdApendix
    grid::GridView& gridView(int grid) const;

    // Runs work that may end the program. When it does (its message was
    // shown), the window closes without saving and the event loop is left
    // with exit code 1. False when the program ended.
    bool runGuarded(const std::function<void()>& work);
    bool ended() const { return ended_; }

    // State of the window that other windows and the fills read.
    QString PrevReport = QStringLiteral("0");
    bool AutoFitColumns = true;
    int ObjectRowCount = 0;
    bool HasObjects = false;

    // Controls.
    QTreeWidget* TreeObjects = nullptr;
    QGroupBox* frmGroups = nullptr;
    QComboBox* cboReports = nullptr;
    QCheckBox* chkObjects = nullptr;
    QCheckBox* chkSums = nullptr;
    QCheckBox* chkSpesifications = nullptr;
    QCheckBox* chkFixed = nullptr;
    QGroupBox* frmPeriod = nullptr;
    QComboBox* cmbRazp = nullptr;
    QToolButton* cmdRazp = nullptr;
    QComboBox* cmbPeriod = nullptr;
    QComboBox* cmbPart = nullptr;
    QPushButton* cmdOtchet = nullptr;
    QTabBar* tabReports = nullptr;
    QPushButton* cmdSort = nullptr;
    grid::GridView* grdRaz = nullptr;
    grid::GridView* grdPos = nullptr;
    grid::GridView* grdApendix = nullptr;
    QGroupBox* frmCommands = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExport = nullptr;
    QPushButton* cmdCard = nullptr;
    QPushButton* CmdFuture = nullptr;
    QPushButton* cmdExit = nullptr;

signals:
    // Emitted once the program ended inside an event handler.
    void programEnded();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layOutControls();
    void fitLeftColumn();
    void connectControls();
    void connectHook(QPushButton* button, std::function<void()> frmReportsHooks::*hook);

    void InitGrids();
    void ShowGridsOfKind(int kind);
    void FitColumns(int grid);
    int gridWidthTwips() const;
    void activate();
    void Form_Resize();
    void Form_Unload();
    void RestoreColumnWidths();
    void StoreColumnWidths();
    void showTree();
    void onTreeCurrentChanged(QTreeWidgetItem* current);
    void checkBoxClicked();
    void SettleReportSelector();
    void selectWorkingYearAgain();
    void rebuildTreeOfKind();
    int selectedSection() const;

    core::AppState& state_;
    std::unique_ptr<core::FolderLock> folderLock_; // held while the program runs
    core::ReportTree tree_;
    std::unique_ptr<ReportFills> fills_;
    grid::GridModel* models_[3] = {};
    frmProgress* progress_ = nullptr;
    frmSplash* splash_ = nullptr;
    std::vector<QTreeWidgetItem*> treeItems_;
    int razpIndexShown_ = -1; // the sub-investor item in force
    bool loaded_ = false;
    bool shown_ = false;  // shown at least once
    bool active_ = false; // the activation work ran since the last deactivation
    bool ended_ = false;
    bool savingConfig_ = false;
};

} // namespace mainwin
