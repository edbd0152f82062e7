#pragma once

// Where a cost type stands: its column in the named-distribution grid, and
// from it the row of the quarterly entry's amount boxes. Both follow the
// order of the structure file's cost types (PosSrcList).

#include "xml_document.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace report_entry {

// The k-th cost type (1-based, first match of `srcID`, exact text) gives
// k + 4 for the estimate block, n + k + 5 for the year's block (n cost
// types); 0 when no cost type has that id.
std::int16_t grdPosGetCol(const QList<xml::Node>& PosSrcList, const QString& srcID, bool curYear);

// The 1-based position of the cost type among PosSrcList; 0 when unknown.
int CostTypePosition(const QList<xml::Node>& PosSrcList, const QString& srcID);

// The id of the cost type at a 1-based position; "" outside the list.
QString CostTypeIdAt(const QList<xml::Node>& PosSrcList, int position);

} // namespace report_entry
