#pragma once

// The part of the data document the quarterly entry reads and writes: the
// objects listed for a section, and one object's amounts of one section by
// cost type (group/pos/src) and by source of financing (group/raz/src). It
// writes only a1..a4 and never creates or removes a node. No widget here.

#include "amount_rules.h"
#include "xml_document.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace core {
struct AppState;
}

namespace report_entry {

// The amount boxes have four cost-type rows.
inline constexpr int kCostRows = 4;

struct ListedObject {
    QString id;
    QString line; // "[" + id + "] " + name
};

// The data path the entry lists from: the tree key shown, "/positions" when
// it is empty (it is emptied only to force the next refresh).
QString EntryBasePath(const QString& CurPath);

// The objects with a group of section `group` directly under the node at
// CurPath, or, when there are none, anywhere below it; in document order,
// once per group node. Frozen objects (stop "1") and future objects (under
// positions/future, which no report shows) are never listed.
QList<ListedObject> LoadGroup(const core::AppState& state, int group);

// The id between the leading "[" and the first "]"; "" when the line has none.
QString ObjectIdFromLine(const QString& line);

struct CostTypeRow {
    bool present = false;
    std::int32_t plan = 0;
    Quarters quarters{};
};

struct UnknownCostType {
    QString id;
    QString plan;
    QString message() const;
};

// The cost types of one section of an object, by box row (the order of
// PosSrcList). A cost type the structure does not know (or one beyond the
// four rows) is reported and skipped; its node stays as it is.
struct SectionCosts {
    std::array<CostTypeRow, kCostRows> rows{};
    QList<UnknownCostType> unknown;
};
SectionCosts ReadSectionCosts(const QList<xml::Node>& PosSrcList, const xml::Node& element, int group);

struct SourceLine {
    QString name; // source name + " / " + type name
    std::int32_t task = 0;
    Quarters quarters{};
};
QList<SourceLine> ReadSectionSources(const core::AppState& state, const xml::Node& element, int group);

// Writes the amount reached by the end of `quarter` for the cost type of box
// row `row`, carrying it to the later quarters. False (nothing written) when
// the section has no such cost type or the quarter is outside 1..4.
bool StoreCostTypeAmount(const QList<xml::Node>& PosSrcList, const xml::Node& element, int group, int row,
                         int quarter, std::int32_t value);

// The same for the `sourceRow`-th (1-based) source of the section.
bool StoreSourceAmount(const xml::Node& element, int group, int sourceRow, int quarter, std::int32_t value);

} // namespace report_entry
