#include "full_set.h"

#include "app_state.h"
#include "grid_data.h"
#include "print_dispatch.h"
#include "print_host.h"
#include "report_tree.h"

#include <vector>

namespace excel_forms {

namespace {

// The rows a grid has before any report row: more means data to print.
constexpr int kEmptyRaz = 2;
constexpr int kEmptyPos = 4;
constexpr int kEmptyApendix = 2;

// What the full set changes on the main window, put back by the destructor
// when an error leaves the sequence early, and by restore() otherwise.
class WindowStateGuard {
public:
    WindowStateGuard(PrintHost& host, core::AppState& state)
        : host_(host), state_(state), section_(state.CurSection), node_(host.tree().selected()),
          kind_(host.reportKind()), objects_(host.checkBox(CheckBox::Objects)), sums_(host.checkBox(CheckBox::Sums)),
          specs_(host.checkBox(CheckBox::Spesifications))
    {
    }
    ~WindowStateGuard()
    {
        if (restored_)
            return;
        try {
            restore();
        } catch (...) {
            // Already leaving through an error: that one is reported.
        }
    }
    WindowStateGuard(const WindowStateGuard&) = delete;
    WindowStateGuard& operator=(const WindowStateGuard&) = delete;

    void restore()
    {
        restored_ = true;
        host_.setCheckBox(CheckBox::Objects, objects_);
        host_.setCheckBox(CheckBox::Sums, sums_);
        host_.setCheckBox(CheckBox::Spesifications, specs_);
        state_.CurSection = section_;
        host_.setSection(section_);
        host_.setReportKind(kind_);
        if (node_ < host_.tree().size())
            host_.selectTreeNode(node_);
        state_.CurPath.clear();
        host_.treeClick();
    }

private:
    PrintHost& host_;
    core::AppState& state_;
    int section_;
    int node_;
    int kind_;
    bool objects_, sums_, specs_;
    bool restored_ = false;
};

class FullSet {
public:
    FullSet(PrintHost& host, core::AppState& state, PrintSession& session)
        : host_(host), state_(state), session_(session)
    {
    }

    FullSetResult run()
    {
        WindowStateGuard guard(host_, state_);
        host_.setCheckBox(CheckBox::Objects, false);
        host_.setCheckBox(CheckBox::Sums, true);
        host_.setCheckBox(CheckBox::Spesifications, true);

        if (host_.tree().size() > 0)
            host_.selectTreeNode(0);
        setSection(0);
        show(kFinancingPlan, true);
        printIf(kFinancingPlan, kEmptyRaz, true);
        show(kNamedDistribution, false);
        printIf(kNamedDistribution, kEmptyPos, true);

        const bool consolidated = state_.WorkRazp == QLatin1String("total");
        if (!consolidated) {
            show(kExternalSources, true);
            printIf(kExternalSources, kEmptyRaz, false);
            printSpecifications();
        }
        for (int section = 1; section <= 3; ++section) {
            setSection(section);
            show(kFinancingPlan, true);
            printIf(kFinancingPlan, kEmptyRaz, true);
            show(kNamedDistribution, false);
            printIf(kNamedDistribution, kEmptyPos, true);
        }
        guard.restore();
        return result_;
    }

private:
    void setSection(int section)
    {
        state_.CurSection = section;
        host_.setSection(section);
    }

    // The report of a kind for the node selected; `fresh` forgets the key
    // shown, so that the tree's Click refreshes whatever it holds.
    void show(int kind, bool fresh)
    {
        if (fresh)
            state_.CurPath.clear();
        host_.setReportKind(kind);
        host_.treeClick();
    }

    void print()
    {
        const FormResult r = PrinttoExcel(host_, state_, session_);
        (r.ok ? result_.printed : result_.failed).append(r.formName);
    }

    // The section sheets carry their objects, the all-sections ones sums
    // only; `setObjects` false keeps the boxes as they stand.
    void printIf(int kind, int emptyRows, bool setObjects)
    {
        if (host_.grid(kind).rows() <= emptyRows)
            return;
        if (setObjects)
            host_.setCheckBox(CheckBox::Objects, state_.CurSection != 0);
        print();
    }

    // One sheet per specification, the top-level nodes of its tree in
    // order. Their chains below are not printed again: each would repeat
    // the specification last shown.
    void printSpecifications()
    {
        host_.setReportKind(kSpecifications);
        const std::vector<int> tops = host_.tree().topNodes();
        for (const int node : tops) {
            state_.CurPath.clear();
            host_.selectTreeNode(node);
            host_.treeClick();
            if (host_.grid(kSpecifications).rows() <= kEmptyApendix)
                continue;
            host_.setCheckBox(CheckBox::Objects, true);
            print();
        }
    }

    PrintHost& host_;
    core::AppState& state_;
    PrintSession& session_;
    FullSetResult result_;
};

} // namespace

FullSetResult PrintFullSet(PrintHost& host, core::AppState& state, PrintSession& session)
{
    return FullSet(host, state, session).run();
}

} // namespace excel_forms
