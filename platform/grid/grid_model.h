#pragma once

// An item model over one GridData. The grid is changed only inside a fill
// (one model reset, however many cells change) or through the few setters
// below that the views follow without a reset (widths, heights, fixed
// counts, top row).

#include "grid_data.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>

#include <vector>

namespace grid {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    const GridData& grid() const { return grid_; }

    // Every change between beginFill and the matching endFill reaches the
    // views as one reset. Fills may nest; the outermost pair resets.
    GridData& beginFill();
    void endFill();
    bool filling() const { return fillDepth_ > 0; }
    // Replaces the whole grid (one reset).
    void setGrid(GridData grid);

    void setColWidth(int col, int twips);
    // Widths of columns 0..n-1; further columns keep theirs.
    void setColWidths(const std::vector<int>& twips);
    void setRowHeight(int row, int twips);
    void setFixedRows(int count);
    void setFixedCols(int count);
    // Asks the views to show `row` as their first body row.
    void setTopRow(int row);
    // A view reports the row it shows on top (no signal).
    void noteTopRow(int row) { grid_.setTopRow(row); }

    // Pictures shown for the cells' picture names.
    void setPicture(const QString& key, const QIcon& icon);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Column widths or row heights changed.
    void geometryChanged();
    // The fixed row or column count changed.
    void fixedCountsChanged();
    void topRowRequested(int row);

private:
    GridData grid_;
    int fillDepth_ = 0;
    QHash<QString, QIcon> pictures_;
};

// Scoped fill: begins on construction, ends on destruction, also when the
// fill throws.
class GridFill {
public:
    explicit GridFill(GridModel& model) : model_(model), grid_(model.beginFill()) {}
    ~GridFill() { model_.endFill(); }
    GridFill(const GridFill&) = delete;
    GridFill& operator=(const GridFill&) = delete;
    GridData& grid() { return grid_; }

private:
    GridModel& model_;
    GridData& grid_;
};

} // namespace grid
