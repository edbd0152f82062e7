#pragma once

// Where a cost type stands among the quarterly entry's amount boxes: from
// its column in the named-distribution grid (report_grids::grdPosGetCol),
// in the order of the structure file's cost types (PosSrcList).

#include "xml_document.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace report_entry {

// The 1-based position of the cost type among PosSrcList; 0 when unknown.
int CostTypePosition(const QList<xml::Node>& PosSrcList, const QString& srcID);

// The id of the cost type at a 1-based position; "" outside the list.
QString CostTypeIdAt(const QList<xml::Node>& PosSrcList, int position);

} // namespace report_entry
