/*
 * Keeps one worksheet's values, formats, merges, column widths and row heights consistent while
 * they are edited. Value writes all end in storeValue, and format setters hand a small change to
 * applyFormat, which runs it on each cell of the range. Merges are held twice, in the sorted
 * merges_ and by row in mergesByRow_, and the two must change together: lookups by cell read only
 * the row index. Setters that check an argument do so before they change anything, so a refused
 * call leaves the sheet as it was.
 */
#include "sheet.h"

#include "workbook_error.h"

#include <algorithm>
#include <cmath>

namespace workbook {

namespace {

const Format& defaultFormat()
{
    // Static because format() returns a reference: the default has to outlive the call, and one
    // instance serves all cells that are not stored.
    static const Format f;
    return f;
}

// The longest prefix of at most `limit` UTF-16 units that does not end
// between the two halves of a surrogate pair.
QString cutText(const QString& text, qsizetype limit)
{
    qsizetype n = limit;
    // With limit 5 and a pair in units 5 and 6, text[4] is the high half and text[5] the low one,
    // so n drops to 4 and the whole pair goes. The test against size() keeps text[n] in range.
    if (n > 0 && n < text.size() && text[n - 1].isHighSurrogate() && text[n].isLowSurrogate())
        --n;
    return text.left(n);
}

} // namespace

void Sheet::storeValue(int row, int column, const CellValue& value)
{
    checkCell(row, column);
    if (isCovered(row, column))
        return;
    if (value.isEmpty()) {
        // Clearing a cell that is not stored ends here, so that it never reaches at() below.
        if (!cells_.find(row, column))
            return;
        cells_.at(row, column).value = {};
        // lastRow() and lastColumn() count stored cells, so one left with neither value nor format
        // would stretch the sheet.
        cells_.dropIfBlank(row, column);
        return;
    }
    cells_.at(row, column).value = value;
}

void Sheet::setCellText(int row, int column, const QString& text)
{
    if (const auto n = wholeNumberFromText(text))
        setNumber(row, column, *n);
    else
        setText(row, column, text);
}

void Sheet::setText(int row, int column, const QString& text)
{
    if (text.isEmpty()) {
        clearValue(row, column);
        return;
    }
    // UTF-16 units are never fewer than characters, so the cut also keeps
    // the character count within the limit.
    if (text.size() > kMaxCellText) {
        // storeValue makes both of these checks again, but the notice is added before it runs.
        // Without them here, a bad address or a covered cell would leave a notice about a text
        // that was never stored.
        checkCell(row, column);
        if (isCovered(row, column))
            return;
        const QString cut = cutText(text, kMaxCellText);
        // The counts are of characters, not UTF-16 units: a cut of 32,767 units that holds 10
        // surrogate pairs is reported as 32,757.
        notices_.append(QStringLiteral("Текстът в клетка %1 на лист \"%2\" е съкратен от %3 до %4 знака")
                            .arg(cellName(row, column), name_)
                            .arg(text.toUcs4().size())
                            .arg(cut.toUcs4().size()));
        storeValue(row, column, CellValue::text(cut));
        return;
    }
    storeValue(row, column, CellValue::text(text));
}

void Sheet::setNumber(int row, int column, double value)
{
    if (!std::isfinite(value))
        throw Error(QStringLiteral("Клетка %1 не може да съдържа %2").arg(cellName(row, column)).arg(value));
    storeValue(row, column, CellValue::number(value));
}

void Sheet::clearValue(int row, int column) { storeValue(row, column, CellValue()); }

CellValue Sheet::value(int row, int column) const
{
    const Cell* cell = cells_.find(row, column);
    return cell ? cell->value : CellValue();
}

const Format& Sheet::format(int row, int column) const
{
    const Cell* cell = cells_.find(row, column);
    return cell ? cell->format : defaultFormat();
}

int Sheet::lastRow() const
{
    // A merge can reach past the last stored cell: with only A1 stored and A1:C5 merged, the last
    // row is 5 and the last column 3.
    int last = cells_.lastRow();
    for (const CellRange& m : merges_)
        last = std::max(last, m.lastRow());
    return last;
}

int Sheet::lastColumn() const
{
    // Cells come row by row, so the last one need not be in the rightmost column and all of them
    // are looked at.
    int last = 0;
    for (const auto& [key, cell] : cells_)
        last = std::max(last, key.column);
    for (const CellRange& m : merges_)
        last = std::max(last, m.lastColumn());
    return last;
}

// --- formats

void Sheet::setFormat(const CellRange& range, const Format& format)
{
    checkFontSize(format.fontSize);
    checkRotation(format.rotation);
    if (format.fill)
        checkColour(*format.fill);
    // Replaces the whole format, borders and number format included, while the setters below
    // change single properties and keep the rest.
    applyFormat(range, [&](Format& f) { f = format; });
}

void Sheet::setFontName(const CellRange& range, const QString& name)
{
    // Trimming serves only the test; the name is stored with its blanks as given.
    if (name.trimmed().isEmpty())
        throw Error(QStringLiteral("Името на шрифта е празно"));
    applyFormat(range, [&](Format& f) { f.fontName = name; });
}

void Sheet::setFontSize(const CellRange& range, double points)
{
    checkFontSize(points);
    applyFormat(range, [&](Format& f) { f.fontSize = points; });
}

void Sheet::setBold(const CellRange& range, bool on)
{
    applyFormat(range, [&](Format& f) { f.bold = on; });
}

void Sheet::setItalic(const CellRange& range, bool on)
{
    applyFormat(range, [&](Format& f) { f.italic = on; });
}

void Sheet::setUnderline(const CellRange& range, Underline underline)
{
    applyFormat(range, [&](Format& f) { f.underline = underline; });
}

void Sheet::setHorizontalAlignment(const CellRange& range, HAlign align)
{
    applyFormat(range, [&](Format& f) { f.horizontal = align; });
}

void Sheet::setVerticalAlignment(const CellRange& range, VAlign align)
{
    applyFormat(range, [&](Format& f) { f.vertical = align; });
}

void Sheet::setWrap(const CellRange& range, bool on)
{
    applyFormat(range, [&](Format& f) { f.wrap = on; });
}

void Sheet::setRotation(const CellRange& range, int degrees)
{
    checkRotation(degrees);
    applyFormat(range, [&](Format& f) { f.rotation = degrees; });
}

void Sheet::setFill(const CellRange& range, quint32 rgb)
{
    checkColour(rgb);
    applyFormat(range, [&](Format& f) { f.fill = rgb; });
}

void Sheet::clearFill(const CellRange& range)
{
    applyFormat(range, [](Format& f) { f.fill.reset(); });
}

void Sheet::setNumberFormat(const CellRange& range, const QString& format)
{
    applyFormat(range, [&](Format& f) { f.numberFormat = format; });
}

void Sheet::setBorder(const CellRange& range, Edge edge, BorderStyle style)
{
    // Each outer edge becomes a strip one cell wide: for B2:D4, Left changes B2:B4 and Bottom
    // B4:D4. Neighbours outside the range keep their own borders.
    const int r1 = range.firstRow(), r2 = range.lastRow();
    const int c1 = range.firstColumn(), c2 = range.lastColumn();
    switch (edge) {
    case Edge::Left:
        applyFormat(CellRange(r1, c1, r2, c1), [&](Format& f) { f.left = style; });
        break;
    case Edge::Right:
        applyFormat(CellRange(r1, c2, r2, c2), [&](Format& f) { f.right = style; });
        break;
    case Edge::Top:
        applyFormat(CellRange(r1, c1, r1, c2), [&](Format& f) { f.top = style; });
        break;
    case Edge::Bottom:
        applyFormat(CellRange(r2, c1, r2, c2), [&](Format& f) { f.bottom = style; });
        break;
    case Edge::InsideVertical:
        // Both cells beside an inner line carry it, so that it shows
        // whichever of them a reader asks.
        if (c1 < c2) {
            // For columns 2 to 4, the right sides of 2 and 3 are set, then the left sides of 3 and
            // 4. A single column has no inner line, and c2 - 1 would fall before c1.
            applyFormat(CellRange(r1, c1, r2, c2 - 1), [&](Format& f) { f.right = style; });
            applyFormat(CellRange(r1, c1 + 1, r2, c2), [&](Format& f) { f.left = style; });
        }
        break;
    case Edge::InsideHorizontal:
        if (r1 < r2) {
            applyFormat(CellRange(r1, c1, r2 - 1, c2), [&](Format& f) { f.bottom = style; });
            applyFormat(CellRange(r1 + 1, c1, r2, c2), [&](Format& f) { f.top = style; });
        }
        break;
    }
}

void Sheet::setBorders(const CellRange& range, BorderStyle style)
{
    applyFormat(range, [&](Format& f) { f.left = f.right = f.top = f.bottom = style; });
}

void Sheet::setOutline(const CellRange& range, BorderStyle style)
{
    for (Edge e : {Edge::Left, Edge::Top, Edge::Right, Edge::Bottom})
        setBorder(range, e, style);
}

// --- merges

void Sheet::indexMerge(const CellRange& range, bool add)
{
    for (int r = range.firstRow(); r <= range.lastRow(); ++r) {
        // Every row the merge spans gets its own copy of the range. On removal the emptied list is
        // erased as well, after which the reference is dead.
        auto& list = mergesByRow_[r];
        if (add) {
            list.push_back(range);
        } else {
            list.erase(std::remove(list.begin(), list.end(), range), list.end());
            if (list.empty())
                mergesByRow_.erase(r);
        }
    }
}

std::optional<CellRange> Sheet::mergeAt(int row, int column) const
{
    const auto it = mergesByRow_.find(row);
    if (it == mergesByRow_.end())
        return std::nullopt;
    // Merges never overlap, so the first match is the only one.
    for (const CellRange& m : it->second) {
        if (m.contains(row, column))
            return m;
    }
    return std::nullopt;
}

const std::vector<CellRange>& Sheet::mergesInRow(int row) const
{
    // Lets a row without merges return a reference too. A reference to a real list points into the
    // index, so don't hold it across a call to merge().
    static const std::vector<CellRange> none;
    const auto it = mergesByRow_.find(row);
    return it == mergesByRow_.end() ? none : it->second;
}

bool Sheet::isCovered(int row, int column) const
{
    const auto m = mergeAt(row, column);
    return m && !(m->firstRow() == row && m->firstColumn() == column);
}

void Sheet::merge(const CellRange& range)
{
    if (range.isSingleCell())
        return;

    // The merges that the range touches, and then those that the grown range
    // touches, until nothing more is drawn in.
    CellRange grown = range;
    std::vector<CellRange> absorbed;
    // Take merges B2:C3 and C1:D1, and a request for A1:B2. The first pass passes C1:D1 by in row
    // 1, then grows to A1:C3 through B2:C3; the second meets C1:D1 and grows to A1:D3. The last
    // pass changes nothing, so absorbed then lists every merge inside the final range.
    for (bool changed = true; changed;) {
        changed = false;
        absorbed.clear();
        for (int r = grown.firstRow(); r <= grown.lastRow(); ++r) {
            const auto it = mergesByRow_.find(r);
            if (it == mergesByRow_.end())
                continue;
            for (const CellRange& m : it->second) {
                if (!m.intersects(grown))
                    continue;
                // Compared with the requested range, not the grown one. Only local variables have
                // changed so far, so returning leaves the sheet untouched.
                if (m.contains(range))
                    return; // already merged as a part of a larger range
                // A merge of several rows is met once in each of them.
                if (std::find(absorbed.begin(), absorbed.end(), m) == absorbed.end())
                    absorbed.push_back(m);
                if (!grown.contains(m)) {
                    grown = grown.united(m);
                    changed = true;
                }
            }
        }
    }

    // absorbed holds copies, so removing the originals from both containers does not disturb this
    // loop.
    for (const CellRange& m : absorbed) {
        indexMerge(m, false);
        merges_.erase(std::remove(merges_.begin(), merges_.end(), m), merges_.end());
    }
    // Inserting at the lower bound keeps merges_ sorted, which the next search relies on.
    merges_.insert(std::lower_bound(merges_.begin(), merges_.end(), grown), grown);
    indexMerge(grown, true);

    // Only the top-left cell of a merge shows a value.
    for (int r = grown.firstRow(); r <= grown.lastRow(); ++r) {
        CellStore::Row* cells = cells_.rowForChange(r);
        if (!cells)
            continue;
        bool cleared = false;
        for (auto& [key, cell] : *cells) {
            if (key.column < grown.firstColumn() || key.column > grown.lastColumn() || cell.value.isEmpty() ||
                (key.row == grown.firstRow() && key.column == grown.firstColumn()))
                continue;
            // Only the value goes; the covered cell keeps its format, borders included.
            cell.value = {};
            cleared = true;
        }
        // Blank cells are dropped after the loop, not while it is still walking the row.
        if (cleared)
            cells_.dropBlanksIn(r);
    }
}

// --- columns and rows

void Sheet::setColumnWidth(int column, double width)
{
    checkColumn(column);
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(width >= 0 && width <= 255))
        throw Error(QStringLiteral("Ширината %1 на колона %2 е извън 0..255").arg(width).arg(columnName(column)));
    columns_[column].width = width;
}

double Sheet::columnWidth(int column) const
{
    const auto it = columns_.find(column);
    // An entry may exist only for its hidden flag, so the width is tested separately. A width set
    // to 0 counts as set and is returned as 0, not as the default.
    return it != columns_.end() && it->second.width ? *it->second.width : kDefaultColumnWidth;
}

bool Sheet::hasColumnWidth(int column) const
{
    const auto it = columns_.find(column);
    return it != columns_.end() && it->second.width.has_value();
}

void Sheet::setColumnHidden(int column, bool hidden)
{
    checkColumn(column);
    columns_[column].hidden = hidden;
}

bool Sheet::isColumnHidden(int column) const
{
    const auto it = columns_.find(column);
    return it != columns_.end() && it->second.hidden;
}

void Sheet::setRowHeight(int row, double points)
{
    checkRow(row);
    if (!(points >= 0 && points <= 409))
        throw Error(QStringLiteral("Височината %1 на ред %2 е извън 0..409").arg(points).arg(row));
    rowHeights_[row] = points;
    // A plain height replaces an earlier minimum, so the row no longer grows when fitted for
    // print.
    minimumRows_.erase(row);
}

void Sheet::setMinimumRowHeight(int row, double points)
{
    // Must come before the insert, because setRowHeight removes the row from minimumRows_. It also
    // throws on a bad row or height before the row is marked.
    setRowHeight(row, points);
    minimumRows_.insert(row);
}

bool Sheet::isMinimumRowHeight(int row) const { return minimumRows_.count(row) != 0; }

double Sheet::rowHeight(int row) const
{
    const auto it = rowHeights_.find(row);
    return it == rowHeights_.end() ? kDefaultRowHeight : it->second;
}

bool Sheet::hasRowHeight(int row) const { return rowHeights_.count(row) != 0; }

} // namespace workbook
