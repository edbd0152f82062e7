#pragma once

// The body of the plan forms ФР-1 and ФР-5: the financing-plan grid copied
// row by row as displayed, below the header, with the per-type breakdown of
// the sources that have types.

namespace grid {
class GridData;
}

namespace excel_forms {

struct FormSheet;

// Grid rows 1 .. Rows − 2 (the heading and the trailing blank row are not
// copied) go to sheet rows CurRow + r − 1. Leaves CurRow after the last
// copied row and rules A13 to that row.
void WriteGrdRazRows(FormSheet& form, const grid::GridData& grdRaz);

} // namespace excel_forms
