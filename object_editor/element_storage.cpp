/*
 * Moves an edited object between the wizard's working copy and ElmDoc, and hands out numbers for
 * new objects. CommitElement resolves the directory chain, then either appends the copy or
 * rewrites the stored node and moves it if its directory changed. ClassificationIds and
 * ClassificationKey turn a stored element into the tree key of its directory, so the tree can
 * select it. ReserveObjectId changes ConfigDoc at once, independently of any later commit.
 */
#include "element_storage.h"

#include "app_state.h"
#include "numbers.h"
#include "whole_file_ops.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QSet>

#include <limits>

namespace names = core::names;

namespace object_editor {

namespace {

// Replaces the content of `target` by that of `source`, keeping `target`
// where it stands among its siblings.
void ReplaceContent(xml::Node target, const xml::Node& source)
{
    for (const QString& name : target.attrNames())
        target.removeAttr(name);
    for (const QString& name : source.attrNames())
        target.setAttr(name, source.attr(name));
    for (xml::Node child : target.childElements())
        child.remove();
    for (const xml::Node& child : source.childElements())
        target.appendCopy(child);
}
} // namespace

// Compares `id` as text with WorkRazp, so "07" does not match "7". The first match wins.
xml::Node WorkRazpEntry(const core::AppState& state)
{
    const xml::Node root = state.ConfigDoc.root();
    for (const xml::Node& e : root.childElements(names::kRazpName))
        if (e.attr(names::kId) == state.WorkRazp)
            return e;
    return {};
}

std::optional<QString> ReserveObjectId(core::AppState& state)
{
    xml::Node entry = WorkRazpEntry(state);
    if (entry.isNull())
        return std::nullopt;
    std::int32_t workid = 0;
    const QString text = entry.attr(names::kWorkId);
    if (core::ParseAmount(text, false, &workid) != core::AmountError::None)
        return std::nullopt;

    // Ids in use, by text and by value: "045" and "45" are the same object
    // number wherever an id is read as a number.
    QSet<QString> usedTexts;
    QSet<qint64> usedValues;
    const xml::Node root = state.ElmDoc.root();
    if (root)
        for (const xml::Node& e : root.select(QStringLiteral("//element"))) {
            const QString id = e.attr(names::kId);
            usedTexts.insert(id);
            if (const auto v = core::ParseNumber(id))
                usedValues.insert(*v);
        }
    // Counted in 64 bits so that a `workid` of 2147483647 gives 2147483648 and is refused below
    // instead of overflowing. With `workid` 44 and a stored id "045", 45 is taken by value and the
    // result is "46".
    qint64 next = qint64(workid) + 1;
    while (usedValues.contains(next) || usedTexts.contains(QString::number(next)))
        ++next;
    if (next > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    const QString id = QString::number(next);
    core::SetAttr(entry, names::kWorkId, id);
    return id;
}

QStringList ClassificationIds(const xml::Node& element)
{
    QStringList ids;
    // Climbs from the element, so each id is prepended to end up root first. The containers
    // themselves add no id, and a future object gives the same path as a current one.
    for (xml::Node a = element.parent(); a; a = a.parent()) {
        const QString name = a.name();
        if (name == names::kPositions || name == names::kFuture)
            break;
        ids.prepend(a.attr(names::kId));
    }
    return ids;
}

QString ClassificationKey(const QStringList& ids)
{
    QString key = QStringLiteral("/positions");
    for (const QString& id : ids)
        key += QLatin1Char('/') + core::IdStep(names::kDir, id);
    return key;
}

QString PreselectionKey(const QString& curPath)
{
    if (curPath.isEmpty())
        return QStringLiteral("/positions");
    const int hash = curPath.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return curPath;
    // "12#/a/b" becomes "/positions/a/b": the part up to and including "#" is replaced.
    return QStringLiteral("/positions") + curPath.mid(hash + 1);
}

xml::Node CommitElement(core::AppState& state, const xml::Node& work, xml::Node original, const QStringList& ids,
                        bool future)
{
    xml::Node target = core::PositionsSetDir(state, ids, future);
    if (target.isNull())
        return {};
    if (original.isNull())
        return target.appendCopy(work);
    ReplaceContent(original, work);
    // The old parent is taken before the move, since afterwards parent() is already the target.
    // Pruning comes last, because the old chain can only count as empty once the element has left
    // it.
    xml::Node oldParent = original.parent();
    if (oldParent != target) {
        target.appendChild(original);
        core::PruneEmptyAncestors(oldParent);
    }
    return original;
}

} // namespace object_editor
