// The classification and specification trees of the main window.

#include "frm_reports.h"

#include "app_state.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace mainwin {

namespace {
constexpr int kNodeIndexRole = Qt::UserRole;
} // namespace

void frmReports::showTree()
{
    // Without the block, clear() could report a null current item to onTreeCurrentChanged, which
    // would set the selection of tree_ to -1 before it is shown.
    const QSignalBlocker block(TreeObjects);
    TreeObjects->clear();
    treeItems_.assign(static_cast<std::size_t>(tree_.size()), nullptr);
    for (int i = 0; i < tree_.size(); ++i) {
        const core::TreeNode& n = tree_.node(i);
        // Parents must come before their children in tree_: a child whose parent has a higher
        // index would find a null item here and never reach the widget.
        auto* item = n.parent >= 0 ? new QTreeWidgetItem(treeItems_[static_cast<std::size_t>(n.parent)])
                                   : new QTreeWidgetItem(TreeObjects);
        item->setText(0, n.text);
        item->setData(0, kNodeIndexRole, i);
        treeItems_[static_cast<std::size_t>(i)] = item;
    }
    // Expanded only once every child is in place.
    for (int i = 0; i < tree_.size(); ++i)
        if (tree_.node(i).expanded)
            treeItems_[static_cast<std::size_t>(i)]->setExpanded(true);
    if (tree_.selected() >= 0)
        TreeObjects->setCurrentItem(treeItems_[static_cast<std::size_t>(tree_.selected())]);
}

void frmReports::onTreeCurrentChanged(QTreeWidgetItem* current)
{
    tree_.select(current ? current->data(0, kNodeIndexRole).toInt() : -1);
}

void frmReports::LoadObjectTree()
{
    // Keeps the branch of the report shown before open in the new tree.
    tree_ = core::BuildObjectTree(state_.StrDoc, state_.CurPath);
    showTree();
    // Cleared only after the tree was built from it, so that the click below finds a different key
    // and refills even when the same node is selected again.
    state_.CurPath.clear();
    InitGrids(); // a new year's sources and cost types give the columns
    TreeObjects_Click();
}

void frmReports::LoadApendixTree()
{
    tree_ = core::BuildApendixTree(state_.StrDoc);
    showTree();
    if (!tree_.isEmpty())
        TreeObjects_Click();
}

void frmReports::rebuildTreeOfKind()
{
    if (reportKind() == Specifications)
        LoadApendixTree();
    else if (reportKind() >= 0)
        LoadObjectTree();
}

void frmReports::selectTreeNode(int index)
{
    const bool valid = index >= 0 && index < tree_.size();
    TreeObjects->setCurrentItem(valid ? treeItems_[static_cast<std::size_t>(index)] : nullptr);
    // Set directly as well, since no signal comes when the item was current already.
    tree_.select(valid ? index : -1);
}

// Counts from one: an index of 4 gives 5, and -1 gives 0.
int frmReports::TreeObjectApendixhasKey(const QString& key) const { return tree_.indexOf(key) + 1; }

// Refills only for a selected node whose key differs from CurPath; a caller that needs a refill of
// the same node clears CurPath first.
void frmReports::TreeObjects_Click()
{
    const QString key = tree_.selectedKey();
    if (tree_.selected() >= 0 && key != state_.CurPath)
        ShowReport(key);
}

} // namespace mainwin
