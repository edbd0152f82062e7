#pragma once

// One of the four panes of a GridView (see pane_spans.h): a plain table
// view without headers; the body pane owns the scroll bars and keeps the
// other panes in its viewport margins.

#include <QStyledItemDelegate>
#include <QTableView>

namespace grid {

class GridPane : public QTableView {
    Q_OBJECT
public:
    enum class Kind { Corner, Top, Left, Body };

    GridPane(Kind kind, QWidget* parent);
    Kind kind() const { return kind_; }

    // Room for the fixed panes above and left of the body's viewport. The
    // table view sizes its viewport margins after its headers (it resets any
    // other margins at every layout), so the headers of the body hold the
    // room and the fixed panes cover them.
    void setFixedMargins(int left, int top);
    // Lays out now what Qt would lay out at the next event loop turn, so
    // that scroll ranges are right before a scroll position is restored.
    void layoutNow();

signals:
    void enterPressed();
    void geometriesUpdated();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;

private:
    Kind kind_;
};

// Centres a picture that stands alone in its cell; keeps hyphenated words of
// wrapped texts whole.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace grid
