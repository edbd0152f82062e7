#pragma once

// One walk over a directory of the data document: its directories and
// objects with the amounts every fill needs, read once. The fills then sum
// and write from this index, never querying the document again, and never
// changing it: the future objects under `positions/future` are simply not
// walked.

#include "xml_document.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace core {
struct AppState;
}

namespace report_grids {

// An amount with its cumulative quarter figures: a `pos/src` (cost type) or
// `raz/src` (source of financing) node of a section.
struct PeriodAmount {
    // The record's id (a text that is no number reads as 0).
    std::int32_t id = 0;
    QString type; // sources only
    std::int32_t plan = 0;
    std::int32_t quarter[4] = {0, 0, 0, 0};
    // Sources only: whether it is the structure's external source.
    bool external = false;

    // The annual plan in plan mode (0), the cumulative amount of quarters 1..4.
    std::int32_t forPeriod(int workPart) const { return workPart == 0 ? plan : reached(workPart); }
    // What AssimaleteToPeriod gives: the quarter's amount, 0 in plan mode.
    std::int32_t reached(int workPart) const { return workPart >= 1 && workPart <= 4 ? quarter[workPart - 1] : 0; }
    // An amount beyond its plan turns the row red.
    bool overPlan(int workPart) const { return plan < reached(workPart); }
};

// A `total/pos/src` node: the estimate of a cost type.
struct EstimateAmount {
    std::int32_t id = 0;
    std::int32_t estimate = 0;
    std::int32_t before = 0; // assimilated before the working year
};

// A `group` of an object: its section ("1".."4") and amounts.
struct SectionGroup {
    QString id;
    std::vector<PeriodAmount> costs;
    std::vector<PeriodAmount> sources;
};

// The fields of an object that the reports show, read by the object record
// (clsElement) in the same pass as its amounts.
struct ObjectRecord {
    xml::Node node;
    std::int32_t ID = 0;
    bool Frozen = false; // StopObject "1"
    bool Sip = false;    // SIP "1": proposed for the SIP list
    std::uint8_t Future = 0;
    std::int16_t InvestProject = 0;
    QString Name;
    std::int32_t Count = 1;
    std::int16_t Year1 = 0;
    std::int16_t Year2 = 0;
    QString Supplier;
    std::int32_t ImportSuma = 0;
    std::int16_t Realize = 0;
    QString Stage;
    QString Region;
    QString RegionName;
    std::int64_t Suma = 0;       // estimate over every cost type
    std::int64_t Assimilate = 0; // assimilated before the year
    std::int64_t SumaRaz = 0;    // annual task by sources, every section
    std::vector<EstimateAmount> estimates;
    std::vector<SectionGroup> groups;

    // Whether the object has a group of the section (every object for 0).
    bool inSection(int section) const;
    // Calls f(amount) for the sources (or cost types) of the section's
    // groups (of every group for 0), in document order.
    template <class F> void forEachSource(int section, F&& f) const;
    template <class F> void forEachCost(int section, F&& f) const;
};

struct DirectoryRecord {
    struct Child {
        bool isDirectory = false;
        int index = 0; // into DataIndex::directories or ::objects
    };
    QString id;
    // Ids of the directory and its ancestors from the top (none for the root).
    QStringList chain;
    int parent = -1; // parents stand before their subdirectories
    std::vector<Child> children;
    // Child elements of any kind (the future objects not counted).
    int childNodes = 0;
    // Whether an object lies anywhere below.
    bool holdsObjects = false;
};

struct DataIndex {
    // directories[0] is the directory the walk started from.
    std::vector<DirectoryRecord> directories;
    std::vector<ObjectRecord> objects;

    bool empty() const { return directories.empty(); }
    // The directory a chain of ids names, from the start; -1 when none.
    int find(const QStringList& chain) const;
};

// Totals of every directory over its whole subtree: `own(object)` gives an
// object's share, T adds up with +=. One pass, children before parents.
template <class T, class Own> std::vector<T> SumByDirectory(const DataIndex& index, const T& zero, Own&& own)
{
    std::vector<T> totals(index.directories.size(), zero);
    for (std::size_t d = 0; d < index.directories.size(); ++d)
        for (const DirectoryRecord::Child& c : index.directories[d].children)
            if (!c.isDirectory)
                own(index.objects[c.index], totals[d]);
    for (std::size_t d = index.directories.size(); d-- > 1;)
        totals[index.directories[d].parent] += totals[d];
    return totals;
}

// The node of the data document at a tree key's path; null when the path
// selects nothing or lies among the future objects.
xml::Node SelectReportNode(const core::AppState& state, const QString& path);

// Walks the directory `start` (a node SelectReportNode gave) once.
DataIndex IndexDataTree(const core::AppState& state, const xml::Node& start);

// Section text "1".."4" as the group ids hold it.
const QString& SectionId(int section);

template <class F> void ObjectRecord::forEachSource(int section, F&& f) const
{
    const QString& s = SectionId(section);
    for (const SectionGroup& g : groups)
        if (section == 0 || g.id == s)
            for (const PeriodAmount& a : g.sources)
                f(a);
}

template <class F> void ObjectRecord::forEachCost(int section, F&& f) const
{
    const QString& s = SectionId(section);
    for (const SectionGroup& g : groups)
        if (section == 0 || g.id == s)
            for (const PeriodAmount& a : g.costs)
                f(a);
}

} // namespace report_grids
