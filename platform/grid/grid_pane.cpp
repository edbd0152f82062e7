#include "grid_pane.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

namespace grid {

GridPane::GridPane(Kind kind, QWidget* parent) : QTableView(parent), kind_(kind)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setItemDelegate(new GridDelegate(this));
    if (kind_ != Kind::Body) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The body follows the current cell; a pane scrolling by itself
        // would leave its rows or columns out of line with the body.
        setAutoScroll(false);
    }
    if (kind_ == Kind::Corner || kind_ == Kind::Top) {
        setSelectionMode(QAbstractItemView::NoSelection);
        setFocusPolicy(Qt::NoFocus);
    } else {
        setSelectionMode(QAbstractItemView::SingleSelection);
    }
}

void GridPane::setFixedMargins(int left, int top)
{
    horizontalHeader()->setFixedHeight(top);
    horizontalHeader()->setVisible(top > 0);
    verticalHeader()->setFixedWidth(left);
    verticalHeader()->setVisible(left > 0);
    updateGeometries();
}

void GridPane::layoutNow()
{
    executeDelayedItemsLayout();
    updateGeometries();
}

void GridPane::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex GridPane::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // A row picked in the fixed columns leaves the current cell in a column
    // the body hides; the keys then go on from the body's leftmost shown
    // column of that row.
    const QModelIndex current = currentIndex();
    if (current.isValid() && isColumnHidden(current.column())) {
        const int col = columnAt(0);
        if (col >= 0)
            selectionModel()->setCurrentIndex(model()->index(current.row(), col), QItemSelectionModel::NoUpdate);
    }
    return QTableView::moveCursor(action, modifiers);
}

void GridPane::updateGeometries()
{
    QTableView::updateGeometries();
    emit geometriesUpdated();
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if ((option->features & QStyleOptionViewItem::HasDecoration) && option->text.isEmpty()) {
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->decorationAlignment = Qt::AlignCenter;
    }
    // Wrapped headings break between words only: a hyphen joins its word
    // ("Год. ст-ст" stays whole where the column holds it).
    if (option->features & QStyleOptionViewItem::WrapText)
        option->text.replace(u'-', QStringLiteral("-\u2060"));
}

} // namespace grid
