#pragma once

// Rows 1 to 15 of "Приложение № ФР-2", the named distribution of the
// expenditure by cost type in two blocks: the estimate with the amount
// assimilated before the year, and the annual task.

namespace excel_forms {

struct FormSheet;

// LastCol = 2 × SrcCount + 8 (SrcCount the cost types).
int DistributionLastCol(int costTypes);

// Expects SrcCount and LastCol set; leaves CurRow at the first body row.
void WriteNamedDistributionHeader(FormSheet& form);

} // namespace excel_forms
