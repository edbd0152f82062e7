#pragma once

// The edits of step 3 on the element being edited: estimates and amounts
// assimilated by cost type, the sections the object falls in with their
// split by cost type, and the sources of financing of a section. Each writes
// straight into the element (the wizard's working copy); nothing saves.
//
// Lookups walk the element and compare attributes in code: ids and free type
// texts are never pasted into a query.

#include "xml_document.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace object_editor {

// The first child `name` whose `id` is `id`; null when none.
xml::Node ChildWithId(const xml::Node& parent, const QString& name, const QString& id);
// Every total/pos/src entry.
QList<xml::Node> TotalEntries(const xml::Node& element);
// The section's group (first with that id); null when the object is not in it.
xml::Node SectionGroup(const xml::Node& element, int section);
bool HasSection(const xml::Node& element, int section);

// Estimate of a cost type (the text of total/pos/src), created when missing.
void SetEstimate(xml::Node element, int costType, const QString& text);
// The amount assimilated before the year; a missing entry is created with
// the estimate text beside it.
void SetAssimilated(xml::Node element, int costType, const QString& text, const QString& estimateText);
// "0" assimilated on every estimate entry: an object that starts in the
// working year or later has nothing assimilated before it.
void ClearAssimilated(xml::Node element);
// Removes the cost type from the object: its estimate and its split, with
// the quarter amounts, in every section. Sources are not touched.
void RemoveCostType(xml::Node element, int costType);

// Whether the quarterly entry recorded amounts (a1..a4 not 0) that the
// removal of a cost type or of a section would erase.
bool CostTypeHasQuarterAmounts(const xml::Node& element, int costType);
bool SectionHasQuarterAmounts(const xml::Node& element, int section);

// Adds the section's group when missing (as the last child).
xml::Node EnsureSection(xml::Node element, int section);
// Removes the section's group with its split, quarter amounts and sources.
void RemoveSection(xml::Node element, int section);
// The group with its `raz` and `pos` containers, created where missing.
xml::Node EnsureSectionContainers(xml::Node element, int section);
// The section's amount for a cost type.
void SetSplit(xml::Node element, int section, int costType, const QString& text);

// In the object's final year the only section takes up the whole remainder:
// its split is rebuilt from `remainder` (the remainders once the section's
// own split is left out, as `SumFieldsAll` gives them after `ClearSplit`),
// and each cost type keeps the quarter amounts it had.
struct HeldQuarters {
    std::array<std::array<QString, 4>, 5> a; // [costType][quarter]
};
HeldQuarters ClearSplit(xml::Node element, int section);
void RebuildSplit(xml::Node element, int section, const std::array<std::int64_t, 6>& remainder,
                  const HeldQuarters& held);

// Sources of financing of a section: group/raz/src in document order.
QList<xml::Node> SectionSources(const xml::Node& element, int section);

// The quarter amounts of the last deleted source entry, given back when the
// same source and type is added again.
struct SourceStash {
    QString a1 = QStringLiteral("0"), a2 = QStringLiteral("0"), a3 = QStringLiteral("0"),
            a4 = QStringLiteral("0");
    QString srcId, srcType;
};

// Adds the entry of a source and type, or replaces the amount of the one
// already there (matched exactly on both texts). Returns the entry.
xml::Node AddOrReplaceSource(xml::Node element, int section, const QString& srcId, const QString& srcType,
                             const QString& amount, SourceStash& stash);
// Removes one entry; its quarter amounts wait in the stash.
void DeleteSource(xml::Node entry, SourceStash& stash);

} // namespace object_editor
