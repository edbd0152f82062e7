// The refresh entry and the controls that lead to it: the section tabs,
// the report selector and the check boxes.

#include "frm_reports.h"

#include "app_state.h"
#include "data_files.h"
#include "grid_model.h"
#include "grid_view.h"
#include "report_fills.h"
#include "scoped_switch.h"
#include "widget_tools.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>

namespace names = core::names;

namespace mainwin {

namespace {

// Fixed columns of grdRaz, grdPos and grdApendix while "Заключване на
// колони" is ticked: those the grids' layouts fix.
constexpr int kLockedColumns[3] = {report_grids::kRazFixedCols, report_grids::kPosFixedCols,
                                   report_grids::kApendixFixedCols};

} // namespace

void frmReports::InitGrids()
{
    ReportContext ctx = context();
    {
        grid::GridFill f(*models_[0]);
        fills_->InitGrdRaz(f.grid(), gridWidthTwips(), ctx);
    }
    {
        grid::GridFill f(*models_[1]);
        fills_->InitGrdPos(f.grid(), gridWidthTwips(), ctx);
    }
    {
        grid::GridFill f(*models_[2]);
        fills_->InitGrdApendix(f.grid(), gridWidthTwips(), ctx);
    }
}

int frmReports::gridWidthTwips() const
{
    // The three grids take the same place; a hidden one may never have been
    // laid out, so the one shown gives the width.
    for (const grid::GridView* v : {grdRaz, grdPos, grdApendix})
        if (v->isVisible())
            return v->widthTwips();
    return grdRaz->widthTwips();
}

void frmReports::ShowGridsOfKind(int kind)
{
    grdRaz->setVisible(kind == FinancingPlan || kind == ExternalSources);
    grdPos->setVisible(kind == NamedDistribution);
    grdApendix->setVisible(kind == Specifications);
}

void frmReports::ShowReport(const QString& key)
{
    const ui::WaitCursor wait;
    const int kind = reportKind();
    const QString path = kind == Specifications ? core::DataPathOfKey(key) : key;
    // A path that selects nothing gives the fills no node.
    const xml::Node node = path.isEmpty() ? xml::Node() : state_.ElmDoc.selectSingle(path);

    grid::GridView* const views[3] = {grdRaz, grdPos, grdApendix};
    int topRows[3];
    for (int i = 0; i < 3; ++i)
        topRows[i] = views[i]->topRow();

    ReportContext ctx = context();
    {
        // The grids paint nothing during the fill, and again on every way out.
        const ui::ScopedSwitch redraw(
            [&views](bool on) {
                for (grid::GridView* v : views)
                    v->setRedraw(on);
            },
            false);
        {
            grid::GridFill raz(*models_[0]);
            grid::GridFill pos(*models_[1]);
            grid::GridFill apendix(*models_[2]);
            fills_->ClearGrdRaz(raz.grid(), ctx);
            fills_->ClearGrdPos(pos.grid(), ctx);
            fills_->ClearGrdApendix(apendix.grid(), ctx);
            switch (kind) {
            case FinancingPlan:
            case NamedDistribution:
                // Both grids are filled, so switching between these two
                // kinds needs no refill.
                fills_->FillGrdRaz(raz.grid(), node, path, ctx);
                fills_->FillGrdPos(pos.grid(), node, path, ctx);
                break;
            case Specifications: fills_->FillGrdApendix(apendix.grid(), node, path, ctx); break;
            case ExternalSources: fills_->FillGrdRazExternal(raz.grid(), node, path, ctx); break;
            default: break; // no kind yet: cleared only
            }
        }
        if (kind >= 0)
            ShowGridsOfKind(kind);
    }
    for (int i = 0; i < 3; ++i)
        if (topRows[i] > 0 && topRows[i] < models_[i]->grid().rows())
            views[i]->setTopRow(topRows[i]);
    state_.CurPath = path;
}

int frmReports::selectedSection() const { return tabReports->currentIndex() < 0 ? 0 : tabReports->currentIndex(); }

void frmReports::tabReports_Click()
{
    const int section = selectedSection();
    if (section == state_.CurSection)
        return;
    state_.CurSection = section;
    ShowReport(state_.CurPath);
}

void frmReports::cboReports_Click()
{
    const int kind = reportKind();
    if (kind < 0)
        return;
    ShowGridsOfKind(kind);
    const bool hasNodes = !tree_.isEmpty();
    const auto forceRefill = [this] {
        state_.CurPath.clear();
        TreeObjects_Click();
    };
    if (kind == Specifications) {
        LoadApendixTree();
    } else if (!hasNodes || PrevReport == QLatin1String("2")) {
        LoadObjectTree();
    } else if (kind == ExternalSources) {
        // The external sources write other rows into grdRaz than the
        // financing plan and leave grdPos cleared: always a refill.
        if (PrevReport == QLatin1String("0") || PrevReport == QLatin1String("1"))
            forceRefill();
    } else if (PrevReport == QLatin1String("3")) {
        forceRefill();
    } else if (PrevReport != QString::number(kind)) {
        // Between the financing plan and the named distribution both grids
        // are filled already; the click refreshes only a changed node.
        TreeObjects_Click();
    }

    PrevReport = QString::number(kind);
    core::SetChildText(state_.ConfigDoc.root(), names::kWorkReport, PrevReport);
    core::SaveConfig(state_);
}

void frmReports::checkBoxClicked() { ShowReport(state_.CurPath); }

void frmReports::chkFixed_Click()
{
    const bool locked = chkFixed->isChecked();
    for (int i = 0; i < 3; ++i)
        models_[i]->setFixedCols(locked ? kLockedColumns[i] : 0);
}

void frmReports::FitColumns(int gridIndex)
{
    ReportContext ctx = context();
    grid::GridModel& model = *models_[gridIndex];
    const int width = gridWidthTwips();
    std::vector<int> widths;
    switch (gridIndex) {
    case 0: widths = fills_->FitGrdRazColumns(model.grid(), width, ctx); break;
    case 1: widths = fills_->FitGrdPosColumns(model.grid(), width, ctx); break;
    default: widths = fills_->FitGrdApendixColumns(model.grid(), width, ctx); break;
    }
    if (!widths.empty())
        model.setColWidths(widths);
}

} // namespace mainwin
