#pragma once

// The cells of one report grid as the fills write them and as the
// spreadsheet forms read them back ("the grid as displayed"). Needs no
// widget: the fills and forms are tested without a window.
//
// Rows and columns are 0-based ints (no 16-bit limit). Reads outside the
// table give the empty text and default formats; writes outside it are
// ignored, so a fill can never corrupt memory.

#include "cell_alignment.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace grid {

// How equal neighbouring texts merge. The numbers are the toolkit values the
// report routines use.
enum class MergeMode : std::uint8_t {
    Never = 0,
    // Rows with their merge flag merge across; columns with theirs merge down.
    Free = 1,
    // Only across, in rows whose merge flag is set.
    RestrictRows = 2,
    // Only down, in columns whose merge flag is set.
    RestrictColumns = 3,
};

// A merged block of cells: top-left cell and extent. Every cell of a block
// holds the same text.
struct CellSpan {
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
    friend bool operator==(const CellSpan&, const CellSpan&) = default;
};

class GridData {
public:
    // A new column's width and a row's height, in twips.
    static constexpr int kDefaultColWidth = 960;
    static constexpr int kDefaultRowHeight = 240;

    GridData() = default;
    GridData(int rows, int cols);

    // Shape. Growing keeps every cell; new cells are empty with default
    // formats; shrinking drops the cells beyond the new count.
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void setRows(int rows);
    // Room for that many rows, so that a fill growing row by row does not
    // move the cells again and again; the shape stays.
    void reserveRows(int rows);
    void setCols(int cols);

    // Fixed rows stay on top and fixed columns on the left while the body
    // scrolls. The counts read back never exceed the rows or columns.
    int fixedRows() const;
    int fixedCols() const;
    void setFixedRows(int count);
    void setFixedCols(int count);

    // Cells.
    const QString& text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    bool bold(int row, int col) const;
    void setBold(int row, int col, bool bold);
    // An invalid colour means the view's default.
    QColor foreColor(int row, int col) const;
    void setForeColor(int row, int col, const QColor& color);
    QColor backColor(int row, int col) const;
    void setBackColor(int row, int col, const QColor& color);
    // The cell's own alignment (Inherit when it has none) …
    Alignment alignment(int row, int col) const;
    void setAlignment(int row, int col, Alignment alignment);
    // … and the one it is shown with.
    Alignment effectiveAlignment(int row, int col) const;
    // The name of a picture shown in the cell ("" for none); the view
    // resolves names to images.
    QString picture(int row, int col) const;
    void setPicture(int row, int col, const QString& key);

    // Whole-row conveniences the report routines share.
    void setRowText(int row, const QString& text);
    void setRowColors(int row, const QColor& fore, const QColor& back);

    // Empties every cell (text, picture, formats). Shape, fixed counts,
    // widths, heights and merge flags stay.
    void clear();

    // Rows.
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    int rowHeight(int row) const; // twips
    bool hasOwnRowHeight(int row) const;
    void setRowHeight(int row, int twips); // negative: back to the default

    // Columns. Width 0 hides a column.
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    int colWidth(int col) const; // twips
    void setColWidth(int col, int twips); // negative: back to the default
    // The widths of the first columns, one a column from column 0.
    void setColWidths(const std::vector<int>& twips);
    bool colHidden(int col) const { return colWidth(col) == 0; }
    Alignment colAlignment(int col) const;
    void setColAlignment(int col, Alignment alignment);

    // Whole grid.
    MergeMode mergeCells() const { return mergeMode_; }
    void setMergeCells(MergeMode mode);
    // Whether the texts of the fixed rows wrap (headings in a taller row).
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on) { wordWrap_ = on; }
    // Read by the layouts' width formulas; the view draws one-pixel lines.
    int gridLineWidth() const { return gridLineWidth_; }
    void setGridLineWidth(int width) { gridLineWidth_ = width < 0 ? 0 : width; }
    // The first body row shown; views keep it across a refill.
    int topRow() const { return topRow_; }
    void setTopRow(int row) { topRow_ = row < 0 ? 0 : row; }

    // The merged blocks (at least two cells each, never overlapping),
    // computed once after a change, in one pass over the cells.
    const std::vector<CellSpan>& spans() const;
    // The block holding a cell; 1×1 at the cell when it is not merged.
    CellSpan spanAt(int row, int col) const;

private:
    enum CellFlag : std::uint8_t { Bold = 1, HasFore = 2, HasBack = 4 };
    struct Cell {
        QString text;
        QRgb fore = 0;
        QRgb back = 0;
        std::uint16_t picture = 0; // 1-based index into pictureKeys_
        Alignment alignment = Alignment::Inherit;
        std::uint8_t flags = 0;
    };
    struct RowInfo {
        int height = -1;
        bool merge = false;
    };
    struct ColInfo {
        int width = -1;
        Alignment alignment = Alignment::General;
        bool merge = false;
    };

    bool inRange(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
    const Cell* cellAt(int row, int col) const;
    Cell* cellAt(int row, int col);
    void setFlag(int row, int col, CellFlag flag, bool on);
    void spansChanged() { spansValid_ = false; }

    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    std::vector<Cell> cells_; // row-major
    std::vector<RowInfo> rowInfo_;
    std::vector<ColInfo> colInfo_;
    MergeMode mergeMode_ = MergeMode::Never;
    bool wordWrap_ = false;
    int gridLineWidth_ = 1;
    int topRow_ = 0;
    QStringList pictureKeys_;
    QHash<QString, std::uint16_t> pictureIndex_;

    mutable bool spansValid_ = false;
    mutable std::vector<CellSpan> spans_;
    mutable bool spanIndexValid_ = false;
    mutable std::vector<int> spanIndex_; // per cell: index into spans_, or -1
};

} // namespace grid
