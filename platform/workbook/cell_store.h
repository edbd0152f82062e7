#pragma once

// The cells of one sheet, held row by row: a row's cells lie side by side
// in column order, so that a form of hundreds of thousands of cells is
// built, walked and freed without a tree node per cell. Iterating gives
// every cell as a (key, cell) pair in the order of rows and, within a row,
// of columns.

#include "cell_format.h"
#include "cell_value.h"

#include <compare>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace workbook {

struct CellKey {
    int row;
    int column;
    auto operator<=>(const CellKey&) const = default;
};

struct Cell {
    CellValue value;
    Format format;
};

class CellStore {
public:
    using Entry = std::pair<CellKey, Cell>;
    using Row = std::vector<Entry>; // sorted by column

private:
    using Rows = std::map<int, Row>; // rows without cells are not kept

public:
    CellStore() = default;
    // The row used last is this store's own, never another's.
    CellStore(const CellStore& o) : rows_(o.rows_) {}
    CellStore(CellStore&& o) noexcept : rows_(std::move(o.rows_)) { o.last_ = o.rows_.end(); }
    CellStore& operator=(const CellStore& o)
    {
        rows_ = o.rows_;
        last_ = rows_.end();
        return *this;
    }
    CellStore& operator=(CellStore&& o) noexcept
    {
        rows_ = std::move(o.rows_);
        last_ = rows_.end();
        o.last_ = o.rows_.end();
        return *this;
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        reference operator*() const { return row_->second[index_]; }
        pointer operator->() const { return &row_->second[index_]; }
        const_iterator& operator++()
        {
            if (++index_ == row_->second.size()) {
                ++row_;
                index_ = 0;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& o) const { return row_ == o.row_ && index_ == o.index_; }

    private:
        friend class CellStore;
        const_iterator(Rows::const_iterator row, size_t index) : row_(row), index_(index) {}
        Rows::const_iterator row_;
        size_t index_ = 0;
    };

    const_iterator begin() const { return {rows_.begin(), 0}; }
    const_iterator end() const { return {rows_.end(), 0}; }
    bool empty() const { return rows_.empty(); }
    size_t size() const;

    const Cell* find(int row, int column) const;
    // The cell, made with no value and the default format when missing.
    Cell& at(int row, int column);
    // Drops the cell when it holds no value and has the default format.
    void dropIfBlank(int row, int column);

    // Calls `visit(cell)` for each cell of the row from column `first` to
    // `last`, in order, made where missing; the cells it leaves blank are
    // dropped after.
    template <typename Visit>
    void forColumns(int row, int first, int last, const Visit& visit);

    // One row's cells in column order; empty for a row without cells.
    const Row& row(int row) const;
    // The same for changing the cells of a row in place (not adding any);
    // nullptr for a row without cells.
    Row* rowForChange(int row);
    // Removes the blank cells of a row (see dropIfBlank) left by a change
    // made through rowForChange.
    void dropBlanksIn(int row);

    int firstRow() const { return rows_.empty() ? 0 : rows_.begin()->first; }
    int lastRow() const { return rows_.empty() ? 0 : rows_.rbegin()->first; }

private:
    Rows::iterator rowAt(int row);
    // The row's cells, made when missing (then the row stays only if cells
    // are added to it).
    Rows::iterator rowMade(int row);
    // Makes every column first..last present in the row; returns the index
    // of column `first`.
    static size_t fillColumns(Row& cells, int row, int first, int last);
    void dropBlanks(Rows::iterator row);

    Rows rows_;
    // The row used last: forms write row after row.
    Rows::iterator last_ = rows_.end();
};

template <typename Visit>
void CellStore::forColumns(int row, int first, int last, const Visit& visit)
{
    const Rows::iterator r = rowMade(row);
    Row& cells = r->second;
    const size_t from = fillColumns(cells, row, first, last);
    bool blank = false;
    for (size_t i = from, n = from + size_t(last - first + 1); i < n; ++i) {
        Cell& cell = cells[i].second;
        visit(cell);
        blank = blank || (cell.value.isEmpty() && cell.format.isDefault());
    }
    if (blank)
        dropBlanks(r);
}

} // namespace workbook
