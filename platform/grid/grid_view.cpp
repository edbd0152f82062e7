/*
 * Shows one grid model in four table views that act as one: the body scrolls, and the top, left
 * and corner panes lie in its margins and follow its scroll bars. Model signals arrive here and
 * lead either to a full apply (spans, hidden rows, sizes, selection, scroll position) or to a
 * geometry pass alone. While redraw is off or a reset is under way the work is only marked as
 * pending. Structure must be applied before geometry, because it gathers the amounts that the
 * column widths are measured from, and scroll positions come last, once the ranges are right.
 */
#include "grid_view.h"

#include "cell_alignment.h"
#include "grid_pane.h"
#include "pane_spans.h"
#include "twips.h"
#include "widget_tools.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace grid {

namespace {

// How near a column's right edge in the fixed rows the drag handle reaches.
constexpr int kGripPixels = 4;
// The narrowest a drag makes a column, so it never vanishes by accident
// (width 0 means hidden).
constexpr int kMinDragPixels = 4;

void syncScrollBars(QScrollBar* a, QScrollBar* b)
{
    // The two-way link comes to rest because setValue signals only when the value changes. The
    // bars need equal ranges: one with a shorter range clamps the value, and the clamped value
    // travels back to the other.
    QObject::connect(a, &QScrollBar::valueChanged, b, &QScrollBar::setValue);
    QObject::connect(b, &QScrollBar::valueChanged, a, &QScrollBar::setValue);
}

// A fixed pane never scrolls along the direction it is fixed in.
void pinScrollBar(QScrollBar* bar)
{
    // Setting 0 runs this slot once more with 0, where it stops.
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar](int value) {
        if (value != 0)
            bar->setValue(0);
    });
}

void applySpans(QTableView* pane, const std::vector<CellSpan>& spans)
{
    // setSpan only adds, so blocks of the previous fill would otherwise stay.
    pane->clearSpans();
    for (const CellSpan& s : spans)
        pane->setSpan(s.row, s.col, s.rowSpan, s.colSpan);
}

} // namespace

GridView::GridView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    body_ = new GridPane(GridPane::Kind::Body, this);
    layout->addWidget(body_);
    // Focus given to the view lands in the body, which handles the keys.
    setFocusProxy(body_);

    // Children of the body, so they sit in its viewport margins.
    corner_ = new GridPane(GridPane::Kind::Corner, body_);
    top_ = new GridPane(GridPane::Kind::Top, body_);
    left_ = new GridPane(GridPane::Kind::Left, body_);
    // A click in the fixed columns thus leaves the keyboard with the body.
    left_->setFocusProxy(body_);
    for (GridPane* pane : {corner_, top_, left_}) {
        // Fixed cells without a colour of their own look like headings.
        QPalette pal = pane->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        pane->setPalette(pal);
        pane->hide();
    }
    for (GridPane* pane : {corner_, top_}) {
        // Without tracking, moves arrive only while a button is held, and the resize cursor could
        // not appear on hovering.
        pane->viewport()->setMouseTracking(true);
        pane->viewport()->installEventFilter(this);
    }
    // The left pane is watched for the wheel; its mouse events pass through eventFilter untouched.
    left_->viewport()->installEventFilter(this);
    pinScrollBar(corner_->horizontalScrollBar());
    pinScrollBar(corner_->verticalScrollBar());
    pinScrollBar(top_->verticalScrollBar());
    pinScrollBar(left_->horizontalScrollBar());
    body_->viewport()->installEventFilter(this);

    syncScrollBars(body_->horizontalScrollBar(), top_->horizontalScrollBar());
    syncScrollBars(body_->verticalScrollBar(), left_->verticalScrollBar());
    // A pane that lays out later than the body clamps its copy of the scroll
    // position; put it back in line.
    connect(top_, &GridPane::geometriesUpdated, this,
            [this] { top_->horizontalScrollBar()->setValue(body_->horizontalScrollBar()->value()); });
    connect(left_, &GridPane::geometriesUpdated, this,
            [this] { left_->verticalScrollBar()->setValue(body_->verticalScrollBar()->value()); });
    // Keeps the grid's top row in step with scrolling by the user.
    connect(body_->verticalScrollBar(), &QScrollBar::valueChanged, this, &GridView::onBodyScrolled);
    connect(body_, &GridPane::geometriesUpdated, this, &GridView::placePanes);

    connect(body_, &GridPane::enterPressed, this, [this] {
        const int row = currentRow();
        if (row >= 0)
            emit rowActivated(row);
    });
    // The top and corner panes are left out: eventFilter turns their double clicks into
    // headerDoubleClicked.
    for (GridPane* pane : {body_, left_}) {
        connect(pane, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
            if (index.isValid())
                emit rowActivated(index.row());
        });
    }
}

GridView::~GridView()
{
    // The panes outlive this destructor (QWidget deletes children later) and
    // signal while they go; nothing may reach this view then.
    for (GridPane* pane : {body_, top_, left_, corner_}) {
        disconnect(pane, nullptr, this, nullptr);
        disconnect(pane->horizontalScrollBar(), nullptr, this, nullptr);
        disconnect(pane->verticalScrollBar(), nullptr, this, nullptr);
        pane->viewport()->removeEventFilter(this);
        // There is no selection model until a model has been set.
        if (pane->selectionModel())
            disconnect(pane->selectionModel(), nullptr, this, nullptr);
    }
}

QTableView* GridView::bodyView() const { return body_; }
QTableView* GridView::fixedRowsView() const { return top_; }
QTableView* GridView::fixedColumnsView() const { return left_; }
QTableView* GridView::cornerView() const { return corner_; }

// Attaches a model, which stays owned by the caller; null detaches the current one. The panes take
// the model before this view connects to it, so on a reset their own slots run first and applyAll
// finds the headers already rebuilt for the new shape.
void GridView::setModel(GridModel* model)
{
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    for (GridPane* pane : {body_, top_, left_, corner_})
        pane->setModel(model);
    if (!model)
        return;

    // Body and left pane share one selection, so a row picked in either is marked in both. Qt does
    // not delete a replaced selection model, hence the delete by hand.
    QItemSelectionModel* own = left_->selectionModel();
    left_->setSelectionModel(body_->selectionModel());
    delete own;

    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &GridView::modelAboutToBeReset);
    connect(model, &QAbstractItemModel::modelReset, this, &GridView::modelWasReset);
    connect(model, &GridModel::geometryChanged, this, &GridView::onGeometryChanged);
    connect(model, &GridModel::fixedCountsChanged, this, &GridView::onFixedCountsChanged);
    connect(model, &GridModel::topRowRequested, this, &GridView::setTopRow);
    connect(body_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });

    // Nothing is carried over from an earlier model. With resetPending_ set, the new model is
    // treated like one that has just been reset, and signals arriving before applyAll has run are
    // only noted.
    savedCurrent_ = -1;
    savedHorizontal_ = 0;
    resetPending_ = true;
    if (redraw_)
        applyAll();
    else
        pendingAll_ = true;
}

// --- model notifications ---------------------------------------------------

void GridView::modelAboutToBeReset()
{
    // A second reset before the view caught up keeps what the first saved.
    if (resetPending_)
        return;
    // Saved before the reset completes, because the reset invalidates the current index and the
    // panes' layout. The top row goes into the grid itself, so a fill may still overwrite it with
    // setTopRow.
    savedCurrent_ = currentRow();
    savedHorizontal_ = body_->horizontalScrollBar()->value();
    model_->noteTopRow(topRow());
    resetPending_ = true;
}

void GridView::modelWasReset()
{
    // With redraw off, resetPending_ stays set, and further resets keep the row and scroll
    // position saved first.
    if (redraw_)
        applyAll();
    else
        pendingAll_ = true;
}

void GridView::onGeometryChanged()
{
    // In the middle of a reset the panes' headers may not match the grid yet, so sizes wait for
    // applyAll.
    if (redraw_ && !resetPending_)
        applyGeometry();
    else
        pendingGeometry_ = true;
}

void GridView::onFixedCountsChanged()
{
    if (redraw_ && !resetPending_) {
        // Read before rows are hidden or shown, which changes the row found at the top of the
        // body.
        const int top = topRow();
        // While this is set, onBodyScrolled does not write passing scroll positions into the grid.
        applying_ = true;
        applyStructure();
        applyGeometry();
        applying_ = false;
        scrollRowToTop(std::max(top, model_->grid().fixedRows()));
    } else {
        pendingAll_ = true;
    }
}

void GridView::onBodyScrolled()
{
    // Only scrolling outside an update counts as a new top row.
    if (model_ && !applying_ && !resetPending_)
        model_->noteTopRow(topRow());
}

// Switches painting and updating off and on. Calls are not counted: one call with true ends any
// number of calls with false.
void GridView::setRedraw(bool on)
{
    if (on == redraw_)
        return;
    redraw_ = on;
    // Switched on in the middle of a fill, the end of the fill catches up.
    if (on && model_ && !model_->filling()) {
        // A full apply includes the geometry, so at most one of the two runs.
        if (pendingAll_)
            applyAll();
        else if (pendingGeometry_)
            applyGeometry();
        pendingAll_ = pendingGeometry_ = false;
    }
    // Painting is allowed again only after the panes have caught up, so no half-applied state
    // shows.
    setUpdatesEnabled(on);
}

// --- applying the model to the panes -----------------------------------------

void GridView::applyAll()
{
    pendingAll_ = pendingGeometry_ = false;
    if (!model_) {
        resetPending_ = false;
        return;
    }
    applying_ = true;
    applyStructure();
    applyGeometry();
    // Scroll bars clamp to their current range, so all four panes are laid out before any position
    // is restored.
    for (GridPane* pane : {body_, top_, left_, corner_})
        pane->layoutNow();

    const GridData& g = model_->grid();
    // If the grid has shrunk below the saved row, no row is made current.
    if (savedCurrent_ >= 0 && savedCurrent_ < g.rows())
        selectRow(savedCurrent_);
    body_->horizontalScrollBar()->setValue(savedHorizontal_);
    // The grid keeps its top row while it still has that row.
    const int top = g.topRow();
    // With a top row of 40 and a refill of only 10 rows, the body starts again at its first row
    // below the fixed ones.
    scrollRowToTop(top >= g.fixedRows() && top < g.rows() ? top : g.fixedRows());
    applying_ = false;
    // Cleared last, so the scrolling above was not taken for the user's.
    resetPending_ = false;
}

// Applies merged blocks, hidden fixed rows and wrapping, then gathers the amounts. Needs a model,
// and must run before applyGeometry.
void GridView::applyStructure()
{
    const GridData& g = model_->grid();
    const int fixedRows = g.fixedRows();
    const PaneSpans spans = splitSpansIntoPanes(g);
    applySpans(corner_, spans.corner);
    applySpans(top_, spans.top);
    applySpans(left_, spans.left);
    applySpans(body_, spans.body);

    // The fixed rows show in the top panes only.
    const int hideUpTo = std::min(std::max(hiddenRows_, fixedRows), g.rows());
    // The loop also covers rows that were fixed last time. Going from 3 fixed rows to 1, it hides
    // row 0 and shows rows 1 and 2 again.
    for (GridPane* pane : {body_, left_}) {
        for (int r = 0; r < hideUpTo; ++r)
            pane->setRowHidden(r, r < fixedRows);
    }
    hiddenRows_ = fixedRows;
    // Headings wrap within their taller rows; body rows stay one line.
    for (GridPane* pane : {top_, corner_})
        pane->setWordWrap(g.wordWrap());
    for (GridPane* pane : {body_, left_})
        pane->setWordWrap(false);
    collectAmounts();
}

void GridView::collectAmounts()
{
    // Texts change only with a fill, so the candidates are gathered once per
    // fill; their widths are measured again when the font changes.
    const GridData& g = model_->grid();
    // Hidden columns get an entry too, so the index here is the grid's column number.
    amounts_.assign(g.cols(), LongestAmounts{});
    amountRoom_.valid = false;
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            // A text shorter than the column's longest amount cannot count:
            // it is passed over before the dearer checks.
            const QString& text = g.text(r, c);
            LongestAmounts& a = amounts_[c];
            if (text.isEmpty() || text.size() < a.length || !looksNumeric(text))
                continue;
            const CellSpan span = g.spanAt(r, c);
            // A text spread over several columns says nothing about the width of one. A block that
            // only goes down counts once, at its top cell.
            if (span.colSpan > 1 || span.row != r || span.col != c)
                continue;
            // Measured as shown, with the blanks some fills put before a
            // number.
            if (text.size() > a.length)
                a = LongestAmounts{text.size(), {}, {}};
            (g.bold(r, c) ? a.bold : a.plain).insert(text);
        }
}

// The larger of the two heights wins: 240 twips are 16 pixels at 96 dpi, but a font 17 pixels high
// gives 21.
int GridView::defaultRowPixels() const
{
    const QFontMetrics fm(font());
    // Rows follow the font's own height, not the font scale: the design
    // height in pixels, or the font's line with its margins.
    return std::max(twipsToPixels(GridData::kDefaultRowHeight, logicalDpiY()), fm.height() + 4);
}

int GridView::rowPixels(int row) const
{
    if (!model_)
        return 0;
    const GridData& g = model_->grid();
    const int base = defaultRowPixels();
    // Rows without a height of their own take the base directly, with no rounding.
    if (!g.hasOwnRowHeight(row))
        return base;
    // Heights are kept relative to the default row, so a heading of three
    // rows' height holds three lines in whatever font the screen uses.
    return static_cast<int>(std::lround(static_cast<double>(g.rowHeight(row)) * base / GridData::kDefaultRowHeight));
}

// The width a column is shown with: the model's width, raised to the room measured for its
// headings and amounts. A width of 40 with a room of 52 gives 52.
int GridView::columnPixels(int col) const
{
    if (!model_)
        return 0;
    const int width = twipsToPixelsX(model_->grid().colWidth(col));
    // A hidden column stays hidden, whatever room its texts would need.
    if (width <= 0)
        return width;
    // The room list is empty until measureHeadings has run, hence the bounds check.
    return col < int(headingRoom_.size()) ? std::max(width, headingRoom_[col]) : width;
}

// Collects the metrics and allowances that fitColumns and measureHeadings share, so both reckon
// alike. With a focus margin of 2 and a line of 1, margin is 3 and the padding 2 * 3 + 1 + 1 = 8;
// a 16-pixel icon takes 22.
GridView::TextMeasure GridView::textMeasure() const
{
    QFont boldFont = font();
    boldFont.setBold(true);
    const int margin = body_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, body_) + 1;
    const int lineWidth = model_ ? model_->grid().gridLineWidth() : 1;
    const int iconWidth = body_->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, body_) + 2 * margin;
    return TextMeasure{QFontMetrics(font()), QFontMetrics(boldFont), 2 * margin + lineWidth + 1, iconWidth};
}

int GridView::textPixels(const QString& text, const QFontMetrics& fm, bool wraps) const
{
    if (!wraps)
        return fm.horizontalAdvance(text);
    // A wrapping text needs room for its longest word only.
    int w = 0;
    // Splits at blanks only, which agrees with GridDelegate: it keeps hyphenated words in one
    // piece when the text wraps.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        w = std::max(w, fm.horizontalAdvance(word));
    return w;
}

void GridView::measureHeadings()
{
    // The widths come from layouts in twips, drawn for a narrower font:
    // no shown column is narrower than its headings need, and an amount is
    // never shown cut. The widths in the model (and so the stored ones)
    // stay as they are.
    const GridData& g = model_->grid();
    const TextMeasure m = textMeasure();
    AmountRoom& room = amountRoom_;
    // Measuring is repeated only after a new fill or a change of font, resolution or padding.
    // Dragging a column, which comes through here on each move, reuses the stored pixels.
    if (!room.valid || room.font != font() || room.dpi != logicalDpiX() || room.padding != m.padding) {
        room.pixels.assign(amounts_.size(), 0);
        for (std::size_t c = 0; c < amounts_.size(); ++c) {
            for (const QString& text : amounts_[c].plain)
                room.pixels[c] = std::max(room.pixels[c], m.plain.horizontalAdvance(text) + m.padding);
            for (const QString& text : amounts_[c].bold)
                room.pixels[c] = std::max(room.pixels[c], m.bold.horizontalAdvance(text) + m.padding);
        }
        room.valid = true;
        room.font = font();
        room.dpi = logicalDpiX();
        room.padding = m.padding;
    }
    // Starts anew on each run from the room for amounts; the headings below can only raise it.
    headingRoom_.assign(g.cols(), 0);
    for (int c = 0; c < g.cols() && c < int(room.pixels.size()); ++c)
        headingRoom_[c] = room.pixels[c];
    const auto need = [&](int r, int c) {
        int w = textPixels(g.text(r, c), g.bold(r, c) ? m.bold : m.plain, g.wordWrap());
        if (!g.picture(r, c).isEmpty())
            w += m.iconWidth;
        // An empty cell asks for nothing, not even the padding.
        return w > 0 ? w + m.padding : 0;
    };
    const auto shown = [&](int c) { return !g.colHidden(c) && g.colWidth(c) > 0; };
    // Single cells first, then each wider heading shares what its columns
    // still lack among them.
    for (int r = 0; r < g.fixedRows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            const CellSpan span = g.spanAt(r, c);
            // A block is handled at its top-left cell, so its text is measured once. Headings
            // merged only downwards belong to this pass.
            if (span.row == r && span.col == c && span.colSpan == 1 && shown(c))
                headingRoom_[c] = std::max(headingRoom_[c], need(r, c));
        }
    for (int r = 0; r < g.fixedRows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            const CellSpan span = g.spanAt(r, c);
            // The wide headings come second because they build on the room that the single cells
            // have claimed.
            if (span.row != r || span.col != c || span.colSpan == 1)
                continue;
            std::vector<int> cols;
            int have = 0;
            for (int k = c; k < std::min(g.cols(), c + span.colSpan); ++k)
                if (shown(k)) {
                    cols.push_back(k);
                    // Counts the width a column will really be shown with, so a heading that
                    // already fits adds nothing.
                    have += std::max(headingRoom_[k], twipsToPixelsX(g.colWidth(k)));
                }
            // Three columns shown at 50, 60 and 40 pixels have 150; a heading needing 157 lacks 7.
            const int lack = need(r, c) - have;
            if (lack <= 0 || cols.empty())
                continue;
            for (std::size_t i = 0; i < cols.size(); ++i) {
                const int k = cols[i];
                // The remainder goes to the first columns one pixel each: 7 over three columns is
                // 3, 2 and 2, giving 53, 62 and 42, which add up to the needed 157.
                const int share = lack / int(cols.size()) + (int(i) < lack % int(cols.size()) ? 1 : 0);
                headingRoom_[k] = std::max(headingRoom_[k], twipsToPixelsX(g.colWidth(k))) + share;
            }
        }
}

// Sets row heights, column widths, hidden columns and the size of the fixed area in all panes.
// Needs a model and the amounts from applyStructure.
void GridView::applyGeometry()
{
    const GridData& g = model_->grid();
    const int fixedRows = g.fixedRows();
    const int fixedCols = g.fixedCols();
    const int baseRow = defaultRowPixels();
    // Must come before any call of columnPixels, which reads the room measured here.
    measureHeadings();

    std::vector<int> ownRows;
    for (int r = 0; r < g.rows(); ++r) {
        if (g.hasOwnRowHeight(r))
            ownRows.push_back(r);
    }
    for (GridPane* pane : {body_, top_, left_, corner_}) {
        QHeaderView* rows = pane->verticalHeader();
        rows->setDefaultSectionSize(baseRow);
        // Rows that had their own height last time first go back to the default, as the new grid
        // may not give them one. Some of them may no longer exist.
        for (int r : ownHeightRows_) {
            if (r < g.rows())
                rows->resizeSection(r, baseRow);
        }
        for (int r : ownRows)
            rows->resizeSection(r, rowPixels(r));
        for (int c = 0; c < g.cols(); ++c) {
            const int width = columnPixels(c);
            // The body and the top pane leave the fixed columns to the left and corner panes.
            // Those two keep the further columns, which fall outside their width.
            const bool fixedHere = (pane == body_ || pane == top_) && c < fixedCols;
            if (width > 0)
                pane->setColumnWidth(c, width);
            pane->setColumnHidden(c, width == 0 || fixedHere);
        }
    }
    // Replaced only after the loop, since each pane needs the previous list.
    ownHeightRows_ = std::move(ownRows);

    // Summed with the same functions that sized the sections, so the margins match the panes'
    // contents to the pixel.
    fixedHeight_ = 0;
    for (int r = 0; r < fixedRows; ++r)
        fixedHeight_ += rowPixels(r);
    fixedWidth_ = 0;
    for (int c = 0; c < fixedCols; ++c)
        fixedWidth_ += columnPixels(c);
    // This updates the body's geometry, whose signal runs placePanes at once, so both totals must
    // be set by now.
    body_->setFixedMargins(fixedWidth_, fixedHeight_);
    top_->setVisible(fixedHeight_ > 0);
    left_->setVisible(fixedWidth_ > 0);
    corner_->setVisible(fixedHeight_ > 0 && fixedWidth_ > 0);
    placePanes();
}

// Lays the fixed panes around the body's viewport, in the body's coordinates. With a viewport
// starting at (61, 41) and a fixed area of 60 by 40, the corner lies at (1, 1), the top pane at
// (61, 1) and the left pane at (1, 41).
void GridView::placePanes()
{
    const QRect vp = body_->viewport()->geometry();
    top_->setGeometry(vp.left(), vp.top() - fixedHeight_, vp.width(), fixedHeight_);
    left_->setGeometry(vp.left() - fixedWidth_, vp.top(), fixedWidth_, vp.height());
    corner_->setGeometry(vp.left() - fixedWidth_, vp.top() - fixedHeight_, fixedWidth_, fixedHeight_);
    // Over the body's headers, which only hold the room.
    for (GridPane* pane : {top_, left_, corner_})
        pane->raise();
}

// --- rows ------------------------------------------------------------------

int GridView::currentRow() const
{
    const QModelIndex current = body_->selectionModel() ? body_->selectionModel()->currentIndex() : QModelIndex();
    return current.isValid() ? current.row() : -1;
}

int GridView::firstBodyColumn() const
{
    const GridData& g = model_->grid();
    for (int c = g.fixedCols(); c < g.cols(); ++c) {
        if (!g.colHidden(c))
            return c;
    }
    // With no shown column outside the fixed ones, column 0 still gives the selection a column to
    // use.
    return 0;
}

// Makes a row current and selects it without scrolling, keeping the current column. The caller has
// checked that the row exists.
void GridView::selectRow(int row)
{
    const QModelIndex current = body_->selectionModel()->currentIndex();
    const int col = current.isValid() ? current.column() : firstBodyColumn();
    // Scrolling follows separately, so that restoring a row after a refill
    // does not move the restored top row.
    const bool autoScroll = body_->hasAutoScroll();
    body_->setAutoScroll(false);
    body_->selectionModel()->setCurrentIndex(model_->index(row, col),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    body_->setAutoScroll(autoScroll);
}

void GridView::setCurrentRow(int row)
{
    if (!model_ || row < 0 || row >= model_->grid().rows())
        return;
    selectRow(row);
    ensureRowVisible(row);
}

int GridView::topRow() const
{
    if (!model_)
        return 0;
    // The fixed rows are hidden in the body, so the row at its upper edge is a body row, perhaps
    // partly scrolled out. With no row there the first body row is reported.
    const int row = body_->rowAt(0);
    return row >= 0 ? row : model_->grid().fixedRows();
}

void GridView::setTopRow(int row)
{
    if (!model_ || row < 0 || row >= model_->grid().rows())
        return;
    // Noted before the pending check, because applyAll takes the row to scroll to from the grid.
    model_->noteTopRow(row);
    if (resetPending_)
        return; // the catching up scrolls there
    scrollRowToTop(row);
}

void GridView::scrollRowToTop(int row)
{
    const GridData& g = model_->grid();
    // A fixed row cannot be scrolled to; asking for one shows the first body row.
    row = std::max(row, g.fixedRows());
    body_->layoutNow();
    // The former value is put back, not false, because applyAll calls this with the flag already
    // set.
    const bool wasApplying = applying_;
    applying_ = true;
    // The body scrolls by pixels, so a row's offset in the header is also its scroll value; the
    // hidden fixed rows add nothing to it.
    body_->verticalScrollBar()->setValue(row < g.rows() ? body_->verticalHeader()->sectionPosition(row) : 0);
    applying_ = wasApplying;
    // Near the end of the grid the bar stops short of the wanted row, so the row really on top is
    // stored.
    if (!applying_)
        model_->noteTopRow(topRow());
}

// Scrolls by the least amount that shows the row; fixed rows are always in view. A row at 300 with
// height 20, in a body 200 high scrolled to 50, ends at 320, below 250, so the bar moves to 120.
void GridView::ensureRowVisible(int row)
{
    if (row < model_->grid().fixedRows())
        return;
    body_->layoutNow();
    QScrollBar* bar = body_->verticalScrollBar();
    const int y = body_->verticalHeader()->sectionPosition(row);
    const int h = body_->verticalHeader()->sectionSize(row);
    const int height = body_->viewport()->height();
    if (y < bar->value())
        bar->setValue(y);
    else if (y + h > bar->value() + height)
        bar->setValue(y + h - height);
}

// --- widths ----------------------------------------------------------------

int GridView::twipsToPixelsX(int twips) const { return ui::twipsToPixels(twips, this); }
int GridView::pixelsToTwipsX(int pixels) const { return ui::pixelsToTwips(pixels, this); }
int GridView::widthTwips() const { return pixelsToTwipsX(width()); }

// Fits the widths to the headings and the first maxBodyRows body rows, and stores them in the
// model, unlike measureHeadings. Zero or a negative count measures the fixed rows alone.
void GridView::fitColumns(int maxBodyRows)
{
    if (!model_)
        return;
    const GridData& g = model_->grid();
    const TextMeasure m = textMeasure();
    const int lastRow = std::min(g.rows(), g.fixedRows() + std::max(maxBodyRows, 0));

    std::vector<int> widest(g.cols(), 0);
    for (int r = 0; r < lastRow; ++r) {
        const bool wraps = g.wordWrap() && r < g.fixedRows();
        for (int c = 0; c < g.cols(); ++c) {
            // A text merged across columns would charge its whole width to one of them.
            if (g.colHidden(c) || g.spanAt(r, c).colSpan > 1)
                continue;
            int w = textPixels(g.text(r, c), g.bold(r, c) ? m.bold : m.plain, wraps);
            if (!g.picture(r, c).isEmpty())
                w += m.iconWidth;
            if (w > 0)
                widest[c] = std::max(widest[c], w + m.padding);
        }
    }
    std::vector<int> twips(g.cols());
    // Columns without text keep their width, and hidden ones keep 0, so they stay hidden.
    for (int c = 0; c < g.cols(); ++c)
        twips[c] = widest[c] > 0 && !g.colHidden(c) ? pixelsToTwipsX(widest[c]) : g.colWidth(c);
    model_->setColWidths(twips);
}

// --- events ----------------------------------------------------------------

int GridView::resizeHandleAt(GridPane* pane, int x) const
{
    const int cols = model_ ? model_->grid().cols() : 0;
    auto shownBefore = [&](int col) {
        for (int c = col - 1; c >= 0; --c) {
            if (!pane->isColumnHidden(c))
                return c;
        }
        return -1;
    };
    const int col = pane->columnAt(x);
    // Right of the last column its edge can still be caught, up to the grip's reach.
    if (col < 0) {
        const int last = shownBefore(cols);
        if (last < 0)
            return -1;
        const int right = pane->columnViewportPosition(last) + pane->columnWidth(last);
        return x >= right && x - right <= kGripPixels ? last : -1;
    }
    const int left = pane->columnViewportPosition(col);
    if (left + pane->columnWidth(col) - x <= kGripPixels)
        return col;
    // Hidden columns are skipped, so the first shown column of a pane has no handle at its left
    // edge.
    if (x - left <= kGripPixels)
        return shownBefore(col);
    return -1;
}

// Handles clicks and column drags in the fixed rows. Returning true keeps the event from the pane.
// A drag lasts from press to release, with drag_.col at 0 or above.
bool GridView::handleHeaderMouse(GridPane* pane, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int x = mouse->position().toPoint().x();
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        emit headerDoubleClicked();
        return true;
    case QEvent::MouseButtonPress: {
        const int col = mouse->button() == Qt::LeftButton ? resizeHandleAt(pane, x) : -1;
        if (col < 0)
            return false;
        // Screen positions are kept because widening a fixed column moves the top pane, which
        // would shift positions measured within it.
        drag_ = ColumnDrag{col, mouse->globalPosition().toPoint().x(), pane->columnWidth(col)};
        return true;
    }
    case QEvent::MouseMove:
        if (drag_.col >= 0) {
            // From a width of 80 grabbed at 500, moving to 470 gives 50; moving to 410 would give
            // -10 and is held at 4.
            const int width = std::max(kMinDragPixels, drag_.startWidth + mouse->globalPosition().toPoint().x() - drag_.startX);
            // Going through the model makes all panes follow by geometryChanged. The column is
            // still shown no narrower than its measured room.
            model_->setColWidth(drag_.col, pixelsToTwipsX(width));
            return true;
        }
        if (resizeHandleAt(pane, x) >= 0)
            pane->viewport()->setCursor(Qt::SplitHCursor);
        else
            pane->viewport()->unsetCursor();
        return false;
    case QEvent::MouseButtonRelease:
        if (drag_.col >= 0) {
            drag_ = ColumnDrag{};
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == body_->viewport()) {
        // The margins around the viewport move with it, so the fixed panes are placed again; the
        // body still gets the event.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            placePanes();
        return false;
    }
    if (event->type() == QEvent::Wheel) {
        // The wheel over a fixed pane scrolls the body, which the panes follow.
        QCoreApplication::sendEvent(body_->viewport(), event);
        // The event ends here, so the pane does not scroll as well.
        return true;
    }
    // The mouse handling below writes widths into the model.
    if (!model_)
        return false;
    GridPane* pane = watched == top_->viewport() ? top_ : watched == corner_->viewport() ? corner_ : nullptr;
    if (pane) {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return handleHeaderMouse(pane, event);
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GridView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Row heights, heading room and amounts all depend on the font, while spans and hidden rows do
    // not, so the geometry pass is enough.
    if (event->type() == QEvent::FontChange && model_) {
        if (redraw_ && !resetPending_)
            applyGeometry();
        else
            pendingGeometry_ = true;
    }
}

} // namespace grid
