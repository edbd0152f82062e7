#include "cost_type_columns.h"

namespace report_entry {

std::int16_t grdPosGetCol(const QList<xml::Node>& PosSrcList, const QString& srcID, bool curYear)
{
    const int n = int(PosSrcList.size());
    for (int k = 1; k <= n; ++k)
        if (PosSrcList[k - 1].attr(QStringLiteral("id")) == srcID)
            return std::int16_t(curYear ? n + k + 5 : k + 4);
    return 0;
}

int CostTypePosition(const QList<xml::Node>& PosSrcList, const QString& srcID)
{
    const int col = grdPosGetCol(PosSrcList, srcID, true);
    return col == 0 ? 0 : col - int(PosSrcList.size()) - 5;
}

QString CostTypeIdAt(const QList<xml::Node>& PosSrcList, int position)
{
    if (position < 1 || position > PosSrcList.size())
        return {};
    return PosSrcList[position - 1].attr(QStringLiteral("id"));
}

} // namespace report_entry
