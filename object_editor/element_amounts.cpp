#include "element_amounts.h"

#include "numbers.h"
#include "xml_tools.h"

namespace object_editor {

namespace {
const QString kId = QStringLiteral("id");
const QString kSrc = QStringLiteral("src");
const QString kPos = QStringLiteral("pos");
const QString kRaz = QStringLiteral("raz");
const QString kGroup = QStringLiteral("group");
const QString kTotal = QStringLiteral("total");
const char* const kQuarters[] = {"a1", "a2", "a3", "a4"};

xml::Node FirstOrAppend(xml::Node parent, const QString& name)
{
    xml::Node n = parent.firstChildElement(name);
    return n ? n : core::AppendElement(parent, name, QString());
}

xml::Node AppendWithId(xml::Node parent, const QString& name, const QString& id)
{
    xml::Node n = core::AppendElement(parent, name, QString());
    core::SetAttr(n, kId, id);
    return n;
}

bool HasQuarterAmounts(const xml::Node& src)
{
    for (const char* q : kQuarters)
        if (core::ToInt32Or(src.attr(QString::fromLatin1(q)), 0) != 0)
            return true;
    return false;
}

QList<xml::Node> SplitEntries(const xml::Node& element)
{
    QList<xml::Node> out;
    for (const xml::Node& g : element.childElements(kGroup))
        for (const xml::Node& p : g.childElements(kPos))
            out += p.childElements(kSrc);
    return out;
}
} // namespace

xml::Node ChildWithId(const xml::Node& parent, const QString& name, const QString& id)
{
    for (xml::Node c = parent.firstChildElement(name); c; c = c.nextSiblingElement(name))
        if (c.attr(kId) == id)
            return c;
    return {};
}

QList<xml::Node> TotalEntries(const xml::Node& element)
{
    QList<xml::Node> out;
    for (const xml::Node& t : element.childElements(kTotal))
        for (const xml::Node& p : t.childElements(kPos))
            out += p.childElements(kSrc);
    return out;
}

xml::Node SectionGroup(const xml::Node& element, int section)
{
    return ChildWithId(element, kGroup, QString::number(section));
}

bool HasSection(const xml::Node& element, int section) { return !SectionGroup(element, section).isNull(); }

void SetEstimate(xml::Node element, int costType, const QString& text)
{
    const QString id = QString::number(costType);
    for (const xml::Node& s : TotalEntries(element))
        if (s.attr(kId) == id) {
            xml::Node(s).setText(text);
            return;
        }
    xml::Node pos = FirstOrAppend(FirstOrAppend(element, kTotal), kPos);
    AppendWithId(pos, kSrc, id).setText(text);
}

void SetAssimilated(xml::Node element, int costType, const QString& text, const QString& estimateText)
{
    const QString id = QString::number(costType);
    for (const xml::Node& s : TotalEntries(element))
        if (s.attr(kId) == id) {
            core::SetAttr(s, QStringLiteral("assimilate"), text);
            return;
        }
    xml::Node pos = FirstOrAppend(FirstOrAppend(element, kTotal), kPos);
    xml::Node s = AppendWithId(pos, kSrc, id);
    s.setText(estimateText);
    core::SetAttr(s, QStringLiteral("assimilate"), text);
}

void ClearAssimilated(xml::Node element)
{
    for (const xml::Node& s : TotalEntries(element))
        core::SetAttr(s, QStringLiteral("assimilate"), QStringLiteral("0"));
}

void RemoveCostType(xml::Node element, int costType)
{
    const QString id = QString::number(costType);
    QList<xml::Node> doomed;
    for (const xml::Node& s : SplitEntries(element) + TotalEntries(element))
        if (s.attr(kId) == id)
            doomed << s;
    for (xml::Node& s : doomed)
        s.remove();
}

bool CostTypeHasQuarterAmounts(const xml::Node& element, int costType)
{
    const QString id = QString::number(costType);
    for (const xml::Node& s : SplitEntries(element))
        if (s.attr(kId) == id && HasQuarterAmounts(s))
            return true;
    return false;
}

bool SectionHasQuarterAmounts(const xml::Node& element, int section)
{
    const xml::Node g = SectionGroup(element, section);
    if (g.isNull())
        return false;
    for (const xml::Node& block : g.childElements())
        for (const xml::Node& s : block.childElements(kSrc))
            if (HasQuarterAmounts(s))
                return true;
    return false;
}

xml::Node EnsureSection(xml::Node element, int section)
{
    xml::Node g = SectionGroup(element, section);
    return g ? g : AppendWithId(element, kGroup, QString::number(section));
}

void RemoveSection(xml::Node element, int section)
{
    xml::Node g = SectionGroup(element, section);
    if (g)
        g.remove();
}

xml::Node EnsureSectionContainers(xml::Node element, int section)
{
    xml::Node g = EnsureSection(element, section);
    FirstOrAppend(g, kRaz);
    FirstOrAppend(g, kPos);
    return g;
}

void SetSplit(xml::Node element, int section, int costType, const QString& text)
{
    xml::Node pos = FirstOrAppend(EnsureSection(element, section), kPos);
    const QString id = QString::number(costType);
    xml::Node s = ChildWithId(pos, kSrc, id);
    if (s.isNull())
        s = AppendWithId(pos, kSrc, id);
    s.setText(text);
}

HeldQuarters ClearSplit(xml::Node element, int section)
{
    HeldQuarters held;
    for (auto& row : held.a)
        row.fill(QStringLiteral("0"));
    std::array<bool, 5> seen{};
    xml::Node pos = FirstOrAppend(EnsureSection(element, section), kPos);
    for (xml::Node s : pos.childElements(kSrc)) {
        const int id = core::ToInt32Or(s.attr(kId), 0);
        // Two entries of one cost type: the first one's quarters are kept.
        if (id >= 1 && id <= 4 && !seen[id]) {
            seen[id] = true;
            for (int q = 0; q < 4; ++q) {
                const QString v = s.attr(QString::fromLatin1(kQuarters[q]));
                held.a[id][q] = v.isEmpty() ? QStringLiteral("0") : v;
            }
        }
        s.remove();
    }
    return held;
}

void RebuildSplit(xml::Node element, int section, const std::array<std::int64_t, 6>& remainder, const HeldQuarters& held)
{
    xml::Node pos = FirstOrAppend(EnsureSection(element, section), kPos);
    for (int i = 1; i <= 4; ++i) {
        xml::Node s = AppendWithId(pos, kSrc, QString::number(i));
        s.setText(core::NumberText(remainder[i]));
        for (int q = 0; q < 4; ++q)
            core::SetAttr(s, QString::fromLatin1(kQuarters[q]), held.a[i][q]);
    }
}

QList<xml::Node> SectionSources(const xml::Node& element, int section)
{
    QList<xml::Node> out;
    const xml::Node g = SectionGroup(element, section);
    for (const xml::Node& raz : g.childElements(kRaz))
        out += raz.childElements(kSrc);
    return out;
}

xml::Node AddOrReplaceSource(xml::Node element, int section, const QString& srcId, const QString& srcType,
                             const QString& amount, SourceStash& stash)
{
    xml::Node raz = FirstOrAppend(EnsureSection(element, section), kRaz);
    xml::Node entry;
    for (const xml::Node& s : raz.childElements(kSrc))
        if (s.attr(kId) == srcId && s.attr(QStringLiteral("type")) == srcType) {
            entry = s;
            break;
        }
    if (entry.isNull()) {
        entry = AppendWithId(raz, kSrc, srcId);
        core::SetAttr(entry, QStringLiteral("type"), srcType);
    }
    if (entry.attr(kId) == stash.srcId && entry.attr(QStringLiteral("type")) == stash.srcType) {
        core::SetAttr(entry, QStringLiteral("a1"), stash.a1);
        core::SetAttr(entry, QStringLiteral("a2"), stash.a2);
        core::SetAttr(entry, QStringLiteral("a3"), stash.a3);
        core::SetAttr(entry, QStringLiteral("a4"), stash.a4);
        stash = SourceStash{};
        stash.srcId = QStringLiteral("0");
    }
    entry.setText(amount);
    return entry;
}

void DeleteSource(xml::Node entry, SourceStash& stash)
{
    if (entry.isNull())
        return;
    stash.a1 = stash.a2 = stash.a3 = stash.a4 = QString();
    stash.srcId.clear();
    stash.srcType.clear();
    if (!entry.attr(QStringLiteral("a1")).isEmpty()) {
        stash.a1 = entry.attr(QStringLiteral("a1"));
        stash.a2 = entry.attr(QStringLiteral("a2"));
        stash.a3 = entry.attr(QStringLiteral("a3"));
        stash.a4 = entry.attr(QStringLiteral("a4"));
        stash.srcId = entry.attr(kId);
        stash.srcType = entry.attr(QStringLiteral("type"));
    }
    entry.remove();
}

} // namespace object_editor
