#include "data_index.h"

#include "app_state.h"
#include "numbers.h"
#include "records.h"

#include <array>

namespace report_grids {

namespace {

const QString kId = QStringLiteral("id");
const QString kDir = QStringLiteral("dir");
const QString kElement = QStringLiteral("element");

PeriodAmount readCost(const xml::Node& n)
{
    core::clsPos rec;
    rec.LoadFromXMLNode(n);
    return PeriodAmount{rec.ID, QString(), rec.Suma, {rec.a1, rec.a2, rec.a3, rec.a4}};
}

PeriodAmount readSource(const xml::Node& n)
{
    core::clsRaz rec;
    rec.LoadFromXMLNode(n);
    return PeriodAmount{rec.ID, rec.RazType, rec.Suma, {rec.a1, rec.a2, rec.a3, rec.a4}};
}

void readGroup(const xml::Node& group, ObjectRecord& o)
{
    SectionGroup g;
    g.id = group.attr(kId);
    for (xml::Node block = group.firstChildElement(); block; block = block.nextSiblingElement()) {
        const QString bn = block.name();
        const bool isRaz = bn == QLatin1String("raz");
        if (!isRaz && bn != QLatin1String("pos"))
            continue;
        for (xml::Node src = block.firstChildElement(QStringLiteral("src")); src;
             src = src.nextSiblingElement(QStringLiteral("src"))) {
            if (isRaz) {
                g.sources.push_back(readSource(src));
                o.SumaRaz += g.sources.back().plan;
            } else {
                g.costs.push_back(readCost(src));
            }
        }
    }
    o.groups.push_back(std::move(g));
}

void readTotal(const xml::Node& total, ObjectRecord& o)
{
    for (xml::Node pos = total.firstChildElement(QStringLiteral("pos")); pos;
         pos = pos.nextSiblingElement(QStringLiteral("pos")))
        for (xml::Node src = pos.firstChildElement(QStringLiteral("src")); src;
             src = src.nextSiblingElement(QStringLiteral("src"))) {
            core::clsAllPeriod rec;
            rec.LoadFromXMLNode(src);
            o.estimates.push_back(EstimateAmount{rec.ID, rec.Suma, rec.Assimilate});
            o.Suma += rec.Suma;
            o.Assimilate += rec.Assimilate;
        }
}

bool flagOn(const QString& text) { return !(text.isEmpty() || text == QLatin1String("0")); }

// The object record's reading rules for the fields the reports show, in one
// pass over the element's children. (The full record also checks the
// object's policy against the structure, a lookup per object that no report
// needs.)
ObjectRecord readObject(const xml::Node& element, int systemYear)
{
    ObjectRecord o;
    o.node = element;
    o.ID = core::ToInt32Or(element.attr(kId), 0);
    o.Frozen = element.attr(QStringLiteral("stop")) == QLatin1String("1");
    o.Sip = element.attr(QStringLiteral("sip")) == QLatin1String("1");
    o.Future = flagOn(element.attr(QStringLiteral("future"))) ? 1 : 0;
    o.InvestProject = flagOn(element.attr(QStringLiteral("investproject"))) ? 1 : 0;

    QString year1, year2, count, importsuma, realize;
    struct Field {
        const char* name;
        QString* target;
        bool seen = false;
    };
    std::array<Field, 10> fields{{{"name", &o.Name},
                                  {"supplier", &o.Supplier},
                                  {"stage", &o.Stage},
                                  {"region", &o.Region},
                                  {"regionname", &o.RegionName},
                                  {"year1", &year1},
                                  {"year2", &year2},
                                  {"count", &count},
                                  {"importsuma", &importsuma},
                                  {"realize", &realize}}};
    bool totalSeen = false;
    for (xml::Node child = element.firstChildElement(); child; child = child.nextSiblingElement()) {
        const QString n = child.name();
        if (n == QLatin1String("group")) {
            readGroup(child, o);
            continue;
        }
        if (n == QLatin1String("total")) {
            // The first estimate counts, as for the record.
            if (!totalSeen)
                readTotal(child, o);
            totalSeen = true;
            continue;
        }
        for (Field& f : fields)
            if (!f.seen && n == QLatin1String(f.name)) {
                *f.target = child.text();
                f.seen = true;
                break;
            }
    }
    o.Year1 = core::ToInt16Or(year1, static_cast<std::int16_t>(systemYear));
    o.Year2 = core::ToInt16Or(year2, static_cast<std::int16_t>(systemYear));
    o.Count = core::ToInt32Or(count, 1);
    o.ImportSuma = core::ToInt32Or(importsuma, 0);
    o.Realize = core::ToInt16Or(realize, 0);
    if (o.Realize < 0 || o.Realize > 4)
        o.Realize = 0;
    return o;
}

class Walker {
public:
    Walker(DataIndex& index, int systemYear) : index_(index), systemYear_(systemYear) {}

    int add(const xml::Node& dir, const QStringList& chain, int parent, bool isRoot)
    {
        const int me = int(index_.directories.size());
        index_.directories.push_back(DirectoryRecord{dir.attr(kId), chain, parent, {}, 0, false});
        for (xml::Node child = dir.firstChildElement(); child; child = child.nextSiblingElement()) {
            const QString name = child.name();
            // The future objects appear in no report.
            if (isRoot && name == QLatin1String("future"))
                continue;
            ++index_.directories[me].childNodes;
            if (name == kElement) {
                index_.objects.push_back(readObject(child, systemYear_));
                index_.directories[me].children.push_back({false, int(index_.objects.size()) - 1});
                index_.directories[me].holdsObjects = true;
            } else if (name == kDir) {
                const int sub = add(child, chain + QStringList{child.attr(kId)}, me, false);
                index_.directories[me].children.push_back({true, sub});
                if (index_.directories[sub].holdsObjects)
                    index_.directories[me].holdsObjects = true;
            }
        }
        return me;
    }

private:
    DataIndex& index_;
    int systemYear_;
};

bool isFutureBranch(const xml::Node& node)
{
    for (xml::Node n = node; n; n = n.parent()) {
        const xml::Node parent = n.parent();
        if (n.name() == QLatin1String("future") && parent && parent.parent().isNull())
            return true;
    }
    return false;
}

} // namespace

const QString& SectionId(int section)
{
    static const QString ids[] = {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                  QStringLiteral("4")};
    return section >= 1 && section <= 4 ? ids[section] : ids[0];
}

bool ObjectRecord::inSection(int section) const
{
    if (section == 0)
        return true;
    const QString& s = SectionId(section);
    for (const SectionGroup& g : groups)
        if (g.id == s)
            return true;
    return false;
}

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
    for (xml::Node n = start; n && n.parent(); n = n.parent())
        chain.prepend(n.attr(kId));
    Walker(index, state.currentSystemYear()).add(start, chain, -1, start.parent().isNull());
    return index;
}

} // namespace report_grids
