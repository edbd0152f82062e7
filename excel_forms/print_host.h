#pragma once

// What "Към Excel" needs of the main window, as an interface the window
// implements: its report selector, section tabs, tree, check boxes, grids,
// visibility, wait cursor and progress window. The dispatch drives the
// window only through it, so it is tested with a fake window.

#include <QString>

namespace core {
class ReportTree;
}

namespace grid {
class GridData;
}

namespace excel_forms {

class ProgressSink;

enum class CheckBox { Objects, Sums, Spesifications }; // chkObjects, chkSums, chkSpesifications

// Report kinds, the report selector's indexes.
enum ReportKindIndex { kFinancingPlan = 0, kNamedDistribution = 1, kSpecifications = 2, kExternalSources = 3 };

class PrintHost {
public:
    virtual ~PrintHost() = default;

    // cboReports: the index, and a change of it with the selector's Click
    // (the tree of the kind is built, its root selected, the report shown).
    virtual int reportKind() const = 0;
    virtual void setReportKind(int kind) = 0;

    // Shows the section on the tab strip, without a refresh of its own;
    // CurSection is already set when this is called.
    virtual void setSection(int section) = 0;

    // The boxes; a change runs the box's Click, which refreshes the report.
    virtual bool checkBox(CheckBox box) const = 0;
    virtual void setCheckBox(CheckBox box, bool ticked) = 0;

    // TreeObjects: the tree shown, a selection without an event of its own
    // (-1 clears it), and the tree's Click, which shows the report of the
    // selected node when CurPath differs from its key ("" always does).
    virtual const core::ReportTree& tree() const = 0;
    virtual void selectTreeNode(int index) = 0;
    virtual void treeClick() = 0;

    // The grid of a report kind as displayed (grdRaz for kinds 0 and 3,
    // grdPos for 1, grdApendix for 2), and its redrawing.
    virtual const grid::GridData& grid(int reportKind) const = 0;
    virtual void setGridRedraw(int reportKind, bool on) = 0;

    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setWaitCursor(bool on) = 0;
    virtual ProgressSink& progress() = 0;

    // cmbPart: the period selector's index and text.
    virtual int periodIndex() const = 0;
    virtual QString periodText() const = 0;
};

} // namespace excel_forms
