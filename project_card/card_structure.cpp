#include "card_structure.h"

#include "app_state.h"
#include "records.h"
#include "xml_names.h"

namespace names = core::names;

namespace project_card {

std::int64_t CardValue(const core::clsElement& record)
{
    if (record.InvestProject == 1 && record.InvestProjectSum >= 1)
        return record.InvestProjectSum;
    return record.Suma;
}

QString CardClassFor(std::int64_t value)
{
    if (value <= 100000)
        return names::kContentU;
    if (value <= 1000000)
        return names::kContentB;
    return names::kContentO;
}

int CardTree::indexOf(const QString& key) const
{
    for (int i = 0; i < nodes.size(); ++i)
        if (nodes[i].key == key)
            return i;
    return -1;
}

namespace {

void addItems(CardTree& tree, const xml::Node& list, int parent, int depth)
{
    for (const xml::Node& item : list.childElements(names::kItem)) {
        tree.nodes[parent].hasChildren = true;
        CardTreeNode node;
        node.key = QLatin1Char('#') + item.attr(names::kId);
        node.caption = item.attr(names::kName);
        node.parent = parent;
        node.depth = depth;
        tree.nodes.append(node);
        addItems(tree, item, int(tree.nodes.size()) - 1, depth + 1);
    }
}

} // namespace

CardTree BuildCardTree(const xml::Node& content)
{
    CardTree tree;
    CardTreeNode root;
    root.key = QStringLiteral("#");
    root.caption = content.attr(names::kName).trimmed() + QLatin1Char(' ') +
                   content.attr(names::kVersion).trimmed() + QStringLiteral("г.");
    tree.nodes.append(root);
    if (content)
        addItems(tree, content, 0, 1);
    return tree;
}

CardTree BuildCardTree(const core::AppState& state, const QString& cls)
{
    return BuildCardTree(state.StrDoc.selectSingle(QStringLiteral("/nomenclatures/") + cls));
}

QString CardItemId(const QString& key) { return key.mid(1).trimmed(); }

} // namespace project_card
