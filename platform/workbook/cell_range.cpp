/*
 * Converts between cell addresses as text and 1-based row and column numbers, and does the
 * geometry of cell rectangles. Text passes through one pattern and then the numeric limits.
 * tryParse reports bad text as nullopt, while the constructors throw Error. Each constructor ends
 * in the four-number one or copies a range built by it, so the corners are ordered and inside the
 * sheet, and the other methods rely on that.
 */
#include "cell_range.h"

#include "workbook_error.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace workbook {

void checkRow(int row)
{
    if (row < 1 || row > kMaxRows)
        throw Error(QStringLiteral("Ред %1 е извън листа (1..%2)").arg(row).arg(kMaxRows));
}

void checkColumn(int column)
{
    if (column < 1 || column > kMaxColumns)
        throw Error(QStringLiteral("Колона %1 е извън листа (1..%2)").arg(column).arg(kMaxColumns));
}

void checkCell(int row, int column)
{
    checkRow(row);
    checkColumn(column);
}

QString columnName(int column)
{
    checkColumn(column);
    QString name;
    // Letters are the digits 1 to 26 with no zero, hence the n - 1. For 28: 27 % 26 = 1 gives B,
    // then n = 27 / 26 = 1 gives A, so the name is "AB".
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

std::optional<int> columnNumber(const QString& letters)
{
    // Three letters reach past the last column already, and the limit keeps n far from overflow.
    if (letters.isEmpty() || letters.size() > 3)
        return std::nullopt;
    int n = 0;
    for (const QChar ch : letters) {
        const char16_t u = ch.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return std::nullopt;
        // "AB" gives 1, then 1 * 26 + 2 = 28, the inverse of columnName.
        n = n * 26 + (u - u'A' + 1);
    }
    if (n > kMaxColumns)
        return std::nullopt;
    return n;
}

QString cellName(int row, int column)
{
    checkRow(row);
    return columnName(column) + QString::number(row);
}

CellRange::CellRange(int row, int column) : CellRange(row, column, row, column) {}

CellRange::CellRange(int firstRow, int firstColumn, int lastRow, int lastColumn)
    : firstRow_(std::min(firstRow, lastRow)),
      firstColumn_(std::min(firstColumn, lastColumn)),
      lastRow_(std::max(firstRow, lastRow)),
      lastColumn_(std::max(firstColumn, lastColumn))
{
    // With the corners already sorted, these two checks bound all four numbers.
    checkCell(firstRow_, firstColumn_);
    checkCell(lastRow_, lastColumn_);
}

namespace {

// Only plain ASCII letters and digits: a Cyrillic "А" must never pass for
// the Latin column letter.
const QRegularExpression& rangePattern()
{
    // Seven digits are enough for the last row and always fit an int. The second corner is
    // optional, but a colon without one fails the match.
    static const QRegularExpression re(QStringLiteral(
        "^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})(?::\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7}))?$"));
    return re;
}

std::optional<int> rowNumber(const QString& digits)
{
    bool ok = false;
    const int n = digits.toInt(&ok);
    // The pattern lets through "0" and numbers such as 9999999, which are refused here.
    if (!ok || n < 1 || n > kMaxRows)
        return std::nullopt;
    return n;
}

} // namespace

std::optional<CellRange> CellRange::tryParse(const QString& text)
{
    const auto m = rangePattern().match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const auto c1 = columnNumber(m.captured(1));
    const auto r1 = rowNumber(m.captured(2));
    if (!c1 || !r1)
        return std::nullopt;
    // Group 3 takes part only when the text has a colon.
    if (!m.hasCaptured(3))
        return CellRange(*r1, *c1);
    const auto c2 = columnNumber(m.captured(3));
    const auto r2 = rowNumber(m.captured(4));
    if (!c2 || !r2)
        return std::nullopt;
    return CellRange(*r1, *c1, *r2, *c2);
}

// Starts as A1 because there is no default constructor; the parsed range then replaces it.
CellRange::CellRange(const QString& text) : CellRange(1, 1)
{
    const auto r = tryParse(text);
    if (!r)
        throw Error(QStringLiteral("Неправилен адрес на клетки: \"%1\"").arg(text));
    *this = *r;
}

bool CellRange::contains(int row, int column) const
{
    return row >= firstRow_ && row <= lastRow_ && column >= firstColumn_ && column <= lastColumn_;
}

bool CellRange::contains(const CellRange& o) const
{
    // Both are rectangles, so holding two opposite corners means holding every cell between them.
    return contains(o.firstRow_, o.firstColumn_) && contains(o.lastRow_, o.lastColumn_);
}

bool CellRange::intersects(const CellRange& o) const
{
    // Edges are inclusive, so ranges that share just one cell intersect, while A1:B2 and C1:D2 do
    // not.
    return firstRow_ <= o.lastRow_ && o.firstRow_ <= lastRow_ && firstColumn_ <= o.lastColumn_
        && o.firstColumn_ <= lastColumn_;
}

CellRange CellRange::united(const CellRange& o) const
{
    // The result may cover cells that are in neither range: A1 and C3 give A1:C3.
    return CellRange(std::min(firstRow_, o.firstRow_), std::min(firstColumn_, o.firstColumn_),
                     std::max(lastRow_, o.lastRow_), std::max(lastColumn_, o.lastColumn_));
}

QString CellRange::toString() const
{
    const QString first = cellName(firstRow_, firstColumn_);
    if (isSingleCell())
        return first;
    return first + QLatin1Char(':') + cellName(lastRow_, lastColumn_);
}

bool CellRange::operator<(const CellRange& o) const
{
    // Orders by the top left corner, row first, then by the other corner: A1, A1:B2, B1, A2.
    return std::tie(firstRow_, firstColumn_, lastRow_, lastColumn_)
        < std::tie(o.firstRow_, o.firstColumn_, o.lastRow_, o.lastColumn_);
}

} // namespace workbook
