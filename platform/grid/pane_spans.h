#pragma once

// A view with fixed rows and columns shows the grid in four panes: the
// corner (fixed rows × fixed columns), the top (fixed rows, scrolling
// across), the left (fixed columns, scrolling down) and the body. A merged
// block that crosses the fixed boundary is cut there; every piece still
// shows the block's text, since all its cells hold the same text.

#include "grid_data.h"

#include <vector>

namespace grid {

struct PaneSpans {
    std::vector<CellSpan> corner;
    std::vector<CellSpan> top;
    std::vector<CellSpan> left;
    std::vector<CellSpan> body;
};

// The grid's merged blocks cut at its fixed rows and columns, each piece in
// the pane that shows it. Hidden columns (width 0) are cut off the ends of a
// piece; pieces of a single cell are dropped.
PaneSpans splitSpansIntoPanes(const GridData& grid);

} // namespace grid
