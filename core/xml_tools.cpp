/*
 * Small steps on top of the node API: reading and setting child text and attributes, building
 * paths from ids, and removing nodes with the ancestors they leave empty. The path helpers stack
 * up: IdPredicate quotes the id, IdStep puts the element name before it, and GetNodePath and
 * FindObject build on IdStep, so ids are quoted in one place. No state is kept between calls; the
 * document behind the nodes is all that changes.
 */
#include "xml_names.h"
#include "xml_tools.h"

namespace core {

namespace {
// Letters of any script, digits, "_" and "-" pass. "dir/item", "@id" or an empty text does not, so
// GetChildText sends those to XPath.
bool isPlainName(const QString& path)
{
    if (path.isEmpty())
        return false;
    for (const QChar c : path)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')))
            return false;
    return true;
}
} // namespace

xml::Node AppendElement(xml::Node parent, const QString& name, const QString& text)
{
    return parent.appendElement(name, text);
}

xml::Node SetChildText(xml::Node parent, const QString& name, const QString& text)
{
    if (!parent.isElement())
        return {};
    xml::Node child = parent.firstChildElement(name);
    if (child) {
        child.setText(text);
        return child;
    }
    return parent.appendElement(name, text);
}

bool SetAttr(xml::Node element, const QString& name, const QString& value)
{
    return element.setAttr(name, value);
}

bool SetAttr(xml::Node element, const QString& name, qint64 value)
{
    return element.setAttr(name, QString::number(value));
}

QString GetAttr(const xml::Node& node, const QString& name) { return node.attr(name); }

QString GetChildText(const xml::Node& node, const QString& path)
{
    if (node.isNull())
        return {};
    // Plain child names are by far the most common; skip the XPath engine.
    if (isPlainName(path))
        return node.firstChildElement(path).text();
    return node.selectSingle(path).text();
}

bool RemoveNode(const QString& /*id*/, xml::Node node) { return node.remove(); }

QString GetNodePath(const xml::Node& node)
{
    // The walk starts at the parent, so the node's own step is not in the path, and goes from the
    // inside out, which is why each step is prepended.
    QString path;
    for (xml::Node a = node.parent(); a; a = a.parent()) {
        const QString name = a.name();
        if (name == names::kPositions || name == names::kFuture) {
            path.prepend(QLatin1Char('/') + name);
            break;
        }
        path.prepend(QLatin1Char('/') + IdStep(name, a.attr(names::kId)));
    }
    return path;
}

void PruneEmptyAncestors(xml::Node parent)
{
    // A child element or text keeps an ancestor; attributes do not, so a dir left with only its id
    // goes too.
    while (parent && parent.name() != names::kPositions && parent.parent() &&
           parent.firstChildElement().isNull() && parent.text().isEmpty()) {
        // Fetched before the removal, since a removed node has no parent left to climb to.
        xml::Node up = parent.parent();
        parent.remove();
        parent = up;
    }
}

bool RemoveAndPrune(xml::Node node)
{
    xml::Node parent = node.parent();
    if (!node.remove())
        return false;
    PruneEmptyAncestors(parent);
    return true;
}

QString IdPredicate(const QString& id) { return QStringLiteral("[@id=") + xml::quoteLiteral(id) + QLatin1Char(']'); }

QString IdStep(const QString& name, const QString& id) { return name + IdPredicate(id); }

xml::Node FindObject(const xml::Document& ElmDoc, const QString& id)
{
    if (id.isEmpty())
        return {};
    // The "//" finds the object at any depth, as in /positions//element[@id='7'].
    return ElmDoc.selectSingle(QStringLiteral("/positions//") + IdStep(names::kElement, id));
}

} // namespace core
