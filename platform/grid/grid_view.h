#pragma once

// The report grid on screen: the fixed rows stay on top and the fixed
// columns on the left while the body scrolls, equal neighbouring texts of
// flagged rows and columns show as one cell, widths are twips (twips ×
// logical dpi / 1440 pixels), a width of 0 hides a column, and the top row
// and current row survive a refill. Selection is by whole rows.
//
// Four table views share the model: the body (with the scroll bars) and,
// in its viewport margins, the fixed rows, the fixed columns and the corner
// where both meet. The user widens a column by dragging its right edge in
// the fixed rows; the width goes back to the model in twips.

#include "grid_model.h"

#include <QFontMetrics>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <vector>

class QTableView;

namespace grid {

class GridPane;

class GridView : public QWidget {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    void setModel(GridModel* model);
    GridModel* model() const { return model_; }

    // -1 when no row is current.
    int currentRow() const;
    // Makes `row` current and selected, scrolling it into view.
    void setCurrentRow(int row);

    // The first body row shown.
    int topRow() const;
    // Scrolls `row` to the top of the body, as far as the scroll range
    // allows; rows outside the grid are ignored.
    void setTopRow(int row);

    // Off: the view neither paints nor follows the model until switched on
    // again, then catches up once (fills run with it off).
    void setRedraw(bool on);
    bool redraw() const { return redraw_; }

    // Sizes every shown column to its widest single-column text (the fixed
    // rows and the first `maxBodyRows` body rows) and stores the widths in
    // the model, in twips. Hidden columns stay hidden.
    void fitColumns(int maxBodyRows = 1000);

    // The grid's own width in twips, for the layouts' width formulas.
    int widthTwips() const;
    int twipsToPixelsX(int twips) const;
    int pixelsToTwipsX(int pixels) const;
    // The heights and widths the panes show, in pixels: a shown column is
    // never narrower than its headings need, nor than its widest amount.
    int rowPixels(int row) const;
    int columnPixels(int col) const;

    QTableView* bodyView() const;
    QTableView* fixedRowsView() const;
    QTableView* fixedColumnsView() const;
    QTableView* cornerView() const;

signals:
    // Enter or Return on the current row, or a double click on a body row.
    void rowActivated(int row);
    // A double click on the fixed rows.
    void headerDoubleClicked();
    void currentRowChanged(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void modelAboutToBeReset();
    void modelWasReset();
    void onGeometryChanged();
    void onFixedCountsChanged();
    void onBodyScrolled();

    void applyAll();
    void applyStructure();
    void applyGeometry();
    void placePanes();
    void scrollRowToTop(int row);
    void ensureRowVisible(int row);
    void selectRow(int row);
    int firstBodyColumn() const;
    int defaultRowPixels() const;
    // The fonts of a cell and the room around its text, for the widths.
    struct TextMeasure {
        QFontMetrics plain;
        QFontMetrics bold;
        int padding;   // beside the text, with the grid line
        int iconWidth; // a picture beside the text
    };
    TextMeasure textMeasure() const;
    int textPixels(const QString& text, const QFontMetrics& fm, bool wraps) const;
    void collectAmounts();
    void measureHeadings();
    bool handleHeaderMouse(GridPane* pane, QEvent* event);
    int resizeHandleAt(GridPane* pane, int x) const;

    GridPane* body_ = nullptr;
    GridPane* top_ = nullptr;
    GridPane* left_ = nullptr;
    GridPane* corner_ = nullptr;
    QPointer<GridModel> model_;

    bool redraw_ = true;
    bool pendingAll_ = false;
    bool pendingGeometry_ = false;
    bool resetPending_ = false;
    bool applying_ = false;
    int savedCurrent_ = -1;
    int savedHorizontal_ = 0;
    int hiddenRows_ = 0;
    std::vector<int> ownHeightRows_;
    std::vector<int> headingRoom_; // per column: what its headings and amounts need, in pixels
    // Per column, the longest amounts of its body cells, plain and bold.
    struct LongestAmounts {
        qsizetype length = 0;
        // distinct texts only: a large report repeats its amounts often
        QSet<QString> plain;
        QSet<QString> bold;
    };
    std::vector<LongestAmounts> amounts_;
    // What the amounts need per column, as last measured: kept until the
    // texts, the font or the padding change (geometry passes are many).
    struct AmountRoom {
        bool valid = false;
        QFont font;
        int dpi = 0;
        int padding = 0;
        std::vector<int> pixels;
    } amountRoom_;
    int fixedWidth_ = 0;
    int fixedHeight_ = 0;

    struct ColumnDrag {
        int col = -1;
        int startX = 0;
        int startWidth = 0;
    } drag_;
};

} // namespace grid
