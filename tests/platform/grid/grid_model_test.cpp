/*
 * Checks GridModel as the Qt item model over a GridData. Tests write through a GridFill, whose
 * lifetime brackets a model reset, or call the model's own layout setters, which signal views
 * directly. Signal spies count what views would receive, and data() is read role by role to see
 * how stored cells are presented. The order matters: a fill has to go out of scope before its
 * reset is complete.
 */
#include "grid_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QSignalSpy>

#include <stdexcept>

using grid::Alignment;
using grid::GridData;
using grid::GridFill;
using grid::GridModel;

namespace {

// Sets the shape before the texts, because writes outside the grid are dropped. Cells are numbered
// row by row: with 17 columns, cell (2, 3) holds 2 * 17 + 3 = 37.
void fillReport(GridData& g, int rows, int cols)
{
    g.setRows(rows);
    g.setCols(cols);
    g.setFixedRows(1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.setText(r, c, QString::number(r * cols + c));
}

} // namespace

TEST(GridModel, PassesTheModelTesterThroughRefillsOfEveryShape)
{
    GridModel model;
    // The tester listens to the model's signals and, in Fatal mode, aborts the run on the first
    // broken rule, so the refills need few checks of their own.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (auto [rows, cols] : {std::pair{2, 5}, {40, 17}, {0, 0}, {4, 0}, {0, 3}, {1, 1}, {300, 14}}) {
        // Declared inside the loop so that each shape ends its reset before the next begins. For
        // shapes with no rows or no columns, the writes to cell (0, 0) below fall outside the grid
        // and do nothing.
        GridFill fill(model);
        fillReport(fill.grid(), rows, cols);
        fill.grid().setBold(0, 0, true);
        fill.grid().setBackColor(0, 0, QColor(230, 240, 230));
        fill.grid().setPicture(0, 0, QStringLiteral("yes"));
    }
    model.setPicture(QStringLiteral("yes"), QIcon(QPixmap(8, 8)));
    model.setColWidth(1, 0);
    model.setFixedCols(3);
    model.setTopRow(100);
    EXPECT_EQ(model.rowCount(), 300);
    EXPECT_EQ(model.columnCount(), 14);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0); // a table: no children
}

TEST(GridModel, RolesShowTheCell)
{
    GridModel model;
    {
        GridFill fill(model);
        GridData& g = fill.grid();
        g.setRows(2);
        g.setCols(3);
        g.setText(1, 0, QStringLiteral("17"));
        g.setText(1, 1, QStringLiteral(" Училище"));
        g.setText(1, 2, QStringLiteral("1234 "));
        g.setBold(1, 1, true);
        g.setForeColor(1, 0, QColor(255, 255, 255));
        g.setBackColor(1, 0, QColor(102, 153, 102));
        g.setAlignment(1, 0, Alignment::LeftCenter);
        g.setPicture(0, 2, QStringLiteral("yes"));
        g.setPicture(0, 1, QStringLiteral("unknown"));
    }
    QPixmap yes(10, 10);
    yes.fill(Qt::green);
    // The icon is registered after the fill that names it, so the name has to be looked up when
    // the decoration is asked for. A name without an icon, as in cell (0, 1), yields an invalid
    // value.
    model.setPicture(QStringLiteral("yes"), QIcon(yes));

    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral(" Училище"));
    EXPECT_TRUE(model.data(model.index(1, 1), Qt::FontRole).value<QFont>().bold());
    // An invalid value leaves the view's own font in use; a plain cell supplies none.
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::FontRole).isValid());
    EXPECT_EQ(model.data(model.index(1, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 255, 255));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(102, 153, 102));
    EXPECT_FALSE(model.data(model.index(1, 1), Qt::BackgroundRole).isValid());
    // "17" would go right under General, so this shows that an explicit alignment overrides the
    // look of the text.
    EXPECT_EQ(model.data(model.index(1, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    // General alignment: numbers right, text left.
    EXPECT_EQ(model.data(model.index(1, 2), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model.data(model.index(1, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_FALSE(model.data(model.index(0, 2), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.data(model.index(1, 1), Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
}

TEST(GridModel, AFillIsOneResetHoweverManyCellsChange)
{
    GridModel model;
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy geometry(&model, &GridModel::geometryChanged);
    {
        GridFill outer(model);
        fillReport(outer.grid(), 500, 9);
        EXPECT_TRUE(model.filling());
        {
            GridFill inner(model); // a nested fill joins the outer one
            inner.grid().setText(3, 3, QStringLiteral("x"));
        }
        // The inner fill has ended here but the outer one is still open, so the reset must wait;
        // ending it now would let views read a half-filled grid.
        EXPECT_EQ(reset.count(), 0);
        model.setColWidth(2, 100); // part of the reset, no signal of its own
    }
    EXPECT_FALSE(model.filling());
    EXPECT_EQ(aboutToReset.count(), 1);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(geometry.count(), 0);
    EXPECT_EQ(model.grid().colWidth(2), 100);
    EXPECT_EQ(model.grid().text(3, 3), QStringLiteral("x"));
}

TEST(GridModel, AFillThatThrowsStillEndsItsReset)
{
    GridModel model;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // The exception unwinds the block and destroys the fill, and that ends the reset. Nothing is
    // rolled back: the three rows set before the throw remain.
    EXPECT_THROW(
        {
            GridFill fill(model);
            fill.grid().setRows(3);
            throw std::runtime_error("fill failed");
        },
        std::runtime_error);
    EXPECT_FALSE(model.filling());
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 3);
}

TEST(GridModel, LayoutSettersOutsideAFillSignalTheViews)
{
    GridModel model;
    // Done before the spies exist, so that replacing the grid does not count towards the signals
    // checked below.
    model.setGrid(GridData(10, 6));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy geometry(&model, &GridModel::geometryChanged);
    QSignalSpy fixed(&model, &GridModel::fixedCountsChanged);
    QSignalSpy top(&model, &GridModel::topRowRequested);

    model.setColWidth(0, 0);
    model.setColWidths({100, 200, 300});
    model.setRowHeight(0, 720);
    model.setFixedCols(3);
    model.setFixedRows(1);
    model.setTopRow(7);

    EXPECT_EQ(reset.count(), 0);
    // One signal per call, not per column: setColWidth, setColWidths with its three widths, and
    // setRowHeight make three. The two fixed-count setters report through their own signal.
    EXPECT_EQ(geometry.count(), 3);
    EXPECT_EQ(fixed.count(), 2);
    // ASSERT stops the test here, since at(0) on an empty spy would be out of range.
    ASSERT_EQ(top.count(), 1);
    EXPECT_EQ(top.at(0).at(0).toInt(), 7);
    const GridData& g = model.grid();
    EXPECT_EQ(g.colWidth(0), 100);
    EXPECT_EQ(g.colWidth(2), 300);
    EXPECT_EQ(g.colWidth(3), GridData::kDefaultColWidth);
    EXPECT_EQ(g.rowHeight(0), 720);
    EXPECT_EQ(g.fixedCols(), 3);
    EXPECT_EQ(g.topRow(), 7);
}
