/*
 * Builds the window's two trees from a structure document and converts their keys into data paths
 * and ids. Both builders append directory steps to a root key, so a node's key spells its whole
 * path, and they add a parent before its children. Nodes refer to each other by their position in
 * one vector, so an index holds until the tree is cleared.
 */
#include "report_tree.h"

#include "xml_document.h"
#include "xml_names.h"
#include "xml_tools.h"

namespace core {

void ReportTree::clear()
{
    nodes_.clear();
    top_.clear();
    index_.clear();
    selected_ = -1;
}

int ReportTree::add(int parent, const QString& key, const QString& text)
{
    // The first text and parent stay: the arguments of a repeated key are dropped.
    if (const auto it = index_.constFind(key); it != index_.constEnd())
        return it.value();
    const int index = size();
    TreeNode n;
    n.key = key;
    n.text = text;
    // A parent must already be in the tree; any other index makes a top node. Parents therefore
    // precede their children, and no cycle can form.
    n.parent = parent >= 0 && parent < index ? parent : -1;
    nodes_.push_back(std::move(n));
    if (nodes_.back().parent >= 0)
        nodes_[static_cast<std::size_t>(nodes_.back().parent)].children.push_back(index);
    else
        top_.push_back(index);
    index_.insert(key, index);
    return index;
}

int ReportTree::indexOf(const QString& key) const { return index_.value(key, -1); }

void ReportTree::setExpanded(int index, bool expanded)
{
    if (index >= 0 && index < size())
        nodes_[static_cast<std::size_t>(index)].expanded = expanded;
}

void ReportTree::select(int index) { selected_ = index >= 0 && index < size() ? index : -1; }

QString ReportTree::selectedKey() const { return selected_ >= 0 ? node(selected_).key : QString(); }

QString DirStep(const QString& id) { return QLatin1Char('/') + IdStep(names::kDir, id); }

QString SpecificationKey(const QString& apendixId) { return QLatin1Char('/') + apendixId + QLatin1Char('#'); }

QString DataPathOfKey(const QString& key)
{
    const int hash = key.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return key;
    // For "/3#/dir[@id='1']" the "#" is at 2, and the result is "/positions/dir[@id='1']"; a bare
    // "/3#" gives "/positions".
    return QStringLiteral("/positions") + key.mid(hash + 1);
}

QString SpecificationIdOfKey(const QString& key)
{
    const int hash = key.indexOf(QLatin1Char('#'));
    // With "#" at 0 the length below would be -1, which mid takes as the whole rest, so that case
    // returns empty too.
    if (hash < 1)
        return {};
    return key.mid(1, hash - 1);
}

namespace {

void addDirNodes(ReportTree& tree, const xml::Node& parentDir, int parent, const QString& parentKey,
                 const QString& shownPath)
{
    for (const xml::Node& dir : parentDir.childElements(names::kDir)) {
        const QString key = parentKey + DirStep(dir.attr(names::kId));
        // If a sibling repeats an id, add returns the first node and the children of both gather
        // under it.
        const int index = tree.add(parent, key, dir.attr(names::kName));
        // A step ends with its closing bracket, so the key of directory 1 is no leading part of a
        // path through directory 12.
        if (shownPath.startsWith(key))
            tree.setExpanded(index, true);
        addDirNodes(tree, dir, index, key, shownPath);
    }
}

} // namespace

ReportTree BuildObjectTree(const xml::Document& strDoc, const QString& shownPath)
{
    ReportTree tree;
    const xml::Node directories = strDoc.selectSingle(QStringLiteral("/nomenclatures/directories"));
    const QString rootText = directories.attr(names::kName).trimmed() + QLatin1Char(' ') +
                             directories.attr(names::kVersion).trimmed() + QStringLiteral("г.");
    const QString rootKey = QStringLiteral("/positions");
    const int root = tree.add(-1, rootKey, rootText);
    addDirNodes(tree, directories, root, rootKey, shownPath);
    tree.setExpanded(root, true);
    tree.select(root);
    return tree;
}

ReportTree BuildApendixTree(const xml::Document& strDoc)
{
    ReportTree tree;
    // The names of the classification's directories, by id; the first in
    // document order wins, as a search of the whole classification would.
    QHash<QString, QString> dirNames;
    for (const xml::Node& d : strDoc.select(QStringLiteral("/nomenclatures/directories//dir"))) {
        const QString id = d.attr(names::kId);
        if (!dirNames.contains(id))
            dirNames.insert(id, d.attr(names::kName));
    }

    for (const xml::Node& apendix : strDoc.select(QStringLiteral("/nomenclatures/apendixes/apendix"))) {
        const QString specKey = SpecificationKey(apendix.attr(names::kId));
        const int spec = tree.add(-1, specKey, apendix.attr(names::kName));
        for (const xml::Node& chainDir : apendix.childElements(names::kDir)) {
            // "1-12" lists directory 12 under directory 1: one node per link,
            // shared with every other chain of the same specification.
            int parent = spec;
            QString prefix = specKey;
            // Under specification 3, "1-12" adds "/3#/dir[@id='1']" and then
            // "/3#/dir[@id='1']/dir[@id='12']"; a later "1-13" reuses the first of them. An id the
            // classification lacks gets an empty text.
            for (const QString& id : chainDir.attr(names::kId).split(QLatin1Char('-'))) {
                prefix += DirStep(id);
                parent = tree.add(parent, prefix, dirNames.value(id));
            }
        }
    }
    if (!tree.isEmpty())
        tree.select(0);
    return tree;
}

} // namespace core
