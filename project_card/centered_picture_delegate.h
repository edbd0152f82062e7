#pragma once

// Draws a cell's picture centred at the top of the cell, its text (if any)
// below it, as the evaluation table shows its answers and attach cells.

#include <QStyledItemDelegate>

namespace project_card {

class CenteredPictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

} // namespace project_card
