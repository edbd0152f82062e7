#include "whole_file_ops.h"

#include "app_state.h"
#include "data_files.h"
#include "helpers.h"
#include "numbers.h"
#include "records.h"
#include "xml_tools.h"

#include <QHash>
#include <QSet>

namespace core {

namespace {

const QString kId = QStringLiteral("id");

// The id inside a step "dir[@id='12']" ("" for a step without one).
QString stepId(const QString& step)
{
    const int at = step.lastIndexOf(QStringLiteral("id="));
    if (at < 0)
        return {};
    const int open = at + 3;
    if (open >= step.size())
        return {};
    const QChar quote = step[open];
    const int close = step.indexOf(quote, open + 1);
    return close < 0 ? QString() : step.mid(open + 1, close - open - 1);
}

// Splits a tree key into its steps: "/positions/dir[@id='1']" → positions, dir[@id='1'].
QStringList keySteps(const QString& key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Objects of a document grouped by the tree key of their directory, in
// document order, leaving out the future list.
struct ObjectsByKey {
    QStringList keys; // in the order first seen
    QHash<QString, QList<xml::Node>> objects;
};

ObjectsByKey groupObjects(const xml::Document& doc)
{
    ObjectsByKey out;
    const xml::Node root = doc.root();
    if (root.isNull())
        return out;
    // Walk the dir chains by hand: one pass, no query per directory.
    struct Frame {
        xml::Node node;
        QString key;
    };
    QList<Frame> stack{{root, QStringLiteral("/positions")}};
    while (!stack.isEmpty()) {
        const Frame f = stack.takeFirst();
        QList<Frame> children;
        for (xml::Node c = f.node.firstChildElement(); c; c = c.nextSiblingElement()) {
            const QString n = c.name();
            if (n == QLatin1String("element")) {
                if (!out.objects.contains(f.key))
                    out.keys.append(f.key);
                out.objects[f.key].append(c);
            } else if (n == QLatin1String("dir")) {
                children.append({c, f.key + QLatin1Char('/') + IdStep(QStringLiteral("dir"), c.attr(kId))});
            }
        }
        // Depth first, in document order.
        stack = children + stack;
    }
    return out;
}

void moveToEnd(xml::Node dir)
{
    xml::Node parent = dir.parent();
    if (parent)
        parent.appendChild(dir);
}

bool startScratch(AppState& state)
{
    return state.ScratchDoc.loadText(EmptyDataFileText(state));
}

} // namespace

xml::Node ObjectSetDir(xml::Document& doc, const QString& sDir)
{
    xml::Node node = doc.root();
    if (node.isNull())
        return {};
    const QStringList steps = keySteps(sDir);
    // The first step is the root ("positions").
    for (int i = 1; i < steps.size(); ++i) {
        const QString id = stepId(steps[i]);
        xml::Node next;
        for (xml::Node c = node.firstChildElement(QStringLiteral("dir")); c; c = c.nextSiblingElement(QStringLiteral("dir")))
            if (c.attr(kId) == id) {
                next = c;
                break;
            }
        if (next.isNull()) {
            next = node.appendElement(QStringLiteral("dir"));
            next.setAttr(kId, id);
        }
        node = next;
    }
    return node;
}

xml::Node PositionsSetDir(AppState& state, const QString& path)
{
    xml::Node root = state.ElmDoc.root();
    if (root.isNull())
        return {};
    if (root.firstChildElement(QStringLiteral("future")).isNull())
        root.appendElement(QStringLiteral("future"));
    return ObjectSetDir(state.ElmDoc, path);
}

QStringList ClassificationKeys(const xml::Document& strDoc)
{
    QStringList keys{QStringLiteral("/positions")};
    const xml::Node dirs = strDoc.selectSingle(QStringLiteral("/nomenclatures/directories"));
    std::function<void(const xml::Node&, const QString&)> walk = [&](const xml::Node& parent, const QString& key) {
        for (const xml::Node& d : parent.childElements(QStringLiteral("dir"))) {
            const QString k = key + QLatin1Char('/') + IdStep(QStringLiteral("dir"), d.attr(kId));
            keys.append(k);
            walk(d, k);
        }
    };
    walk(dirs, QStringLiteral("/positions"));
    return keys;
}

bool SortDataFile(AppState& state)
{
    if (!startScratch(state))
        return false;
    const ObjectsByKey groups = groupObjects(state.ElmDoc);
    QSet<QString> visited;
    const auto place = [&](const QString& key) {
        const auto it = groups.objects.constFind(key);
        if (it == groups.objects.constEnd())
            return;
        xml::Node target = ObjectSetDir(state.ScratchDoc, key);
        for (const xml::Node& e : *it)
            target.appendCopy(e);
        moveToEnd(target);
        visited.insert(key);
    };
    for (const QString& key : ClassificationKeys(state.StrDoc))
        place(key);
    // Directories the classification doesn't know: kept, behind the others.
    for (const QString& key : groups.keys)
        if (!visited.contains(key))
            place(key);
    const xml::Node future = state.ElmDoc.root().firstChildElement(QStringLiteral("future"));
    if (future)
        state.ScratchDoc.root().appendCopy(future);
    // Keep the root's own attributes (version, muni, razpname, razpid).
    xml::Node newRoot = state.ScratchDoc.root();
    const xml::Node oldRoot = state.ElmDoc.root();
    for (const QString& a : oldRoot.attrNames())
        newRoot.setAttr(a, oldRoot.attr(a));
    const QString path = state.DataFilePath(state.WorkYear);
    if (!SaveDocumentFile(state, state.ScratchDoc, path))
        return false;
    LoadDataFile(state, path);
    return true;
}

QString ConsolidatedName(const QString& name, const QString& memberName, const QString& oldId)
{
    return name.trimmed() + QStringLiteral(" (") + memberName + QStringLiteral(" #") + oldId.trimmed() +
           QStringLiteral(") ");
}

bool RegenerateConsolidated(AppState& state, const Progress& progress)
{
    if (!startScratch(state))
        return false;
    const QList<xml::Node> structureDirs = state.StrDoc.select(QStringLiteral("/nomenclatures/directories//dir"));
    QStringList dirKeys;
    dirKeys.reserve(structureDirs.size());
    for (const xml::Node& d : structureDirs) {
        QString key;
        for (xml::Node n = d; n && n.name() == QLatin1String("dir"); n = n.parent())
            key.prepend(QLatin1Char('/') + IdStep(QStringLiteral("dir"), n.attr(kId)));
        dirKeys.append(QStringLiteral("/positions") + key);
    }

    int number = 0;
    const QList<xml::Node> members = state.ConfigDoc.select(QStringLiteral("/configuration/razpname[@temp!='1']"));
    for (const xml::Node& member : members) {
        const QString id = member.attr(kId);
        const QString memberName = member.text();
        // An id that is not a folder name of ours is never made a path.
        if (!IsValidRazpId(id) || id == QLatin1String("total"))
            continue;
        const QString file = state.DataFolderFor(id) + QStringLiteral("/Elm%1.xml").arg(state.WorkYear);
        if (!FileExists(file))
            continue;
        xml::Document memberDoc;
        if (!memberDoc.loadFile(file) || memberDoc.root().name() != QLatin1String("positions")) {
            state.msg().error(QStringLiteral("Грешка във файл с данни за инвеститор ") + memberName + QLatin1Char(' ') +
                              QString::number(state.WorkYear) + QStringLiteral("г."));
            continue;
        }
        if (progress.begin)
            progress.begin(QStringLiteral("Обработка данни ") + memberName + QLatin1Char(' ') +
                               QString::number(state.WorkYear) + QStringLiteral("г."),
                           1, int(dirKeys.size()) + 1);
        const ObjectsByKey groups = groupObjects(memberDoc);
        int value = 1;
        for (const QString& key : dirKeys) {
            const auto it = groups.objects.constFind(key);
            if (it != groups.objects.constEnd()) {
                xml::Node target = ObjectSetDir(state.ScratchDoc, key);
                for (const xml::Node& e : *it) {
                    xml::Node copy = target.appendCopy(e);
                    ++number;
                    SetChildText(copy, QStringLiteral("name"),
                                 ConsolidatedName(GetChildText(e, QStringLiteral("name")), memberName, e.attr(kId)));
                    SetAttr(copy, kId, qint64(number));
                }
                moveToEnd(target);
            }
            if (progress.step)
                progress.step(++value);
        }
        if (progress.end)
            progress.end();
    }
    return SaveDocumentFile(state, state.ScratchDoc, state.DataFilePath(state.WorkYear));
}

void TransferToNewYear(AppState& state, int newYear, bool projectBudget)
{
    const QList<xml::Node> objects = state.ElmDoc.select(QStringLiteral("/positions//element"));
    for (xml::Node e : objects) {
        // A year that is not a whole number keeps the object (it can't be
        // shown to have ended).
        const auto y1 = ParseNumber(GetChildText(e, QStringLiteral("year1")));
        const auto y2 = ParseNumber(GetChildText(e, QStringLiteral("year2")));
        if (y2 && *y2 < newYear) {
            RemoveAndPrune(e);
            continue;
        }
        if (projectBudget) {
            bool inFuture = false;
            for (xml::Node p = e.parent(); p; p = p.parent())
                if (p.name() == QLatin1String("future")) {
                    inFuture = true;
                    break;
                }
            if (inFuture && y1 && *y1 <= newYear) {
                SetAttr(e, QStringLiteral("future"), QStringLiteral("0"));
                QString path;
                for (xml::Node p = e.parent(); p && p.name() != QLatin1String("future"); p = p.parent())
                    path.prepend(QLatin1Char('/') + IdStep(QStringLiteral("dir"), p.attr(kId)));
                path.prepend(QStringLiteral("/positions"));
                xml::Node oldParent = e.parent();
                xml::Node target = PositionsSetDir(state, path);
                target.appendChild(e);
                PruneEmptyAncestors(oldParent);
            }
        }
        // Carry the year's amounts into the amounts assimilated before it.
        xml::Node total = e.firstChildElement(QStringLiteral("total"));
        xml::Node totalPos = total.firstChildElement(QStringLiteral("pos"));
        for (const xml::Node& src : e.select(QStringLiteral("group/pos/src"))) {
            clsPos p;
            p.LoadFromXMLNode(src);
            if (totalPos.isNull()) {
                // Without a total the amounts would be lost: create it.
                if (total.isNull())
                    total = e.appendElement(QStringLiteral("total"));
                totalPos = total.appendElement(QStringLiteral("pos"));
            }
            const QString pid = QString::number(p.ID);
            xml::Node target;
            for (const xml::Node& t : totalPos.childElements(QStringLiteral("src")))
                if (t.attr(kId) == pid) {
                    target = t;
                    break;
                }
            if (target.isNull()) {
                target = AppendElement(totalPos, QStringLiteral("src"), QStringLiteral("0"));
                SetAttr(target, kId, pid);
            }
            const std::int64_t old = ToInt32Or(target.attr(QStringLiteral("assimilate")), 0);
            SetAttr(target, QStringLiteral("assimilate"), old + (projectBudget ? p.Suma : p.a4));
        }
        for (xml::Node g : e.childElements(QStringLiteral("group")))
            g.remove();
    }
}

} // namespace core
