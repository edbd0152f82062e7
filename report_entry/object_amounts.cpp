/*
 * Translates between the XML document and the plain rows the entry window shows. Reading goes from
 * a section's src nodes through the record classes into box rows or source lines. Storing finds
 * the same node again, loads its four quarters, changes them from the given quarter on and writes
 * them back. Row numbers are 1-based and are the only link between a widget row and its node, so
 * reading and storing must select and order the nodes alike.
 */
#include "object_amounts.h"

#include "app_state.h"
#include "cost_type_columns.h"
#include "records.h"
#include "structure.h"
#include "xml_names.h"
#include "xml_tools.h"

namespace names = core::names;

namespace report_entry {

namespace {

QString groupStep(int group) { return core::IdStep(names::kGroup, QString::number(group)); }

// positions/future holds the objects planned for a later year.
bool isFutureObject(const xml::Node& element)
{
    // Starts at the parent and climbs. Only a "future" node directly under the topmost node
    // counts, so a node of that name deeper in the tree does not hide its objects.
    for (xml::Node a = element.parent(); a; a = a.parent()) {
        const xml::Node up = a.parent();
        if (a.name() == names::kFuture && up && up.parent().isNull())
            return true;
    }
    return false;
}

Quarters quartersOf(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4) { return {a1, a2, a3, a4}; }

void writeQuarters(xml::Node node, const Quarters& q)
{
    for (int i = 0; i < 4; ++i)
        core::SetAttr(node, *names::kQuarters[i], qint64(q[i]));
}

} // namespace

QString EntryBasePath(const QString& CurPath)
{
    return CurPath.isEmpty() ? QStringLiteral("/positions") : CurPath;
}

QList<ListedObject> LoadGroup(const core::AppState& state, int group)
{
    const QString base = EntryBasePath(state.CurPath);
    QList<xml::Node> groups = state.ElmDoc.select(base + QStringLiteral("/element/") + groupStep(group));
    if (groups.isEmpty())
        groups = state.ElmDoc.select(base + QStringLiteral("//element/") + groupStep(group));

    QList<ListedObject> listed;
    core::clsElement record(state);
    for (const xml::Node& g : groups) {
        // The query selects group nodes, so the object itself is one step up.
        const xml::Node element = g.parent();
        if (isFutureObject(element))
            continue;
        record.LoadFromXMLNode(element);
        if (record.StopObject == QLatin1String("1"))
            continue;
        const QString id = QString::number(record.ID);
        listed.append({id, QLatin1Char('[') + id + QStringLiteral("] ") + record.Name});
    }
    return listed;
}

QString ObjectIdFromLine(const QString& line)
{
    if (!line.startsWith(QLatin1Char('[')))
        return {};
    const int close = line.indexOf(QLatin1Char(']'));
    // In "[12] Road" the bracket is at index 3, so mid(1, 2) gives "12". The first "]" ends the
    // id, and brackets in the name do no harm.
    return close < 0 ? QString() : line.mid(1, close - 1);
}

QString UnknownCostType::message() const
{
    return QStringLiteral("Разпределение на разход ") + id +
           QStringLiteral(" за текущата година не е намерен в номенклатурата. Това разпределение от ") + plan +
           QStringLiteral(" лв отпада от данните за обекта");
}

SectionCosts ReadSectionCosts(const QList<xml::Node>& PosSrcList, const xml::Node& element, int group)
{
    SectionCosts costs;
    if (element.isNull())
        return costs;
    core::clsPos pos;
    for (const xml::Node& src : element.select(groupStep(group) + QStringLiteral("/pos/src"))) {
        pos.LoadFromXMLNode(src);
        // The position is 1-based and follows PosSrcList, not the order of nodes in the section:
        // position 3 fills rows[2]. If two src nodes share an id, the later one replaces the
        // earlier.
        const int k = CostTypePosition(PosSrcList, QString::number(pos.ID));
        if (k < 1 || k > kCostRows) {
            // Takes the id and the plan as written in the node, not as parsed into the record, so
            // the message quotes the document's own text.
            costs.unknown.append({src.attr(names::kId), src.text().trimmed()});
            continue;
        }
        CostTypeRow& row = costs.rows[k - 1];
        row.present = true;
        row.plan = pos.Suma;
        row.quarters = quartersOf(pos.a1, pos.a2, pos.a3, pos.a4);
    }
    return costs;
}

QList<SourceLine> ReadSectionSources(const core::AppState& state, const xml::Node& element, int group)
{
    QList<SourceLine> lines;
    if (element.isNull())
        return lines;
    core::clsRaz raz;
    // Every src node yields a line and none is skipped. StoreSourceAmount counts the result of
    // this same query, so dropping a line here would make it write to the wrong source.
    for (const xml::Node& src : element.select(groupStep(group) + QStringLiteral("/raz/src"))) {
        raz.LoadFromXMLNode(src);
        const core::SourceInfo info = core::GetSourceInfo(state, QString::number(raz.ID), raz.RazType);
        lines.append({info.srcName + QStringLiteral(" / ") + info.typeName, raz.Suma,
                      quartersOf(raz.a1, raz.a2, raz.a3, raz.a4)});
    }
    return lines;
}

bool StoreCostTypeAmount(const QList<xml::Node>& PosSrcList, const xml::Node& element, int group, int row,
                         int quarter, std::int32_t value)
{
    // The row is turned back into an id through the same list that gave the row on reading, and
    // the node is then found by that id.
    const QString id = CostTypeIdAt(PosSrcList, row);
    if (element.isNull() || id.isEmpty() || quarter < 1 || quarter > 4 || row > kCostRows)
        return false;
    const xml::Node src =
        element.selectSingle(groupStep(group) + QStringLiteral("/pos/") + core::IdStep(names::kSrc, id));
    // A cost type without a node is refused, not added to the section.
    if (src.isNull())
        return false;
    core::clsPos pos;
    pos.LoadFromXMLNode(src);
    Quarters q = quartersOf(pos.a1, pos.a2, pos.a3, pos.a4);
    // With quarters 10, 20, 20, 20, storing 35 for quarter 3 gives 10, 20, 35, 35. All four are
    // written back, the earlier ones unchanged.
    CarryForward(q, quarter, value);
    writeQuarters(src, q);
    return true;
}

bool StoreSourceAmount(const xml::Node& element, int group, int sourceRow, int quarter, std::int32_t value)
{
    if (element.isNull() || sourceRow < 1 || quarter < 1 || quarter > 4)
        return false;
    const QList<xml::Node> sources = element.select(groupStep(group) + QStringLiteral("/raz/src"));
    // The row is checked against the nodes present now, since the index below has no check of its
    // own.
    if (sourceRow > sources.size())
        return false;
    const xml::Node src = sources[sourceRow - 1];
    core::clsRaz raz;
    raz.LoadFromXMLNode(src);
    Quarters q = quartersOf(raz.a1, raz.a2, raz.a3, raz.a4);
    CarryForward(q, quarter, value);
    writeQuarters(src, q);
    return true;
}

} // namespace report_entry
