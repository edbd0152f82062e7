/*
 * Serves one grid to Qt's table views and tells them what changed. Writes made inside a fill reach
 * the views as one reset, so the geometry, fixed-count, top-row and picture setters stay silent
 * while the fill depth is above zero. Outside a fill the same setters write the grid first and
 * then signal. The data roles are read straight from the grid, except pictures, which are looked
 * up by name.
 */
#include "grid_model.h"

#include <QBrush>
#include <QFont>

namespace grid {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

GridData& GridModel::beginFill()
{
    // The depth is already 1 when the reset is announced, so filling() is true for the slots that
    // announcement runs.
    if (fillDepth_++ == 0)
        beginResetModel();
    return grid_;
}

void GridModel::endFill()
{
    if (fillDepth_ == 0)
        return;
    // An endFill without a beginFill has returned above, so the depth never turns negative. It is
    // back at 0 before endResetModel, and setters called by the views during the reset signal
    // normally.
    if (--fillDepth_ == 0)
        endResetModel();
}

void GridModel::setGrid(GridData grid)
{
    GridFill fill(*this);
    // The whole state is replaced, top row and widths included, not just the cells.
    fill.grid() = std::move(grid);
}

void GridModel::setColWidth(int col, int twips)
{
    grid_.setColWidth(col, twips);
    if (!filling())
        emit geometryChanged();
}

void GridModel::setColWidths(const std::vector<int>& twips)
{
    grid_.setColWidths(twips);
    if (!filling())
        emit geometryChanged();
}

void GridModel::setRowHeight(int row, int twips)
{
    grid_.setRowHeight(row, twips);
    if (!filling())
        emit geometryChanged();
}

void GridModel::setFixedRows(int count)
{
    grid_.setFixedRows(count);
    if (!filling())
        emit fixedCountsChanged();
}

void GridModel::setFixedCols(int count)
{
    grid_.setFixedCols(count);
    if (!filling())
        emit fixedCountsChanged();
}

void GridModel::setTopRow(int row)
{
    grid_.setTopRow(row);
    if (!filling())
        emit topRowRequested(row);
}

void GridModel::setPicture(const QString& key, const QIcon& icon)
{
    pictures_.insert(key, icon);
    // Cells using the name are not tracked, so the whole table is announced. An empty table has no
    // corner cells to name.
    if (!filling() && rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DecorationRole});
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.rows();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.cols();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int r = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return grid_.text(r, c);
    case Qt::FontRole: {
        if (!grid_.bold(r, c))
            return {};
        // Only the weight is set, so the view's own font supplies the rest.
        QFont font;
        font.setBold(true);
        return font;
    }
    case Qt::ForegroundRole: {
        const QColor color = grid_.foreColor(r, c);
        // An empty variant leaves the colour to the view's palette.
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor color = grid_.backColor(r, c);
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            static_cast<int>(toQtAlignment(grid_.effectiveAlignment(r, c), grid_.text(r, c))));
    case Qt::DecorationRole: {
        const QString key = grid_.picture(r, c);
        if (key.isEmpty())
            return {};
        // A name without a registered icon shows nothing until setPicture supplies it.
        const auto it = pictures_.constFind(key);
        return it != pictures_.constEnd() ? QVariant(it.value()) : QVariant();
    }
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace grid
