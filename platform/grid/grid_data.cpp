/*
 * Stores a grid as one row-major vector of cells, with separate records for rows and columns.
 * Access goes through bounds checks: reading outside the grid gives a default, writing there does
 * nothing. Changes to size, text or merge settings call spansChanged(), and the merged areas are
 * worked out again only when spans() or spanAt() next asks for them. Pictures are kept once in a
 * key list, and cells hold a number into it.
 */
#include "grid_data.h"

#include "merge_spans.h"

#include <algorithm>

namespace grid {

namespace {

const QString& emptyText()
{
    static const QString empty;
    return empty;
}

} // namespace

GridData::GridData(int rows, int cols)
{
    // Columns first, so that setRows() sizes the cells with the final width.
    setCols(cols);
    setRows(rows);
}

void GridData::setRows(int rows)
{
    rows = std::max(rows, 0);
    if (rows == rows_)
        return;
    // Rows lie one after another, so a change at the end leaves the index of the remaining cells
    // as it was.
    cells_.resize(static_cast<std::size_t>(rows) * cols_);
    rowInfo_.resize(rows);
    rows_ = rows;
    spansChanged();
}

void GridData::reserveRows(int rows)
{
    if (rows <= rows_)
        return;
    // Uses the current column count, so set the columns before reserving; setCols() builds a new
    // vector and loses the reserve.
    cells_.reserve(static_cast<std::size_t>(rows) * cols_);
    rowInfo_.reserve(rows);
}

void GridData::setCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == cols_)
        return;
    // A new width changes the index of cells from the second row on, so they are moved into a new
    // vector. Going from 3 to 5 columns, cell (1, 2) moves from index 5 to 7. Columns beyond the
    // new width are dropped.
    std::vector<Cell> cells(static_cast<std::size_t>(rows_) * cols);
    const int keep = std::min(cols, cols_);
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < keep; ++c)
            cells[static_cast<std::size_t>(r) * cols + c] = std::move(cells_[static_cast<std::size_t>(r) * cols_ + c]);
    }
    cells_ = std::move(cells);
    colInfo_.resize(cols);
    cols_ = cols;
    spansChanged();
}

// The limit is applied on reading, not on setting: a count of 2 set on an empty grid reads as 0
// and takes effect once the rows exist.
int GridData::fixedRows() const { return std::min(fixedRows_, rows_); }
int GridData::fixedCols() const { return std::min(fixedCols_, cols_); }
void GridData::setFixedRows(int count) { fixedRows_ = std::max(count, 0); }
void GridData::setFixedCols(int count) { fixedCols_ = std::max(count, 0); }

// The pointer leads into cells_, so it must not be kept across setRows() or setCols().
const GridData::Cell* GridData::cellAt(int row, int col) const
{
    return inRange(row, col) ? &cells_[static_cast<std::size_t>(row) * cols_ + col] : nullptr;
}

GridData::Cell* GridData::cellAt(int row, int col)
{
    return inRange(row, col) ? &cells_[static_cast<std::size_t>(row) * cols_ + col] : nullptr;
}

const QString& GridData::text(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    // text() returns a reference, so the fallback has to be an object that outlives the call.
    return cell ? cell->text : emptyText();
}

void GridData::setText(int row, int col, const QString& text)
{
    if (Cell* cell = cellAt(row, col)) {
        cell->text = text;
        spansChanged();
    }
}

bool GridData::bold(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell && (cell->flags & Bold);
}

void GridData::setFlag(int row, int col, CellFlag flag, bool on)
{
    if (Cell* cell = cellAt(row, col))
        cell->flags = on ? (cell->flags | flag) : (cell->flags & ~flag);
}

void GridData::setBold(int row, int col, bool bold) { setFlag(row, col, Bold, bold); }

QColor GridData::foreColor(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    // The flag, not the value, tells whether a colour was set, since a stored 0 is also a valid
    // colour, transparent black.
    return cell && (cell->flags & HasFore) ? QColor::fromRgba(cell->fore) : QColor();
}

void GridData::setForeColor(int row, int col, const QColor& color)
{
    if (Cell* cell = cellAt(row, col)) {
        cell->fore = color.isValid() ? color.rgba() : 0;
        setFlag(row, col, HasFore, color.isValid());
    }
}

QColor GridData::backColor(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell && (cell->flags & HasBack) ? QColor::fromRgba(cell->back) : QColor();
}

void GridData::setBackColor(int row, int col, const QColor& color)
{
    if (Cell* cell = cellAt(row, col)) {
        cell->back = color.isValid() ? color.rgba() : 0;
        setFlag(row, col, HasBack, color.isValid());
    }
}

Alignment GridData::alignment(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell ? cell->alignment : Alignment::Inherit;
}

void GridData::setAlignment(int row, int col, Alignment alignment)
{
    if (Cell* cell = cellAt(row, col))
        cell->alignment = alignment;
}

// The result may still be General, which toQtAlignment() settles by the text.
Alignment GridData::effectiveAlignment(int row, int col) const
{
    const Alignment own = alignment(row, col);
    return own != Alignment::Inherit ? own : colAlignment(col);
}

QString GridData::picture(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    // Picture numbers start at 1 and 0 means none, hence the - 1.
    return cell && cell->picture > 0 ? pictureKeys_.at(cell->picture - 1) : QString();
}

void GridData::setPicture(int row, int col, const QString& key)
{
    Cell* cell = cellAt(row, col);
    if (!cell)
        return;
    if (key.isEmpty()) {
        cell->picture = 0;
        return;
    }
    // A known key reuses its number, so many cells with one picture share one entry. The first key
    // gets 1, its position after the append.
    auto it = pictureIndex_.constFind(key);
    if (it == pictureIndex_.constEnd()) {
        // The number must fit 16 bits. At the limit a new key is ignored and the cell keeps its
        // previous picture.
        if (pictureKeys_.size() >= 0xFFFF)
            return; // more distinct pictures than any grid needs
        pictureKeys_.append(key);
        it = pictureIndex_.insert(key, static_cast<std::uint16_t>(pictureKeys_.size()));
    }
    cell->picture = it.value();
}

void GridData::setRowText(int row, const QString& text)
{
    for (int c = 0; c < cols_; ++c)
        setText(row, c, text);
}

void GridData::setRowColors(int row, const QColor& fore, const QColor& back)
{
    for (int c = 0; c < cols_; ++c) {
        setForeColor(row, c, fore);
        setBackColor(row, c, back);
    }
}

// Empties the cells but keeps the grid's size, heights, widths and merge settings. The picture
// list can go because no cell refers to it any more; list and index must be cleared together, as
// the numbers of one are positions in the other.
void GridData::clear()
{
    std::fill(cells_.begin(), cells_.end(), Cell{});
    pictureKeys_.clear();
    pictureIndex_.clear();
    spansChanged();
}

bool GridData::mergeRow(int row) const
{
    return row >= 0 && row < rows_ && rowInfo_[row].merge;
}

void GridData::setMergeRow(int row, bool merge)
{
    // An unchanged setting leaves the computed spans valid.
    if (row >= 0 && row < rows_ && rowInfo_[row].merge != merge) {
        rowInfo_[row].merge = merge;
        spansChanged();
    }
}

int GridData::rowHeight(int row) const
{
    // A negative height means none of its own; 0 is a real height and is returned as such.
    if (row < 0 || row >= rows_ || rowInfo_[row].height < 0)
        return kDefaultRowHeight;
    return rowInfo_[row].height;
}

bool GridData::hasOwnRowHeight(int row) const
{
    return row >= 0 && row < rows_ && rowInfo_[row].height >= 0;
}

void GridData::setRowHeight(int row, int twips)
{
    if (row >= 0 && row < rows_)
        rowInfo_[row].height = twips < 0 ? -1 : twips;
}

bool GridData::mergeCol(int col) const
{
    return col >= 0 && col < cols_ && colInfo_[col].merge;
}

void GridData::setMergeCol(int col, bool merge)
{
    if (col >= 0 && col < cols_ && colInfo_[col].merge != merge) {
        colInfo_[col].merge = merge;
        spansChanged();
    }
}

int GridData::colWidth(int col) const
{
    if (col < 0 || col >= cols_ || colInfo_[col].width < 0)
        return kDefaultColWidth;
    return colInfo_[col].width;
}

void GridData::setColWidth(int col, int twips)
{
    if (col >= 0 && col < cols_)
        colInfo_[col].width = twips < 0 ? -1 : twips;
}

// Surplus entries are ignored by setColWidth(), and columns without an entry keep their width.
void GridData::setColWidths(const std::vector<int>& twips)
{
    for (std::size_t c = 0; c < twips.size(); ++c)
        setColWidth(static_cast<int>(c), twips[c]);
}

Alignment GridData::colAlignment(int col) const
{
    return col >= 0 && col < cols_ ? colInfo_[col].alignment : Alignment::General;
}

void GridData::setColAlignment(int col, Alignment alignment)
{
    // A column has nothing further to inherit from, so Inherit becomes General.
    if (col >= 0 && col < cols_)
        colInfo_[col].alignment = alignment == Alignment::Inherit ? Alignment::General : alignment;
}

void GridData::setMergeCells(MergeMode mode)
{
    if (mode != mergeMode_) {
        mergeMode_ = mode;
        spansChanged();
    }
}

const std::vector<CellSpan>& GridData::spans() const
{
    if (!spansValid_) {
        spans_ = computeMergeSpans(*this);
        spansValid_ = true;
        // The index holds positions in spans_, so it is stale once that list is replaced.
        spanIndexValid_ = false;
    }
    return spans_;
}

CellSpan GridData::spanAt(int row, int col) const
{
    if (!inRange(row, col))
        return CellSpan{row, col, 1, 1};
    // Must come before the index check, because spans() may mark the index as stale.
    const std::vector<CellSpan>& all = spans();
    if (!spanIndexValid_) {
        // -1 marks a cell outside any span. The loops then write a span's position into each cell
        // it covers, so later lookups need no search.
        spanIndex_.assign(cells_.size(), -1);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const CellSpan& s = all[i];
            for (int r = s.row; r < s.row + s.rowSpan; ++r)
                for (int c = s.col; c < s.col + s.colSpan; ++c)
                    spanIndex_[static_cast<std::size_t>(r) * cols_ + c] = static_cast<int>(i);
        }
        spanIndexValid_ = true;
    }
    const int i = spanIndex_[static_cast<std::size_t>(row) * cols_ + col];
    // A cell without a span is reported as a 1 by 1 area at its own place.
    return i >= 0 ? all[i] : CellSpan{row, col, 1, 1};
}

} // namespace grid
