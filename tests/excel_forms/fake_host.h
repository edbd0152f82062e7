#pragma once

// A main window for the dispatch tests: report kind, section tab, trees,
// check boxes and grids, refreshed as the window refreshes them, with the
// grids filled by hand from a table of which sections hold objects. It
// records what the dispatch did to it.

#include "form_run.h"
#include "print_host.h"
#include "report_tree.h"

#include <QSet>
#include <QStringList>

namespace forms_test {

class FakeHost : public excel_forms::PrintHost {
public:
    explicit FakeHost(FormsFixture& fx);

    // The data: the sections that hold objects (object 11 in А, 12 in Б …)
    // and the specification (by tree node) that lists them.
    QSet<int> sectionsWithData = {1, 2};
    int specificationWithData = 0; // index among the top nodes

    // Faults: the kind whose form fails while it is written, and the
    // number of the tree Click that throws (an error in a refresh).
    int failingKind = -1;
    int throwOnTreeClick = -1;

    // What the dispatch left and did.
    bool visible = true;
    bool waitCursor = false;
    int redrawOff = 0;
    int section = 0; // the tab shown
    QStringList printedWhileVisible;
    int refreshes = 0;

    void selectByKey(const QString& key);

    // PrintHost
    int reportKind() const override { return kind_; }
    void setReportKind(int kind) override;
    void setSection(int s) override { section = s; }
    bool checkBox(excel_forms::CheckBox box) const override;
    void setCheckBox(excel_forms::CheckBox box, bool ticked) override;
    const core::ReportTree& tree() const override { return kind_ == 2 ? specTree_ : classTree_; }
    void selectTreeNode(int index) override { currentTree().select(index); }
    void treeClick() override;
    const grid::GridData& grid(int kind) const override;
    void setGridRedraw(int, bool on) override { redrawOff += on ? -1 : 1; }
    bool isVisible() const override { return visible; }
    void setVisible(bool v) override { visible = v; }
    void setWaitCursor(bool on) override { waitCursor = on; }
    excel_forms::ProgressSink& progress() override;
    int periodIndex() const override { return fx_.state().WorkPart; }
    QString periodText() const override;

private:
    core::ReportTree& currentTree() { return kind_ == 2 ? specTree_ : classTree_; }
    void refresh();
    bool sectionShows(int s) const;

    FormsFixture& fx_;
    int kind_ = 0;
    bool objects_ = true, sums_ = true, specs_ = false;
    core::ReportTree classTree_, specTree_;
    grid::GridData raz_, pos_, apendix_;
    RecordingProgress progress_;
    int treeClicks_ = 0;
};

} // namespace forms_test
