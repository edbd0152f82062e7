// The main window as a window: activation, deactivation, resizing,
// closing, the caption and the grid column widths kept in the
// configuration.

#include "frm_reports.h"

#include "app_state.h"
#include "configuration.h"
#include "data_files.h"
#include "grid_model.h"
#include "progress_window.h"
#include "splash_window.h"

#include <QCloseEvent>
#include <QDialog>

namespace mainwin {

namespace {
const QString kGridKeys[3] = {QStringLiteral("grdraz"), QStringLiteral("grdpos"), QStringLiteral("grdapendix")};
} // namespace

bool frmReports::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // A window system may not activate a window that it maps (and
        // there may be none): the first show counts as the first
        // activation, whichever of the two comes first.
        if (!shown_) {
            shown_ = true;
            activate();
        }
        break;
    case QEvent::WindowActivate: activate(); break;
    case QEvent::WindowDeactivate:
        active_ = false;
        runGuarded([this] { Form_Deactivate(); });
        break;
    default: break;
    }
    return QWidget::event(event);
}

void frmReports::activate()
{
    // Once per activation: the window system's activation that follows
    // the first show finds the work done.
    if (active_ || !loaded_)
        return;
    active_ = true;
    runGuarded([this] { Form_Activate(); });
}

void frmReports::Form_Activate()
{
    if (!loaded_ || ended_)
        return;
    RestoreColumnWidths();
    RefreshCaption();
    FillPeriodCombos();
}

void frmReports::Form_Deactivate()
{
    // A failed save shows a box, which deactivates the window once more.
    if (!loaded_ || ended_ || savingConfig_)
        return;
    savingConfig_ = true;
    StoreColumnWidths();
    core::SaveConfig(state_);
    savingConfig_ = false;
}

void frmReports::RestoreColumnWidths()
{
    for (int i = 0; i < 3; ++i) {
        const int columns = models_[i]->grid().cols();
        const auto stored = core::ReadColumnWidths(state_.ConfigDoc, kGridKeys[i], columns);
        if (!stored) {
            FitColumns(i);
            continue;
        }
        for (int c = 0; c < columns; ++c)
            if ((*stored)[static_cast<std::size_t>(c)])
                models_[i]->setColWidth(c, *(*stored)[static_cast<std::size_t>(c)]);
    }
}

void frmReports::StoreColumnWidths()
{
    for (int i = 0; i < 3; ++i) {
        const grid::GridData& g = models_[i]->grid();
        std::vector<int> widths(static_cast<std::size_t>(g.cols()));
        for (int c = 0; c < g.cols(); ++c)
            widths[static_cast<std::size_t>(c)] = g.colWidth(c);
        core::StoreColumnWidths(state_.ConfigDoc, kGridKeys[i], widths);
    }
}

void frmReports::RefreshCaption() { setWindowTitle(core::MainCaption(state_)); }

int frmReports::ShowModal(QDialog& dialog)
{
    // Also when the window system does not report the deactivation.
    runGuarded([this] { Form_Deactivate(); });
    dialog.setModal(true);
    return dialog.exec();
}

void frmReports::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    runGuarded([this] { Form_Resize(); });
}

void frmReports::Form_Resize()
{
    if (isMinimized()) {
        AutoFitColumns = false;
        return;
    }
    // Restoring a minimised window keeps the user's widths; every other
    // change of size fits them again.
    if (AutoFitColumns)
        for (int i = 0; i < 3; ++i)
            FitColumns(i);
    AutoFitColumns = true;
}

void frmReports::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        AutoFitColumns = false;
    QWidget::changeEvent(event);
}

void frmReports::closeEvent(QCloseEvent* event)
{
    // After the program ended nothing more is written.
    if (!ended_)
        runGuarded([this] { Form_Unload(); });
    event->accept();
}

void frmReports::Form_Unload()
{
    Form_Deactivate();
    if (progress_)
        progress_->close();
    if (splash_)
        splash_->close();
}

} // namespace mainwin
