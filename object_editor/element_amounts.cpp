/*
 * Reads and edits the amounts stored in an object's XML element; the nodes are handles, so changes
 * land in the document itself. Totals per cost type sit under total/pos, while each section is a
 * group with its id, holding the split by cost type under pos and the funding sources under raz.
 * Setters create the containers they need. Two pairs carry values across a removal: ClearSplit()
 * hands the quarters to RebuildSplit(), and DeleteSource() fills the stash that
 * AddOrReplaceSource() uses up.
 */
#include "element_amounts.h"

#include "numbers.h"
#include "xml_names.h"
#include "xml_tools.h"

namespace names = core::names;

namespace object_editor {

namespace {

xml::Node FirstOrAppend(xml::Node parent, const QString& name)
{
    xml::Node n = parent.firstChildElement(name);
    return n ? n : core::AppendElement(parent, name, QString());
}

xml::Node AppendWithId(xml::Node parent, const QString& name, const QString& id)
{
    xml::Node n = core::AppendElement(parent, name, QString());
    core::SetAttr(n, names::kId, id);
    return n;
}

bool HasQuarterAmounts(const xml::Node& src)
{
    // Negative amounts count as well as positive ones; a missing attribute reads as 0.
    for (const QString* q : names::kQuarters)
        if (core::ToInt32Or(src.attr(*q), 0) != 0)
            return true;
    return false;
}

// Only the pos blocks are walked: the raz entries use the same element name, but their ids are
// source ids and could equal a cost type's number.
QList<xml::Node> SplitEntries(const xml::Node& element)
{
    QList<xml::Node> out;
    for (const xml::Node& g : element.childElements(names::kGroup))
        for (const xml::Node& p : g.childElements(names::kPos))
            out += p.childElements(names::kSrc);
    return out;
}
} // namespace

// Ids are compared as text, so 01 is not 1; of several children with the id the first is returned.
xml::Node ChildWithId(const xml::Node& parent, const QString& name, const QString& id)
{
    for (xml::Node c = parent.firstChildElement(name); c; c = c.nextSiblingElement(name))
        if (c.attr(names::kId) == id)
            return c;
    return {};
}

QList<xml::Node> TotalEntries(const xml::Node& element)
{
    QList<xml::Node> out;
    for (const xml::Node& t : element.childElements(names::kTotal))
        for (const xml::Node& p : t.childElements(names::kPos))
            out += p.childElements(names::kSrc);
    return out;
}

xml::Node SectionGroup(const xml::Node& element, int section)
{
    return ChildWithId(element, names::kGroup, QString::number(section));
}

bool HasSection(const xml::Node& element, int section) { return !SectionGroup(element, section).isNull(); }

void SetEstimate(xml::Node element, int costType, const QString& text)
{
    const QString id = QString::number(costType);
    for (const xml::Node& s : TotalEntries(element))
        if (s.attr(names::kId) == id) {
            xml::Node(s).setText(text);
            return;
        }
    xml::Node pos = FirstOrAppend(FirstOrAppend(element, names::kTotal), names::kPos);
    AppendWithId(pos, names::kSrc, id).setText(text);
}

// estimateText is used only for an entry that has to be created; an existing one keeps its text
// and just gets the attribute.
void SetAssimilated(xml::Node element, int costType, const QString& text, const QString& estimateText)
{
    const QString id = QString::number(costType);
    for (const xml::Node& s : TotalEntries(element))
        if (s.attr(names::kId) == id) {
            core::SetAttr(s, names::kAssimilate, text);
            return;
        }
    xml::Node pos = FirstOrAppend(FirstOrAppend(element, names::kTotal), names::kPos);
    xml::Node s = AppendWithId(pos, names::kSrc, id);
    s.setText(estimateText);
    core::SetAttr(s, names::kAssimilate, text);
}

void ClearAssimilated(xml::Node element)
{
    for (const xml::Node& s : TotalEntries(element))
        core::SetAttr(s, names::kAssimilate, QStringLiteral("0"));
}

// Takes the cost type out of every section's split and out of the totals, duplicates included;
// blocks left empty stay.
void RemoveCostType(xml::Node element, int costType)
{
    const QString id = QString::number(costType);
    QList<xml::Node> doomed;
    for (const xml::Node& s : SplitEntries(element) + TotalEntries(element))
        if (s.attr(names::kId) == id)
            doomed << s;
    for (xml::Node& s : doomed)
        s.remove();
}

bool CostTypeHasQuarterAmounts(const xml::Node& element, int costType)
{
    const QString id = QString::number(costType);
    for (const xml::Node& s : SplitEntries(element))
        if (s.attr(names::kId) == id && HasQuarterAmounts(s))
            return true;
    return false;
}

bool SectionHasQuarterAmounts(const xml::Node& element, int section)
{
    const xml::Node g = SectionGroup(element, section);
    if (g.isNull())
        return false;
    // Unlike CostTypeHasQuarterAmounts(), this looks into every child block of the section, so the
    // sources under raz count as well as the split.
    for (const xml::Node& block : g.childElements())
        for (const xml::Node& s : block.childElements(names::kSrc))
            if (HasQuarterAmounts(s))
                return true;
    return false;
}

xml::Node EnsureSection(xml::Node element, int section)
{
    xml::Node g = SectionGroup(element, section);
    return g ? g : AppendWithId(element, names::kGroup, QString::number(section));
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
    // raz is asked for first so that a new section holds it ahead of pos.
    FirstOrAppend(g, names::kRaz);
    FirstOrAppend(g, names::kPos);
    return g;
}

void SetSplit(xml::Node element, int section, int costType, const QString& text)
{
    xml::Node pos = FirstOrAppend(EnsureSection(element, section), names::kPos);
    const QString id = QString::number(costType);
    xml::Node s = ChildWithId(pos, names::kSrc, id);
    if (s.isNull())
        s = AppendWithId(pos, names::kSrc, id);
    s.setText(text);
}

HeldQuarters ClearSplit(xml::Node element, int section)
{
    HeldQuarters held;
    // Zeros go in first, so a cost type without an entry still hands RebuildSplit() four amounts.
    for (auto& row : held.a)
        row.fill(QStringLiteral("0"));
    std::array<bool, 5> seen{};
    xml::Node pos = FirstOrAppend(EnsureSection(element, section), names::kPos);
    for (xml::Node s : pos.childElements(names::kSrc)) {
        // The range test guards the arrays: an entry with id 7 is removed without its quarters
        // being held. Entry 2 with quarters 100, empty, 50, 0 is held as 100, 0, 50, 0.
        const int id = core::ToInt32Or(s.attr(names::kId), 0);
        // Two entries of one cost type: the first one's quarters are kept.
        if (id >= 1 && id <= 4 && !seen[id]) {
            seen[id] = true;
            for (int q = 0; q < 4; ++q) {
                const QString v = s.attr(*names::kQuarters[q]);
                held.a[id][q] = v.isEmpty() ? QStringLiteral("0") : v;
            }
        }
        s.remove();
    }
    return held;
}

// Appends without looking for existing entries, so it must follow ClearSplit() or cost types would
// appear twice. If remainder[2] is 500 and held.a[2] is 100, 0, 50, 0, entry 2 gets the text for
// 500 and those quarters. Slots 0 and 5 of remainder are not read.
void RebuildSplit(xml::Node element, int section, const std::array<std::int64_t, 6>& remainder, const HeldQuarters& held)
{
    xml::Node pos = FirstOrAppend(EnsureSection(element, section), names::kPos);
    for (int i = 1; i <= 4; ++i) {
        xml::Node s = AppendWithId(pos, names::kSrc, QString::number(i));
        s.setText(core::NumberText(remainder[i]));
        for (int q = 0; q < 4; ++q)
            core::SetAttr(s, *names::kQuarters[q], held.a[i][q]);
    }
}

QList<xml::Node> SectionSources(const xml::Node& element, int section)
{
    QList<xml::Node> out;
    const xml::Node g = SectionGroup(element, section);
    for (const xml::Node& raz : g.childElements(names::kRaz))
        out += raz.childElements(names::kSrc);
    return out;
}

xml::Node AddOrReplaceSource(xml::Node element, int section, const QString& srcId, const QString& srcType,
                             const QString& amount, SourceStash& stash)
{
    xml::Node raz = FirstOrAppend(EnsureSection(element, section), names::kRaz);
    xml::Node entry;
    for (const xml::Node& s : raz.childElements(names::kSrc))
        if (s.attr(names::kId) == srcId && s.attr(names::kType) == srcType) {
            entry = s;
            break;
        }
    if (entry.isNull()) {
        entry = AppendWithId(raz, names::kSrc, srcId);
        core::SetAttr(entry, names::kType, srcType);
    }
    // A source deleted and then added again gets its four values back: after DeleteSource() on id
    // 3, type 1, with 100 in the first, adding 3 and 1 restores them whatever the new amount is.
    if (entry.attr(names::kId) == stash.srcId && entry.attr(names::kType) == stash.srcType) {
        core::SetAttr(entry, names::kA1, stash.a1);
        core::SetAttr(entry, names::kA2, stash.a2);
        core::SetAttr(entry, names::kA3, stash.a3);
        core::SetAttr(entry, names::kA4, stash.a4);
        // Emptied after use, so the held values go into one entry only.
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
    // Emptied before the test, so values of an earlier deletion do not outlast this one; the first
    // attribute alone decides whether the four are held. A null entry has already returned and
    // leaves the stash as it was.
    stash.a1 = stash.a2 = stash.a3 = stash.a4 = QString();
    stash.srcId.clear();
    stash.srcType.clear();
    if (!entry.attr(names::kA1).isEmpty()) {
        stash.a1 = entry.attr(names::kA1);
        stash.a2 = entry.attr(names::kA2);
        stash.a3 = entry.attr(names::kA3);
        stash.a4 = entry.attr(names::kA4);
        stash.srcId = entry.attr(names::kId);
        stash.srcType = entry.attr(names::kType);
    }
    entry.remove();
}

} // namespace object_editor
