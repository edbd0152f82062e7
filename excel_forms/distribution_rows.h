#pragma once

// The body of ФР-2: the named-distribution grid copied as displayed, two
// grid rows per entry (an object, a specification summary or a directory
// caption with its sums), each grid row to one sheet row.

namespace grid {
class GridData;
}

namespace excel_forms {

struct FormSheet;

// Grid rows from 3 up to the trailing placeholder go to sheet rows
// CurRow + r − 3. Leaves CurRow after the data and rules A12 to that row.
void WriteGrdPosRows(FormSheet& form, const grid::GridData& grdPos);

} // namespace excel_forms
