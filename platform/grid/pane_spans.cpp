/*
 * Cuts the grid's merged blocks into at most four rectangles each, and addPiece keeps those that
 * still join cells.
 */
#include "pane_spans.h"

#include <algorithm>

namespace grid {

namespace {

void addPiece(const GridData& grid, std::vector<CellSpan>& pane, int r0, int r1, int c0, int c1)
{
    // [r0, r1) × [c0, c1)
    while (c0 < c1 && grid.colHidden(c0))
        ++c0;
    // Only the ends are trimmed: a hidden column between two shown ones stays in the piece.
    while (c1 > c0 && grid.colHidden(c1 - 1))
        --c1;
    if (r1 - r0 >= 1 && c1 - c0 >= 1 && (r1 - r0 > 1 || c1 - c0 > 1))
        pane.push_back(CellSpan{r0, c0, r1 - r0, c1 - c0});
}

} // namespace

PaneSpans splitSpansIntoPanes(const GridData& grid)
{
    PaneSpans panes;
    const int fr = grid.fixedRows();
    const int fc = grid.fixedCols();
    for (const CellSpan& s : grid.spans()) {
        const int rEnd = s.row + s.rowSpan;
        const int cEnd = s.col + s.colSpan;
        // With 2 fixed rows, a block on rows 1 to 3 is cut at 2; one starting at row 5 clamps to
        // 5, leaving its upper pieces empty.
        const int rMid = std::clamp(fr, s.row, rEnd);
        const int cMid = std::clamp(fc, s.col, cEnd);
        addPiece(grid, panes.corner, s.row, rMid, s.col, cMid);
        addPiece(grid, panes.top, s.row, rMid, cMid, cEnd);
        addPiece(grid, panes.left, rMid, rEnd, s.col, cMid);
        addPiece(grid, panes.body, rMid, rEnd, cMid, cEnd);
    }
    return panes;
}

} // namespace grid
