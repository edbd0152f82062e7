/*
 * Flattens the data tree, or a branch of it, into two vectors, one of directories and one of
 * objects, which refer to each other by position. A depth-first walk adds a directory before its
 * contents and loads objects through one reused record; while that record loads, it hands its
 * amounts to a collector that sorts them into section groups. Report code then looks up a
 * directory by its chain of ids and filters objects by section, without reading the XML again.
 */
#include "data_index.h"

#include "app_state.h"
#include "numbers.h"
#include "records.h"
#include "xml_names.h"

#include <utility>

namespace names = core::names;

namespace report_grids {

namespace {

// Takes the amounts one by one as the object record reads them.
class AmountIndex final : public core::ElementAmounts {
public:
    AmountIndex(ObjectRecord& o, const QString& externalId)
        : o_(o), externalId_(externalId), externalNumber_(core::ToInt32Or(externalId, 0))
    {
    }

    void estimate(const xml::Node&, const core::clsAllPeriod& a) override
    {
        o_.estimates.push_back(EstimateAmount{a.ID, a.Suma, a.Assimilate});
    }

    void group(const xml::Node& group) override { o_.groups.push_back(SectionGroup{group.attr(names::kId), {}, {}}); }

    void cost(const xml::Node&, const core::clsPos& a) override
    {
        // Costs and sources join the group opened last, so group() must have been called first:
        // back() on an empty vector is undefined.
        o_.groups.back().costs.push_back(PeriodAmount{a.ID, QString(), a.Suma, {a.a1, a.a2, a.a3, a.a4}, false});
    }

    void source(const xml::Node& src, const core::clsRaz& a) override
    {
        // The external source is the one whose id text is the structure's
        // exactly ("03" is not "3"); equal texts are equal numbers, so only
        // those ask for the text. An empty external id names none.
        const bool external = !externalId_.isEmpty() && a.ID == externalNumber_ && src.attr(names::kId) == externalId_;
        o_.groups.back().sources.push_back(
            PeriodAmount{a.ID, a.RazType, a.Suma, {a.a1, a.a2, a.a3, a.a4}, external});
    }

private:
    ObjectRecord& o_;
    const QString& externalId_;
    const std::int32_t externalNumber_;
};

// The fields of an object that the reports show, into a fresh record, as
// the object record reads them (without its policy check against the
// structure, which no report needs).
void readObject(core::clsElement& record, const xml::Node& element, const QString& externalId, ObjectRecord& o)
{
    // The collector fills o during the load, so o must stay at its address until the load returns.
    // The texts are then moved out of the record, which is not to be read again before its next
    // load.
    AmountIndex amounts(o, externalId);
    record.LoadFromXMLNode(element, core::ElementReading{false, &amounts});
    o.node = element;
    o.ID = record.ID;
    o.Frozen = record.StopObject == QLatin1String("1");
    o.Sip = record.SIP == QLatin1String("1");
    o.Future = record.Future;
    o.InvestProject = record.InvestProject;
    o.Name = std::move(record.Name);
    o.Count = record.Count;
    o.Year1 = record.Year1;
    o.Year2 = record.Year2;
    o.Supplier = std::move(record.Supplier);
    o.ImportSuma = record.ImportSuma;
    o.Realize = record.Realize;
    o.Stage = std::move(record.Stage);
    o.Region = std::move(record.Region);
    o.RegionName = std::move(record.RegionName);
    o.Suma = record.Suma;
    o.Assimilate = record.Assimilate;
    o.SumaRaz = record.SumaRaz;
}

class Walker {
public:
    Walker(DataIndex& index, const core::AppState& state) : index_(index), record_(state), externalId_(state.ExternalSrcID)
    {
    }

    // Returns the position of the new directory. The records are reached by index throughout,
    // because the recursion grows the vector and a reference held across it could dangle.
    int add(const xml::Node& dir, const QStringList& chain, int parent, bool isRoot)
    {
        const int me = int(index_.directories.size());
        index_.directories.push_back(DirectoryRecord{dir.attr(names::kId), chain, parent, {}, 0, false});
        for (xml::Node child = dir.firstChildElement(); child; child = child.nextSiblingElement()) {
            // The future objects appear in no report.
            if (isRoot && child.hasName(names::kFuture))
                continue;
            // Counts child elements of other names too, so childNodes can exceed the size of
            // children.
            ++index_.directories[me].childNodes;
            if (child.hasName(names::kElement)) {
                // Read in its place: a record is large to move.
                readObject(record_, child, externalId_, index_.objects.emplace_back());
                index_.directories[me].children.push_back({false, int(index_.objects.size()) - 1});
                index_.directories[me].holdsObjects = true;
            } else if (child.hasName(names::kDir)) {
                const int sub = add(child, chain + QStringList{child.attr(names::kId)}, me, false);
                index_.directories[me].children.push_back({true, sub});
                // The subdirectory is complete by now, so an object at any depth marks each
                // directory above it, up to the start of the walk.
                if (index_.directories[sub].holdsObjects)
                    index_.directories[me].holdsObjects = true;
            }
        }
        return me;
    }

private:
    DataIndex& index_;
    core::clsElement record_; // one for the walk: each load starts afresh
    const QString& externalId_;
};

// Climbs from the node to the root and looks for a future element directly below the root; one
// deeper down does not count, which matches what the walk leaves out.
bool isFutureBranch(const xml::Node& node)
{
    for (xml::Node n = node; n; n = n.parent()) {
        const xml::Node parent = n.parent();
        if (n.name() == names::kFuture && parent && parent.parent().isNull())
            return true;
    }
    return false;
}

} // namespace

const QString& SectionId(int section)
{
    static const QString ids[] = {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                  QStringLiteral("4")};
    // Other numbers give the empty text; the reference stays valid because the array is static.
    return section >= 1 && section <= 4 ? ids[section] : ids[0];
}

bool ObjectRecord::inSection(int section) const
{
    // Section 0 stands for no filter: even an object without groups passes.
    if (section == 0)
        return true;
    const QString& s = SectionId(section);
    for (const SectionGroup& g : groups)
        if (g.id == s)
            return true;
    return false;
}

// Descends from the start of the index, one id per level, so an empty chain gives 0, the start
// itself. With {"1", "12"} it looks for "1" among the start's children and then "12" below that;
// of equal ids the first wins.
int DataIndex::find(const QStringList& chain) const
{
    if (directories.empty())
        return -1;
    int at = 0;
    for (const QString& id : chain) {
        int next = -1;
        for (const DirectoryRecord::Child& c : directories[at].children)
            if (c.isDirectory && directories[c.index].id == id) {
                next = c.index;
                break;
            }
        if (next < 0)
            return -1;
        at = next;
    }
    return at;
}

xml::Node SelectReportNode(const core::AppState& state, const QString& path)
{
    if (path.isEmpty() || state.ElmDoc.isEmpty())
        return {};
    const xml::Node node = state.ElmDoc.selectSingle(path);
    // A path into the future branch gives a null node, just as one that finds nothing.
    if (node.isNull() || !node.isElement() || isFutureBranch(node))
        return {};
    return node;
}

DataIndex IndexDataTree(const core::AppState& state, const xml::Node& start)
{
    DataIndex index;
    if (start.isNull())
        return index;
    QStringList chain;
    // The root has no parent and adds no id: starting at directory 12 below 1 gives {"1", "12"}.
    // Stored chains thus count from the root, while find() counts from the start.
    for (xml::Node n = start; n && n.parent(); n = n.parent())
        chain.prepend(n.attr(names::kId));
    Walker(index, state).add(start, chain, -1, start.parent().isNull());
    return index;
}

} // namespace report_grids
