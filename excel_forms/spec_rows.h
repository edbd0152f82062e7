#pragma once

// The body of a specification sheet: the specification grid copied as
// displayed, one grid row per sheet row.

namespace grid {
class GridData;
}

namespace excel_forms {

struct FormSheet;

// Grid rows 1 .. Rows − 2 go to sheet rows CurRow + r − 1. Leaves CurRow
// after the data and rules A14 to that row.
void WriteSpecBody(FormSheet& form, const grid::GridData& grdApendix);

} // namespace excel_forms
