#pragma once

// One worksheet held in memory: cell values and formats, merges, column
// widths, row heights and page setup, all readable back. The xlsx writer
// cannot read a file back, so this model is what code and tests inspect.
//
// Rows and columns are 1-based. A request that no spreadsheet can hold (a
// cell beyond the sheet, a number that is not finite) throws Error.

#include "cell_format.h"
#include "cell_range.h"
#include "cell_store.h"
#include "cell_value.h"
#include "page_setup.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace workbook {

inline constexpr double kDefaultColumnWidth = 8.43; // characters of the default font
inline constexpr double kDefaultRowHeight = 15;     // points

struct ColumnInfo {
    std::optional<double> width;
    bool hidden = false;
};

// Edges of a range, as the spreadsheet's Borders(...) items name them.
enum class Edge { Left, Top, Right, Bottom, InsideVertical, InsideHorizontal };

class Sheet {
public:
    explicit Sheet(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }

    // --- values
    // The text as a spreadsheet would take it typed into a cell, without its
    // conversions: a number when wholeNumberFromText accepts it, else the
    // text unchanged; "" clears the value.
    void setCellText(int row, int column, const QString& text);
    // Always a text ("" clears the value). A text longer than 32,767
    // characters is cut to 32,767 (never inside a surrogate pair) and the cut
    // is recorded in notices().
    void setText(int row, int column, const QString& text);
    void setNumber(int row, int column, double value);
    void clearValue(int row, int column);

    // Writing into a cell that a merge covers (not its top-left cell) is
    // ignored: only the top-left cell of a merge holds a value.
    CellValue value(int row, int column) const;
    const Format& format(int row, int column) const;
    // Row by row, and in a row by column.
    const CellStore& cells() const { return cells_; }
    // The last row / column that holds a value or a format; 0 when none.
    int lastRow() const;
    int lastColumn() const;

    // --- formats over a range (every cell of it, merged ones included)
    // `change` is called with the format of each cell of the range.
    template <typename Change>
    void applyFormat(const CellRange& range, const Change& change);
    void setFormat(const CellRange& range, const Format& format);
    void setFontName(const CellRange& range, const QString& name);
    void setFontSize(const CellRange& range, double points);
    void setBold(const CellRange& range, bool on = true);
    void setItalic(const CellRange& range, bool on = true);
    void setUnderline(const CellRange& range, Underline underline);
    void setHorizontalAlignment(const CellRange& range, HAlign align);
    void setVerticalAlignment(const CellRange& range, VAlign align);
    void setWrap(const CellRange& range, bool on = true);
    void setRotation(const CellRange& range, int degrees);
    void setFill(const CellRange& range, quint32 rgb);
    void clearFill(const CellRange& range);
    void setNumberFormat(const CellRange& range, const QString& format);
    // One edge of the range: Left is the left side of its first column,
    // InsideVertical the lines between its columns, and so on.
    void setBorder(const CellRange& range, Edge edge, BorderStyle style);
    // The outer edges and every inner line of the range.
    void setBorders(const CellRange& range, BorderStyle style);
    // The outer edges only.
    void setOutline(const CellRange& range, BorderStyle style);

    // --- merges
    // Merges the range. A single cell stays a plain cell; a range inside an
    // existing merge (or equal to it) changes nothing; a range that overlaps
    // existing merges grows to the smallest range holding them all, which
    // replaces them. Values of the cells the merge covers are dropped; the
    // top-left cell keeps its value. So merges never overlap.
    void merge(const CellRange& range);
    const std::vector<CellRange>& merges() const { return merges_; } // sorted
    std::optional<CellRange> mergeAt(int row, int column) const;
    // The merges that hold cells of the row, in no order.
    const std::vector<CellRange>& mergesInRow(int row) const;
    // Inside a merge but not its top-left cell.
    bool isCovered(int row, int column) const;

    // --- columns and rows
    // Widths in characters of the default font, as the spreadsheet's
    // ColumnWidth; 0..255.
    void setColumnWidth(int column, double width);
    double columnWidth(int column) const; // kDefaultColumnWidth when not set
    bool hasColumnWidth(int column) const;
    void setColumnHidden(int column, bool hidden = true);
    bool isColumnHidden(int column) const;
    const std::map<int, ColumnInfo>& columns() const { return columns_; }

    // Heights in points; 0..409.
    void setRowHeight(int row, double points);
    // The least height the row prints with: fitting for print raises it to
    // what the row's texts need, never lowers it.
    void setMinimumRowHeight(int row, double points);
    bool isMinimumRowHeight(int row) const;
    double rowHeight(int row) const; // kDefaultRowHeight when not set
    bool hasRowHeight(int row) const;
    const std::map<int, double>& rowHeights() const { return rowHeights_; }

    // --- printing
    PageSetup& pageSetup() { return pageSetup_; }
    const PageSetup& pageSetup() const { return pageSetup_; }

    // What the sheet had to change to stay valid (texts cut to the limit).
    const QStringList& notices() const { return notices_; }

private:
    friend class Workbook;
    void rename(const QString& name) { name_ = name; }
    void storeValue(int row, int column, const CellValue& value);
    void indexMerge(const CellRange& range, bool add);

    QString name_;
    CellStore cells_;
    std::vector<CellRange> merges_;
    // The merges that touch each row, so that a lookup by cell stays cheap
    // on sheets with thousands of merged rows.
    std::unordered_map<int, std::vector<CellRange>> mergesByRow_;
    std::map<int, ColumnInfo> columns_;
    std::map<int, double> rowHeights_;
    std::set<int> minimumRows_; // rows whose height is a minimum
    PageSetup pageSetup_;
    QStringList notices_;
};

template <typename Change>
void Sheet::applyFormat(const CellRange& range, const Change& change)
{
    for (int r = range.firstRow(); r <= range.lastRow(); ++r)
        cells_.forColumns(r, range.firstColumn(), range.lastColumn(), [&](Cell& cell) { change(cell.format); });
}

} // namespace workbook
