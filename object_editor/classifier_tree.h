#pragma once

// Trees over the structure file's classifiers (the classification of step
// 1 and the choosers' region, function and policy trees). Each node keeps
// its key (the path text the system uses for tree keys), the entry's own id
// and the ids of the path from the root, so nothing is parsed back out of a
// key.

#include "xml_document.h"

#include <QString>
#include <QStringList>
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;

namespace object_editor {

enum TreeRole { KeyRole = Qt::UserRole, IdRole, IdPathRole };

// The root node: key "/positions", the given text.
QTreeWidgetItem* AddTreeRoot(QTreeWidget* tree, const QString& text);
// One node per `childName` element below `container`, nested as in the file,
// depth first in document order; the key step is childName[@id='<id>'].
void AddClassifierNodes(QTreeWidgetItem* parent, const xml::Node& container, const QString& childName);

QList<QTreeWidgetItem*> PreorderItems(QTreeWidget* tree);
QString ItemKey(const QTreeWidgetItem* item);
QString ItemId(const QTreeWidgetItem* item);
QStringList ItemIdPath(const QTreeWidgetItem* item);

// Selects the node with that key and opens the path to it; the nodes before
// it that are not on the path are closed. No node has the key: nothing is
// selected. Returns the selected node.
QTreeWidgetItem* SelectTreeNode(QTreeWidget* tree, const QString& key);

} // namespace object_editor
