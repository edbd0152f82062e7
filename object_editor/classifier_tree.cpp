/*
 * Turns nested XML entries into tree items and finds items again by key. Each item carries its
 * key, id and id path in data roles; a child's key and path extend its parent's, so the root must
 * exist before the entries are added. Lookups walk the whole tree in preorder.
 */
#include "classifier_tree.h"

#include "xml_names.h"
#include "xml_tools.h"

#include <QTreeWidget>

namespace names = core::names;

namespace object_editor {

QTreeWidgetItem* AddTreeRoot(QTreeWidget* tree, const QString& text)
{
    auto* root = new QTreeWidgetItem(tree, QStringList{text});
    root->setData(0, KeyRole, QStringLiteral("/positions"));
    root->setData(0, IdRole, QString());
    root->setData(0, IdPathRole, QStringList());
    return root;
}

void AddClassifierNodes(QTreeWidgetItem* parent, const xml::Node& container, const QString& childName)
{
    if (!parent || container.isNull())
        return;
    const QString parentKey = ItemKey(parent);
    const QStringList parentPath = ItemIdPath(parent);
    for (const xml::Node& entry : container.childElements(childName)) {
        const QString id = entry.attr(names::kId);
        auto* item = new QTreeWidgetItem(parent, QStringList{entry.attr(names::kName)});
        // Under the root, a dir entry with id 5 gets the key /positions/dir[@id='5'], and its
        // child 7 gets that key followed by /dir[@id='7']; their id paths are 5 and 5, 7.
        item->setData(0, KeyRole, parentKey + QLatin1Char('/') + core::IdStep(childName, id));
        item->setData(0, IdRole, id);
        item->setData(0, IdPathRole, parentPath + QStringList{id});
        AddClassifierNodes(item, entry, childName);
    }
}

namespace {
void Collect(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& out)
{
    out << item;
    for (int i = 0; i < item->childCount(); ++i)
        Collect(item->child(i), out);
}
} // namespace

// Parents come before their children, so with a single root index 0 is that root, which the
// chooser's preselect() relies on.
QList<QTreeWidgetItem*> PreorderItems(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        Collect(tree->topLevelItem(i), out);
    return out;
}

QString ItemKey(const QTreeWidgetItem* item) { return item ? item->data(0, KeyRole).toString() : QString(); }
QString ItemId(const QTreeWidgetItem* item) { return item ? item->data(0, IdRole).toString() : QString(); }
QStringList ItemIdPath(const QTreeWidgetItem* item)
{
    return item ? item->data(0, IdPathRole).toStringList() : QStringList();
}

QTreeWidgetItem* SelectTreeNode(QTreeWidget* tree, const QString& key)
{
    // Cleared up front so that a key without a node leaves nothing selected; if a node was
    // current, listeners get a currentItemChanged for this step too.
    tree->clearSelection();
    tree->setCurrentItem(nullptr);
    for (QTreeWidgetItem* item : PreorderItems(tree)) {
        item->setSelected(false);
        const QString k = ItemKey(item);
        if (k == key) {
            item->setExpanded(true);
            tree->setCurrentItem(item);
            item->setSelected(true);
            tree->scrollToItem(item);
            return item;
        }
        // Every step ends with "']", so a key is a prefix of another only
        // when it is an ancestor's.
        item->setExpanded(key.startsWith(k));
    }
    return nullptr;
}

} // namespace object_editor
