#pragma once

// Cell addresses as the forms build them: rows and columns 1-based, ranges
// as text like "a13:c15" (letters in either case, "$" allowed) or by
// numbers.

#include <QString>

#include <optional>

namespace workbook {

inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

// "A" for 1, "Z" for 26, "AA" for 27 ... "XFD" for 16384; throws Error
// outside 1..16384.
QString columnName(int column);
// 1 for "A" or "a" ... ; nullopt for anything else or beyond "XFD".
std::optional<int> columnNumber(const QString& letters);
// "A13".
QString cellName(int row, int column);

// A rectangle of cells, always normalised so that first <= last.
class CellRange {
public:
    // One cell; throws Error when it lies outside the sheet.
    CellRange(int row, int column);
    // Any two corners; throws Error when one lies outside the sheet.
    CellRange(int firstRow, int firstColumn, int lastRow, int lastColumn);
    // "a13:c15", "B2", "$A$1:$B$2"; throws Error on any other text.
    CellRange(const QString& text);
    CellRange(const char* text) : CellRange(QString::fromUtf8(text)) {}

    static std::optional<CellRange> tryParse(const QString& text);

    int firstRow() const { return firstRow_; }
    int firstColumn() const { return firstColumn_; }
    int lastRow() const { return lastRow_; }
    int lastColumn() const { return lastColumn_; }
    int rowCount() const { return lastRow_ - firstRow_ + 1; }
    int columnCount() const { return lastColumn_ - firstColumn_ + 1; }
    bool isSingleCell() const { return firstRow_ == lastRow_ && firstColumn_ == lastColumn_; }

    bool contains(int row, int column) const;
    bool contains(const CellRange& other) const;
    bool intersects(const CellRange& other) const;
    // The smallest range that holds both.
    CellRange united(const CellRange& other) const;

    // "A13:C15", or "A13" for one cell.
    QString toString() const;

    bool operator==(const CellRange&) const = default;
    bool operator<(const CellRange& o) const;

private:
    int firstRow_;
    int firstColumn_;
    int lastRow_;
    int lastColumn_;
};

// Throws Error unless 1 <= row <= kMaxRows and 1 <= column <= kMaxColumns.
void checkCell(int row, int column);
void checkColumn(int column);
void checkRow(int row);

} // namespace workbook
