#pragma once

// Rows 1 to 15 of the two plan forms copied from the financing-plan grid:
// "Приложение № ФР-1", the financing plan by source, and "Приложение №
// ФР-5", the plan of the objects financed by credits with state
// guarantees. Both share the column plan: 1 number, 2 name, 3 count, 4 SIP
// mark, 5 annual amount, 6 amount assimilated, then one column per source
// and one "Вид" breakdown column after each source with types.

#include <QList>

namespace xml {
class Node;
}

namespace excel_forms {

struct FormSheet;

enum class PlanForm { FinancingPlan, ExternalSources };

// A source of financing divided into types (at least one `type` child).
bool SourceHasTypes(const xml::Node& source);

// The plan forms' column count. ФР-1: 7 + per source 2 with types, else 1;
// its last column is the breakdown of the last source. ФР-5 has one column
// less, which leaves the last source without a breakdown column when it has
// no types: then the sheet gets ФР-1's width, so that the breakdown the
// body writes stands under a "Вид" heading, a number and the rules.
int PlanLastCol(const QList<xml::Node>& sources, PlanForm form);

// Both expect SrcCount and LastCol set, and leave CurRow at the first body
// row (16, or 17 under ФР-1's section note).
void WriteFinancingPlanHeader(FormSheet& form);
void WriteExternalSourcesHeader(FormSheet& form);

} // namespace excel_forms
