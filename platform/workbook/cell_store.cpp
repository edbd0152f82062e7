/*
 * Stores cells sparsely: rows_ is ordered by row number, and each row is a vector of entries
 * sorted by column. Lookups find the row through rowAt, which tries the remembered last_ first,
 * and then the column through columnIn. Filling and at create blank cells for the caller to
 * change; the drop methods remove those left blank, along with rows that become empty. last_ must
 * be either a live row or rows_.end(), so code that erases a row resets it first.
 */
#include "cell_store.h"

#include <algorithm>

namespace workbook {

namespace {

bool isBlank(const Cell& cell) { return cell.value.isEmpty() && cell.format.isDefault(); }

// Gives the first entry at or after the column, which is also where a new one belongs. Callers
// must check for the end and for an exact match.
CellStore::Row::iterator columnIn(CellStore::Row& row, int column)
{
    // Cells mostly arrive in column order: the end is tried first.
    if (row.empty() || row.back().first.column < column)
        return row.end();
    return std::lower_bound(row.begin(), row.end(), column,
                            [](const CellStore::Entry& e, int c) { return e.first.column < c; });
}

} // namespace

size_t CellStore::size() const
{
    size_t n = 0;
    for (const auto& [r, cells] : rows_)
        n += cells.size();
    return n;
}

CellStore::Rows::iterator CellStore::rowAt(int row)
{
    if (last_ != rows_.end() && last_->first == row)
        return last_;
    return rows_.find(row);
}

const Cell* CellStore::find(int row, int column) const
{
    // The cast only gets a non-const iterator; rowAt changes nothing.
    const auto r = const_cast<CellStore*>(this)->rowAt(row);
    if (r == rows_.end())
        return nullptr;
    Row& cells = r->second;
    const auto it = columnIn(cells, column);
    return it != cells.end() && it->first.column == column ? &it->second : nullptr;
}

CellStore::Rows::iterator CellStore::rowMade(int row)
{
    auto r = rowAt(row);
    if (r == rows_.end())
        r = rows_.emplace_hint(rows_.lower_bound(row), row, Row());
    // Remembered so that further work on the same row skips the search.
    last_ = r;
    return r;
}

// Makes the columns first..last all present, with first <= last, and returns the index of the
// first. The caller can then step through them by index.
size_t CellStore::fillColumns(Row& cells, int row, int first, int last)
{
    const auto lo = columnIn(cells, first);
    auto hi = lo;
    while (hi != cells.end() && hi->first.column <= last)
        ++hi;
    // Kept as indexes because the resize below may move the vector and invalidate iterators.
    const size_t from = size_t(lo - cells.begin());
    const size_t to = size_t(hi - cells.begin());
    const size_t wanted = size_t(last - first + 1);
    if (to - from == wanted)
        return from;
    // Room for the missing ones, then from the back: the cells after the
    // range move up, and the range takes its cells and new ones in order.
    const size_t size = cells.size();
    cells.resize(size + wanted - (to - from));
    std::move_backward(cells.begin() + to, cells.begin() + size, cells.end());
    size_t source = to;
    // With columns 1, 3, 7 and the range 2..5, the row grows from 3 to 6 entries and 7 moves to
    // the end. Going down, 5 and 4 are made new, 3 moves from index 1 to 2, and 2 is made new at
    // index 1.
    for (int c = last; c >= first; --c) {
        Entry& target = cells[from + size_t(c - first)];
        if (source > from && cells[source - 1].first.column == c) {
            --source;
            // Source and target coincide once no gaps remain below, and moving a cell onto itself
            // could empty it.
            if (&target != &cells[source])
                target = std::move(cells[source]);
        } else {
            target = Entry{CellKey{row, c}, Cell()};
        }
    }
    return from;
}

void CellStore::dropBlanks(Rows::iterator r)
{
    Row& cells = r->second;
    cells.erase(std::remove_if(cells.begin(), cells.end(), [](const Entry& e) { return isBlank(e.second); }),
                cells.end());
    if (cells.empty()) {
        if (last_ == r)
            last_ = rows_.end();
        rows_.erase(r);
    }
}

Cell& CellStore::at(int row, int column)
{
    const auto r = rowMade(row);
    Row& cells = r->second;
    auto it = columnIn(cells, column);
    // Inserting at the found position keeps the row sorted. It can also move other cells, so
    // references taken earlier from this row may dangle.
    if (it == cells.end() || it->first.column != column)
        it = cells.insert(it, Entry{CellKey{row, column}, Cell()});
    return it->second;
}

void CellStore::dropIfBlank(int row, int column)
{
    const auto r = rowAt(row);
    if (r == rows_.end())
        return;
    Row& cells = r->second;
    const auto it = columnIn(cells, column);
    if (it == cells.end() || it->first.column != column || !isBlank(it->second))
        return;
    cells.erase(it);
    if (cells.empty()) {
        if (last_ == r)
            last_ = rows_.end();
        rows_.erase(r);
    }
}

const CellStore::Row& CellStore::row(int row) const
{
    // One shared empty row, so that a reference can be returned for a row that is not stored.
    static const Row none;
    const auto r = const_cast<CellStore*>(this)->rowAt(row);
    return r == rows_.end() ? none : r->second;
}

CellStore::Row* CellStore::rowForChange(int row)
{
    const auto r = rowAt(row);
    return r == rows_.end() ? nullptr : &r->second;
}

void CellStore::dropBlanksIn(int row)
{
    const auto r = rowAt(row);
    if (r != rows_.end())
        dropBlanks(r);
}

} // namespace workbook
