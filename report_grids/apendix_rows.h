#pragma once

// Row routines of grdApendix, shared by its layout and its fill.

#include "grid_rows.h"

namespace report_grids {

constexpr int kApendixCols = 14;

// Every cell holds `text`; the first is bold and left-aligned; the row
// merges equal neighbours.
void SetGrdApendixCaptionRow(GridData& g, int row, const QString& text);
// The protocol's blank row: " " everywhere, black on white.
void BlankApendixRow(GridData& g, int row);

} // namespace report_grids
