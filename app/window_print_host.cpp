#include "window_print_host.h"

#include "frm_reports.h"
#include "grid_model.h"
#include "grid_view.h"
#include "object_windows.h"
#include "progress_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTabBar>

namespace app {

void ProgressWindowSink::setCaption(const QString& caption) { window_.setCaption(caption); }
void ProgressWindowSink::setMin(int value) { window_.setMin(value); }
void ProgressWindowSink::setMax(int value) { window_.setMax(value); }
void ProgressWindowSink::setValue(int value) { window_.setValue(value); }
int ProgressWindowSink::value() const { return window_.Value(); }
void ProgressWindowSink::show() { window_.showModeless(); }
void ProgressWindowSink::hide() { window_.hide(); }

WindowPrintHost::WindowPrintHost(mainwin::frmReports& window) : window_(window) {}

// Every early way out of the output gives the cursor back: the wait cursors
// still held go with the host.
WindowPrintHost::~WindowPrintHost() = default;

int WindowPrintHost::reportKind() const { return window_.reportKind(); }

void WindowPrintHost::setReportKind(int kind)
{
    // The program's change of the selector runs its Click, as the user's
    // choice does; setting the kind shown changes nothing.
    if (kind == window_.reportKind())
        return;
    window_.cboReports->setCurrentIndex(kind);
    window_.cboReports_Click();
}

void WindowPrintHost::setSection(int section)
{
    // CurSection is set already; the tab's own Click would only compare.
    const QSignalBlocker block(window_.tabReports);
    window_.tabReports->setCurrentIndex(section);
}

namespace {
QCheckBox* boxOf(const mainwin::frmReports& w, excel_forms::CheckBox box)
{
    switch (box) {
    case excel_forms::CheckBox::Objects: return w.chkObjects;
    case excel_forms::CheckBox::Sums: return w.chkSums;
    case excel_forms::CheckBox::Spesifications: return w.chkSpesifications;
    }
    return w.chkObjects;
}
} // namespace

bool WindowPrintHost::checkBox(excel_forms::CheckBox box) const { return boxOf(window_, box)->isChecked(); }

// A changed value runs the box's Click (the window connects `toggled`),
// which refreshes the report; an unchanged one runs nothing.
void WindowPrintHost::setCheckBox(excel_forms::CheckBox box, bool ticked) { boxOf(window_, box)->setChecked(ticked); }

const core::ReportTree& WindowPrintHost::tree() const { return window_.tree(); }

void WindowPrintHost::selectTreeNode(int index) { window_.selectTreeNode(index); }

void WindowPrintHost::treeClick() { window_.TreeObjects_Click(); }

const grid::GridData& WindowPrintHost::grid(int reportKind) const
{
    return window_.gridModel(mainwin::GridOfKind(reportKind)).grid();
}

void WindowPrintHost::setGridRedraw(int reportKind, bool on)
{
    window_.gridView(mainwin::GridOfKind(reportKind)).setRedraw(on);
}

bool WindowPrintHost::isVisible() const { return window_.isVisible(); }

void WindowPrintHost::setVisible(bool visible) { window_.setVisible(visible); }

void WindowPrintHost::setWaitCursor(bool on)
{
    if (on)
        waitCursors_.emplace_back();
    else if (!waitCursors_.empty())
        waitCursors_.pop_back();
}

excel_forms::ProgressSink& WindowPrintHost::progress()
{
    if (!progress_)
        progress_ = std::make_unique<ProgressWindowSink>(window_.progress());
    return *progress_;
}

int WindowPrintHost::periodIndex() const { return window_.cmbPart->currentIndex(); }

QString WindowPrintHost::periodText() const { return window_.cmbPart->currentText(); }

} // namespace app
