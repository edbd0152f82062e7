#pragma once

// "Към Excel" drives the main window through excel_forms::PrintHost; this
// is that interface over frmReports: the report selector and the boxes run
// their Clicks, the section tab moves without a refresh of its own, the
// tree is selected without an event and clicked explicitly, and the
// progress window is frmProgress.

#include "print_host.h"
#include "progress_sink.h"
#include "widget_tools.h"

#include <list>
#include <memory>

namespace mainwin {
class frmReports;
class frmProgress;
} // namespace mainwin

namespace app {

// frmProgress as the forms drive it.
class ProgressWindowSink : public excel_forms::ProgressSink {
public:
    explicit ProgressWindowSink(mainwin::frmProgress& window) : window_(window) {}
    void setCaption(const QString& caption) override;
    void setMin(int value) override;
    void setMax(int value) override;
    void setValue(int value) override;
    int value() const override;
    void show() override;
    void hide() override;

private:
    mainwin::frmProgress& window_;
};

class WindowPrintHost : public excel_forms::PrintHost {
public:
    explicit WindowPrintHost(mainwin::frmReports& window);
    ~WindowPrintHost() override;

    int reportKind() const override;
    void setReportKind(int kind) override;
    void setSection(int section) override;
    bool checkBox(excel_forms::CheckBox box) const override;
    void setCheckBox(excel_forms::CheckBox box, bool ticked) override;
    const core::ReportTree& tree() const override;
    void selectTreeNode(int index) override;
    void treeClick() override;
    const grid::GridData& grid(int reportKind) const override;
    void setGridRedraw(int reportKind, bool on) override;
    bool isVisible() const override;
    void setVisible(bool visible) override;
    void setWaitCursor(bool on) override;
    excel_forms::ProgressSink& progress() override;
    int periodIndex() const override;
    QString periodText() const override;

private:
    mainwin::frmReports& window_;
    std::unique_ptr<ProgressWindowSink> progress_;
    std::list<ui::WaitCursor> waitCursors_; // the ones this host has set
};

} // namespace app
