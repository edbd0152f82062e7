#include "merge_spans.h"

namespace grid {

namespace {

// The block that is still growing downwards from its top-left column.
struct OpenBlock {
    int top = -1;
    int rowSpan = 0;
    int colSpan = 0;
};

} // namespace

std::vector<CellSpan> computeMergeSpans(const GridData& grid)
{
    std::vector<CellSpan> out;
    const int rows = grid.rows();
    const int cols = grid.cols();
    const MergeMode mode = grid.mergeCells();
    if (rows == 0 || cols == 0 || mode == MergeMode::Never)
        return out;
    const bool across = mode == MergeMode::Free || mode == MergeMode::RestrictRows;
    const bool down = mode == MergeMode::Free || mode == MergeMode::RestrictColumns;

    // flaggedBefore[c]: merge-flagged columns among 0..c-1, so that "all of
    // c..c+n-1 flagged" is one subtraction.
    std::vector<int> flaggedBefore(cols + 1, 0);
    for (int c = 0; c < cols; ++c)
        flaggedBefore[c + 1] = flaggedBefore[c] + (grid.mergeCol(c) ? 1 : 0);

    std::vector<OpenBlock> open(cols);
    auto close = [&](int c) {
        OpenBlock& b = open[c];
        if (b.top >= 0 && (b.rowSpan > 1 || b.colSpan > 1))
            out.push_back(CellSpan{b.top, c, b.rowSpan, b.colSpan});
        b.top = -1;
    };

    // Invariant: at the start of row r every open block ends at row r - 1.
    for (int r = 0; r < rows; ++r) {
        const bool rowMerges = across && grid.mergeRow(r);
        int c = 0;
        while (c < cols) {
            const QString& t = grid.text(r, c);
            int len = 1;
            if (rowMerges) {
                while (c + len < cols && grid.text(r, c + len) == t)
                    ++len;
            }
            for (int k = c + 1; k < c + len; ++k)
                close(k);
            OpenBlock& b = open[c];
            const bool joinsAbove = down && b.top >= 0 && b.colSpan == len
                && flaggedBefore[c + len] - flaggedBefore[c] == len && grid.text(r - 1, c) == t;
            if (joinsAbove) {
                ++b.rowSpan;
            } else {
                close(c);
                b = OpenBlock{r, 1, len};
            }
            c += len;
        }
    }
    for (int c = 0; c < cols; ++c)
        close(c);
    return out;
}

} // namespace grid
