#pragma once

// Small helpers of the window tests.

#include "classifier_tree.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

namespace editor_tests {

// Shows the window and makes it the active one, so focus moves as a
// user's would.
inline bool ShowActive(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w, 2000);
}

inline QTreeWidgetItem* ItemByIds(QTreeWidget* tree, const QStringList& ids)
{
    for (QTreeWidgetItem* item : object_editor::PreorderItems(tree))
        if (object_editor::ItemIdPath(item) == ids)
            return item;
    return nullptr;
}

inline QTreeWidgetItem* ItemById(QTreeWidget* tree, const QString& id)
{
    for (QTreeWidgetItem* item : object_editor::PreorderItems(tree))
        if (item->parent() && object_editor::ItemId(item) == id)
            return item;
    return nullptr;
}

// A user's move into a field (the handlers of entering run).
inline void Enter(QWidget* w) { w->setFocus(Qt::TabFocusReason); }

} // namespace editor_tests
