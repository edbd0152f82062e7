#include "whole_file_ops.h"

#include "app_state.h"
#include "data_files.h"
#include "helpers.h"
#include "numbers.h"
#include "records.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QHash>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <deque>
#include <future>
#include <limits>
#include <memory>

namespace core {

namespace {

// One container on the way from the root down to an object: normally a
// `dir`, but a file edited by hand may hold objects under anything.
struct Step {
    xml::Node source;
    QString name;
    QString id;
    bool hasId = false;
};

// The identity of a container chain: name and id of every step. A chain of
// plain directories has the form plainKey(ids).
using ChainKey = QStringList;

void appendStep(ChainKey& key, const QString& name, const QString& id, bool hasId)
{
    key << name << (hasId ? QLatin1Char('=') + id : QStringLiteral("-"));
}

ChainKey plainKey(const QStringList& ids)
{
    ChainKey key;
    for (const QString& id : ids)
        appendStep(key, names::kDir, id, true);
    return key;
}

// The objects of one container chain, in document order.
struct ObjectGroup {
    bool plain = true;  // only `dir` steps with an id
    QStringList ids;    // their ids, for a plain chain
    QList<Step> steps;  // the chain as it stands, for any other
    QList<xml::Node> objects;
};

// Every object of a document grouped by its container chain, leaving out
// the future lists directly under the root (they move whole).
struct ObjectsByKey {
    QList<ChainKey> order; // in the order first seen
    QHash<ChainKey, ObjectGroup> groups;
};

ObjectsByKey groupObjects(const xml::Document& doc)
{
    ObjectsByKey out;
    const xml::Node root = doc.root();
    if (root.isNull())
        return out;
    struct Frame {
        xml::Node node;
        ChainKey key;
        QList<Step> steps;
        QStringList ids;
        bool plain;
    };
    // Walk the chains by hand: one pass, no query per directory. An object's
    // own content (a nested element included) moves with it.
    QList<Frame> stack{{root, {}, {}, {}, true}};
    while (!stack.isEmpty()) {
        const Frame f = stack.takeFirst();
        QList<Frame> children;
        for (xml::Node c = f.node.firstChildElement(); c; c = c.nextSiblingElement()) {
            const QString n = c.name();
            if (n == names::kElement) {
                auto it = out.groups.find(f.key);
                if (it == out.groups.end()) {
                    out.order.append(f.key);
                    it = out.groups.insert(f.key, ObjectGroup{f.plain, f.ids, f.steps, {}});
                }
                it->objects.append(c);
                continue;
            }
            if (f.node == root && n == names::kFuture)
                continue;
            Step step{c, n, c.attr(names::kId), c.hasAttr(names::kId)};
            Frame child{c, f.key, f.steps, f.ids, f.plain && n == names::kDir && step.hasId};
            appendStep(child.key, n, step.id, step.hasId);
            child.steps.append(step);
            child.ids.append(step.id);
            children.append(child);
        }
        // Depth first, in document order.
        stack = children + stack;
    }
    return out;
}

// Creates (or finds) a chain that is not plain directories as it stood in
// the source: each step by its name and id, a new one with the source's
// attributes.
xml::Node ensureSteps(xml::Document& doc, const QList<Step>& steps)
{
    xml::Node node = doc.root();
    for (const Step& s : steps) {
        if (node.isNull())
            return {};
        xml::Node next;
        for (xml::Node c = node.firstChildElement(s.name); c; c = c.nextSiblingElement(s.name))
            if (c.hasAttr(names::kId) == s.hasId && (!s.hasId || c.attr(names::kId) == s.id)) {
                next = c;
                break;
            }
        if (next.isNull()) {
            next = node.appendElement(s.name);
            for (const QString& a : s.source.attrNames())
                next.setAttr(a, s.source.attr(a));
        }
        node = next;
    }
    return node;
}

xml::Node ensureGroup(xml::Document& doc, const ObjectGroup& g)
{
    return g.plain ? ObjectSetDir(doc, g.ids) : ensureSteps(doc, g.steps);
}

void moveToEnd(xml::Node dir)
{
    xml::Node parent = dir.parent();
    if (parent)
        parent.appendChild(dir);
}

// Starts `doc` as an empty data file of the working year.
bool startScratch(AppState& state, xml::Document& doc, const QString& what)
{
    if (doc.loadText(EmptyDataFileText(state)))
        return true;
    state.msg().error(what + QStringLiteral(" не може да започне: празният файл с данни не може да бъде създаден (") +
                      doc.parseError().reason + QStringLiteral("). Файлът с данни не е променен."));
    return false;
}

int objectCount(const xml::Document& doc) { return int(doc.select(QStringLiteral("//element")).size()); }

// One XPath string literal in any of quoteLiteral's forms, from `at`;
// moves `at` past it.
bool readLiteral(const QString& text, int& at, QString& value)
{
    const auto quoted = [&](QString& out) {
        if (at >= text.size() || (text[at] != QLatin1Char('\'') && text[at] != QLatin1Char('"')))
            return false;
        const QChar quote = text[at];
        const int close = text.indexOf(quote, at + 1);
        if (close < 0)
            return false;
        out = text.mid(at + 1, close - at - 1);
        at = close + 1;
        return true;
    };
    static const QString concat = QStringLiteral("concat(");
    if (!text.mid(at, concat.size()).startsWith(concat))
        return quoted(value);
    at += concat.size();
    value.clear();
    while (true) {
        QString part;
        if (!quoted(part))
            return false;
        value += part;
        if (at < text.size() && text[at] == QLatin1Char(',')) {
            ++at;
            continue;
        }
        if (at < text.size() && text[at] == QLatin1Char(')')) {
            ++at;
            return true;
        }
        return false;
    }
}

} // namespace

std::optional<QStringList> TreeKeyIds(const QString& key)
{
    static const QString root = QStringLiteral("/positions");
    static const QString open = QStringLiteral("/dir[@id=");
    if (!key.startsWith(root))
        return std::nullopt;
    QStringList ids;
    int at = int(root.size());
    while (at < key.size()) {
        if (key.mid(at, open.size()) != open)
            return std::nullopt;
        at += int(open.size());
        QString id;
        if (!readLiteral(key, at, id) || at >= key.size() || key[at] != QLatin1Char(']'))
            return std::nullopt;
        ++at;
        ids.append(id);
    }
    return ids;
}

namespace {
// The `dir` chain of the ids below `node`, each missing step appended as its
// parent's last child.
xml::Node dirChain(xml::Node node, const QStringList& ids)
{
    for (const QString& id : ids) {
        xml::Node next;
        for (xml::Node c = node.firstChildElement(names::kDir); c; c = c.nextSiblingElement(names::kDir))
            if (c.attr(names::kId) == id) {
                next = c;
                break;
            }
        if (next.isNull()) {
            next = node.appendElement(names::kDir);
            next.setAttr(names::kId, id);
        }
        node = next;
    }
    return node;
}
} // namespace

xml::Node ObjectSetDir(xml::Document& doc, const QStringList& ids)
{
    const xml::Node root = doc.root();
    return root.isNull() ? xml::Node() : dirChain(root, ids);
}

xml::Node ObjectSetDir(xml::Document& doc, const QString& sDir)
{
    const auto ids = TreeKeyIds(sDir);
    return ids ? ObjectSetDir(doc, *ids) : xml::Node();
}

xml::Node PositionsSetDir(AppState& state, const QStringList& ids, bool future)
{
    xml::Node root = state.ElmDoc.root();
    if (root.isNull())
        return {};
    xml::Node futureObjects = root.firstChildElement(names::kFuture);
    if (futureObjects.isNull())
        futureObjects = root.appendElement(names::kFuture);
    return dirChain(future ? futureObjects : root, ids);
}

xml::Node PositionsSetDir(AppState& state, const QString& path)
{
    const auto ids = TreeKeyIds(path);
    return ids ? PositionsSetDir(state, *ids) : xml::Node();
}

QList<QStringList> ClassificationKeys(const xml::Document& strDoc)
{
    QList<QStringList> keys{QStringList()};
    const xml::Node dirs = strDoc.selectSingle(QStringLiteral("/nomenclatures/directories"));
    std::function<void(const xml::Node&, const QStringList&)> walk = [&](const xml::Node& parent,
                                                                         const QStringList& ids) {
        for (const xml::Node& d : parent.childElements(names::kDir)) {
            const QStringList k = ids + QStringList{d.attr(names::kId)};
            keys.append(k);
            walk(d, k);
        }
    };
    walk(dirs, QStringList());
    return keys;
}

bool SortDataFile(AppState& state)
{
    if (!startScratch(state, state.ScratchDoc, QStringLiteral("Сортирането")))
        return false;
    ObjectsByKey groups = groupObjects(state.ElmDoc);
    // Each chain is placed once: taken out of the table as it is placed, so
    // a directory the structure lists twice does not copy its objects twice.
    const auto place = [&](const ChainKey& key) {
        const auto it = groups.groups.find(key);
        if (it == groups.groups.end())
            return;
        const ObjectGroup g = *it;
        groups.groups.erase(it);
        xml::Node target = ensureGroup(state.ScratchDoc, g);
        for (const xml::Node& e : g.objects)
            target.appendCopy(e);
        moveToEnd(target);
    };
    for (const QStringList& ids : ClassificationKeys(state.StrDoc))
        place(plainKey(ids));
    // Chains the classification doesn't know: kept, behind the others.
    for (const ChainKey& key : groups.order)
        place(key);
    for (const xml::Node& future : state.ElmDoc.root().childElements(names::kFuture))
        state.ScratchDoc.root().appendCopy(future);
    // Keep the root's own attributes (version, muni, razpname, razpid).
    xml::Node newRoot = state.ScratchDoc.root();
    const xml::Node oldRoot = state.ElmDoc.root();
    for (const QString& a : oldRoot.attrNames())
        newRoot.setAttr(a, oldRoot.attr(a));
    // The last guard: a sorted file that lost or doubled an object is not saved.
    const int before = objectCount(state.ElmDoc);
    const int after = objectCount(state.ScratchDoc);
    if (before != after) {
        state.msg().error(QStringLiteral("Сортирането е прекратено: подреденият файл би съдържал ") +
                          QString::number(after) + QStringLiteral(" обекта вместо ") + QString::number(before) +
                          QStringLiteral(". Файлът с данни не е променен."));
        return false;
    }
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

namespace {

// A member's data file as a worker thread read it.
struct MemberFile {
    bool exists = false;
    std::unique_ptr<xml::Document> doc; // null when it did not load as a data file
};

// Reads the members' data files ahead, a few at a time on worker threads,
// in the order they are asked for: the files are independent, and while
// one is merged the next ones are parsed. No more are held parsed ahead
// than there are workers. Messages and the merge stay with the caller.
class MemberReader {
public:
    // One path per member, "" for a member that is not read.
    // Four at most: more gained little, as the parses' page faults and
    // allocations slow each other; each file parsed ahead costs memory, and
    // the C library keeps part of what each worker's allocations took (tens
    // of MB at 20,000 objects with four, over 200 MB with six) for the
    // threads after it.
    explicit MemberReader(QStringList files)
        : files_(std::move(files)), ahead_(std::clamp(QThread::idealThreadCount() - 1, 1, 4))
    {
        while (int(pending_.size()) < ahead_ && next_ < files_.size())
            startNext();
    }
    // The next member's file, in the order of the paths, each once.
    MemberFile take()
    {
        MemberFile out = pending_.front().get();
        pending_.pop_front();
        if (next_ < files_.size())
            startNext();
        return out;
    }

private:
    void startNext()
    {
        const QString file = files_[next_++];
        if (file.isEmpty()) {
            std::promise<MemberFile> none;
            none.set_value({});
            pending_.push_back(none.get_future());
            return;
        }
        // Made here: the parser's global set-up has run on this thread.
        auto doc = std::make_unique<xml::Document>();
        pending_.push_back(std::async(std::launch::async, [file, doc = std::move(doc)]() mutable {
            MemberFile m;
            m.exists = FileExists(file);
            if (m.exists && doc->loadFile(file) && doc->root().name() == names::kPositions)
                m.doc = std::move(doc);
            return m;
        }));
    }

    QStringList files_;
    int ahead_;
    qsizetype next_ = 0;
    // A future of std::async waits for its worker when it is destroyed, so
    // no worker outlives the reader.
    std::deque<std::future<MemberFile>> pending_;
};

} // namespace

bool RegenerateConsolidated(AppState& state, const Progress& progress)
{
    // The merge is built in a document of its own, so that its tree can be
    // freed on another thread while its bytes are checked and written.
    // What ScratchDoc held is not needed past here.
    state.ScratchDoc.clear();
    auto merged = std::make_unique<xml::Document>();
    if (!startScratch(state, *merged, QStringLiteral("Генерирането на обединителния файл")))
        return false;
    const QList<xml::Node> structureDirs = state.StrDoc.select(QStringLiteral("/nomenclatures/directories//dir"));
    QList<QStringList> dirChains;
    dirChains.reserve(structureDirs.size());
    for (const xml::Node& d : structureDirs) {
        QStringList ids;
        for (xml::Node n = d; n && n.name() == names::kDir; n = n.parent())
            ids.prepend(n.attr(names::kId));
        dirChains.append(ids);
    }

    const QList<xml::Node> members = state.ConfigDoc.select(QStringLiteral("/configuration/razpname[@temp!='1']"));
    // An id that is not a folder name of ours is never made a path.
    const auto validId = [](const QString& id) { return IsValidRazpId(id) && id != QLatin1String("total"); };
    QStringList files;
    for (const xml::Node& member : members) {
        const QString id = member.attr(names::kId);
        files << (validId(id) ? state.DataFolderFor(id) + QStringLiteral("/Elm%1.xml").arg(state.WorkYear) : QString());
    }
    MemberReader reader(files);

    int number = 0;
    for (const xml::Node& member : members) {
        const QString id = member.attr(names::kId);
        const QString memberName = member.text();
        MemberFile read = reader.take();
        // The user learns that a member with a refused id is missing from the result.
        if (!validId(id)) {
            state.msg().error(QStringLiteral("Инвеститор ") + memberName + QStringLiteral(" е с недопустим идентификатор \"") +
                              id + QStringLiteral("\"; данните му за ") + QString::number(state.WorkYear) +
                              QStringLiteral("г. не са включени в обединителния файл."));
            continue;
        }
        if (!read.exists)
            continue;
        if (!read.doc) {
            state.msg().error(QStringLiteral("Грешка във файл с данни за инвеститор ") + memberName + QLatin1Char(' ') +
                              QString::number(state.WorkYear) + QStringLiteral("г."));
            continue;
        }
        xml::Document& memberDoc = *read.doc;
        if (progress.begin)
            progress.begin(QStringLiteral("Обработка данни ") + memberName + QLatin1Char(' ') +
                               QString::number(state.WorkYear) + QStringLiteral("г."),
                           1, int(dirChains.size()) + 1);
        ObjectsByKey groups = groupObjects(memberDoc);
        int value = 1;
        for (const QStringList& ids : dirChains) {
            // Taken out once merged: a directory the structure lists twice
            // does not bring its objects twice.
            const auto it = groups.groups.find(plainKey(ids));
            if (it != groups.groups.end()) {
                const ObjectGroup g = *it;
                groups.groups.erase(it);
                xml::Node target = ObjectSetDir(*merged, ids);
                for (const xml::Node& e : g.objects) {
                    // Moved, not copied: it leaves the member's document.
                    const QString name = ConsolidatedName(GetChildText(e, names::kName), memberName, e.attr(names::kId));
                    xml::Node moved = target.adoptChild(e);
                    if (moved.isNull())
                        moved = target.appendCopy(e);
                    ++number;
                    SetChildText(moved, names::kName, name);
                    SetAttr(moved, names::kId, qint64(number));
                }
                moveToEnd(target);
            }
            if (progress.step)
                progress.step(++value);
        }
        if (progress.end)
            progress.end();
    }
    const QByteArray bytes = merged->toBytes();
    // Whoever shows the result loads the file, so the tree is not kept
    // beside it: freed while the bytes are checked and written, and gone
    // before this returns.
    std::future<void> freed = std::async(std::launch::async, [doc = std::move(merged)]() mutable { doc.reset(); });
    const bool written = SaveDocumentBytes(state, bytes, state.DataFilePath(state.WorkYear));
    freed.wait();
    return written;
}

bool TransferToNewYear(AppState& state, int newYear, bool projectBudget)
{
    const QList<xml::Node> objects = state.ElmDoc.select(QStringLiteral("/positions//element"));
    for (xml::Node e : objects) {
        // A year that is not a whole number keeps the object (it can't be
        // shown to have ended).
        const auto y1 = ParseNumber(GetChildText(e, names::kYear1));
        const auto y2 = ParseNumber(GetChildText(e, names::kYear2));
        if (y2 && *y2 < newYear) {
            RemoveAndPrune(e);
            continue;
        }
        if (projectBudget) {
            bool inFuture = false;
            for (xml::Node p = e.parent(); p; p = p.parent())
                if (p.name() == names::kFuture) {
                    inFuture = true;
                    break;
                }
            if (inFuture && y1 && *y1 <= newYear) {
                SetAttr(e, names::kFuture, QStringLiteral("0"));
                // The same chain of ids, as a list: no id is pasted into a path.
                QStringList ids;
                for (xml::Node p = e.parent(); p && p.name() != names::kFuture; p = p.parent())
                    ids.prepend(p.attr(names::kId));
                xml::Node oldParent = e.parent();
                xml::Node target = PositionsSetDir(state, ids);
                target.appendChild(e);
                PruneEmptyAncestors(oldParent);
            }
        }
        // Carry the year's amounts into the amounts assimilated before it.
        xml::Node total = e.firstChildElement(names::kTotal);
        xml::Node totalPos = total.firstChildElement(names::kPos);
        for (const xml::Node& src : e.select(QStringLiteral("group/pos/src"))) {
            clsPos p;
            p.LoadFromXMLNode(src);
            if (totalPos.isNull()) {
                // Without a total the amounts would be lost: create it.
                if (total.isNull())
                    total = e.appendElement(names::kTotal);
                totalPos = total.appendElement(names::kPos);
            }
            const QString pid = QString::number(p.ID);
            xml::Node target;
            for (const xml::Node& t : totalPos.childElements(names::kSrc))
                if (t.attr(names::kId) == pid) {
                    target = t;
                    break;
                }
            if (target.isNull()) {
                target = AppendElement(totalPos, names::kSrc, QStringLiteral("0"));
                SetAttr(target, names::kId, pid);
            }
            // Read in 64 bits: an amount already beyond 32 bits is seen as
            // it is, not as 0, and the sum is checked before it is written.
            const std::int64_t old = ParseNumber(target.attr(names::kAssimilate)).value_or(0);
            const std::int64_t sum = old + (projectBudget ? p.Suma : p.a4);
            if (ExceedsInt32(sum)) {
                state.msg().error(QStringLiteral("Прехвърлянето на данните е прекратено: усвоеното по обект [") +
                                  e.attr(names::kId) + QStringLiteral("] за вид разход ") + pid + QStringLiteral(" би станало ") +
                                  NumberText(sum) + QStringLiteral(" и надхвърля допустимата стойност ") +
                                  NumberText(std::numeric_limits<std::int32_t>::max()) +
                                  QStringLiteral(". Файлът за новата година не е записан."));
                return false;
            }
            SetAttr(target, names::kAssimilate, sum);
        }
        for (xml::Node g : e.childElements(names::kGroup))
            g.remove();
    }
    return true;
}

} // namespace core
