#pragma once

// The two trees of the main window as data: the classification tree of the
// reports "Разчет за финансиране", "Поименно разпределение" and "Външни
// източници", and the specification tree of "Спесификации". A node's key is
// its identity and, once mapped, a path into the data document:
//   classification  /positions/dir[@id='1']/dir[@id='12']
//   specification   /3#/dir[@id='1']/dir[@id='12']  (maps to /positions/...)
// The window shows a ReportTree; the specification fill walks it.

#include <QHash>
#include <QString>

#include <vector>

namespace xml {
class Document;
}

namespace core {

struct TreeNode {
    QString key;
    QString text;
    int parent = -1;
    std::vector<int> children;
    bool expanded = false;
};

// Nodes in the order they were added (the toolkit's node index order).
// A key is never added twice: adding an existing key returns that node, so
// a chain listed twice in a structure file cannot break the tree.
class ReportTree {
public:
    void clear();
    // Adds a node as the last child of `parent` (-1: a top node).
    int add(int parent, const QString& key, const QString& text);
    int indexOf(const QString& key) const; // -1 when absent

    int size() const { return static_cast<int>(nodes_.size()); }
    bool isEmpty() const { return nodes_.empty(); }
    const TreeNode& node(int index) const { return nodes_.at(static_cast<std::size_t>(index)); }
    const std::vector<int>& topNodes() const { return top_; }
    void setExpanded(int index, bool expanded);

    int selected() const { return selected_; }
    void select(int index); // -1 clears the selection
    QString selectedKey() const;

private:
    std::vector<TreeNode> nodes_;
    std::vector<int> top_;
    QHash<QString, int> index_;
    int selected_ = -1;
};

// "/dir[@id='<id>']": one directory step of a key, the id quoted safely.
QString DirStep(const QString& id);
// "/<id>#": the key of a specification.
QString SpecificationKey(const QString& apendixId);
// The data path of a key: the part up to and including the first "#" is
// replaced by "/positions"; a key without "#" is already a data path.
QString DataPathOfKey(const QString& key);
// The specification id of a specification-tree key ("/3#/dir…" → "3").
QString SpecificationIdOfKey(const QString& key);

// The classification tree of the structure document. Nodes whose key is a
// leading part of `shownPath` (the report shown before the rebuild) are
// expanded, so the user's branch stays open; the root is selected.
ReportTree BuildObjectTree(const xml::Document& strDoc, const QString& shownPath);
// The specification tree; its first node is selected (none when the
// structure has no specification).
ReportTree BuildApendixTree(const xml::Document& strDoc);

} // namespace core
