/*
 * Converts between a cost type's id and its 1-based position in PosSrcList.
 */
#include "cost_type_columns.h"

#include "report_fills.h"
#include "xml_names.h"

namespace names = core::names;

namespace report_entry {

int CostTypePosition(const QList<xml::Node>& PosSrcList, const QString& srcID)
{
    const int col = report_grids::grdPosGetCol(PosSrcList, srcID, true);
    // With four cost types, grid column 10 gives 10 - 4 - 5 = 1, the first position; column 0
    // means not found.
    return col == 0 ? 0 : col - int(PosSrcList.size()) - 5;
}

QString CostTypeIdAt(const QList<xml::Node>& PosSrcList, int position)
{
    if (position < 1 || position > PosSrcList.size())
        return {};
    return PosSrcList[position - 1].attr(names::kId);
}

} // namespace report_entry
