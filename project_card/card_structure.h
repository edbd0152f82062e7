#pragma once

// Which card structure an investment project uses, and the tree of card
// items built from it. The card window shows this tree and the card
// workbook prints it in the same order.

#include "xml_document.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace core {
class clsElement;
struct AppState;
} // namespace core

namespace project_card {

// The value that classes a project: its own project sum when it is an
// investment project with a sum of at least 1, else its total estimate.
std::int64_t CardValue(const core::clsElement& record);

// "contentu" up to 100 000 (0 and negatives too), "contentb" up to
// 1 000 000, "contento" above. Unlike the package check, 1 000 000 itself
// belongs to a class here.
QString CardClassFor(std::int64_t value);

struct CardTreeNode {
    QString key;     // "#" for the root, "#<id>" for an item
    QString caption; // the root: "<name> <version>г."; an item: its name
    int parent = -1; // index of the parent node; -1 for the root
    int depth = 0;
    bool hasChildren = false;
};

// The nodes in the tree's order: the root first, then each item followed
// by its own items (document order, depth first).
struct CardTree {
    QList<CardTreeNode> nodes;
    int indexOf(const QString& key) const; // first node with the key, -1 when none
};

// The tree of a card structure element; a missing structure gives the root
// only (caption " г."), and duplicate item ids are kept as they stand.
CardTree BuildCardTree(const xml::Node& content);
// The structure `cls` of the structure document.
CardTree BuildCardTree(const core::AppState& state, const QString& cls);

// The id of a card item: its key without the first character, trimmed.
QString CardItemId(const QString& key);

} // namespace project_card
