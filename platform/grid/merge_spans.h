#pragma once

#include "grid_data.h"

#include <vector>

namespace grid {

// The merged blocks of a grid by its merge mode and flags: across, maximal
// runs of equal texts (empty texts included) in flagged rows; down, a run
// joins the one above it when both cover the same columns, hold the same
// text and every column they cover is flagged. Blocks are rectangles that
// never overlap; single cells are left out. Linear in the number of cells.
std::vector<CellSpan> computeMergeSpans(const GridData& grid);

} // namespace grid
