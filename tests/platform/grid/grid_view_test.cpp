#include "grid_pane.h"
#include "grid_view.h"
#include "twips.h"
#include "widget_tools.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextLayout>
#include <QWheelEvent>

using grid::GridData;
using grid::GridFill;
using grid::GridModel;
using grid::GridView;

namespace {

// A report-like grid: one fixed heading row three rows high, `rows` body
// rows numbered "r,c", a merged caption every tenth row.
void fillReport(GridData& g, int rows, int cols = 10)
{
    g.setRows(rows + 1);
    g.setCols(cols);
    g.setFixedRows(1);
    g.setRowHeight(0, 3 * GridData::kDefaultRowHeight);
    g.setWordWrap(true);
    g.setMergeCells(grid::MergeMode::RestrictRows);
    for (int c = 0; c < cols; ++c) {
        g.setText(0, c, QStringLiteral("Колона %1").arg(c));
        g.setColWidth(c, 1200);
    }
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < cols; ++c)
            g.setText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        if (r % 10 == 0) {
            for (int c = 0; c < 3; ++c)
                g.setText(r, c, QStringLiteral("Раздел %1").arg(r));
            g.setMergeRow(r, true);
        }
    }
}

class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            GridFill fill(model);
            fillReport(fill.grid(), 200);
        }
        view.setModel(&model);
        view.resize(640, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        settle();
    }

    // Lets Qt run the layouts it postpones, so that geometry is checked as
    // the user would see it.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    void refill(int rows)
    {
        GridFill fill(model);
        fillReport(fill.grid(), rows);
    }

    // The fixed panes lie inside the body's frame, beside its viewport and
    // never over it.
    void expectPanesBesideTheViewport() const
    {
        QTableView* body = view.bodyView();
        const QRect vp = body->viewport()->geometry();
        for (QTableView* pane : {view.fixedRowsView(), view.fixedColumnsView(), view.cornerView()}) {
            if (!pane->isVisible())
                continue;
            EXPECT_TRUE(body->rect().contains(pane->geometry())) << pane->geometry().x() << "," << pane->geometry().y();
            EXPECT_FALSE(pane->geometry().intersects(vp));
        }
        if (view.fixedRowsView()->isVisible()) {
            EXPECT_EQ(vp.top(), view.fixedRowsView()->geometry().bottom() + 1);
        }
        if (view.fixedColumnsView()->isVisible()) {
            EXPECT_EQ(vp.left(), view.fixedColumnsView()->geometry().right() + 1);
        }
    }

    QRect cellRect(QTableView* pane, int row, int col) const { return pane->visualRect(model.index(row, col)); }

    int px(int twips) const { return ui::twipsToPixels(twips, &view); }

    GridModel model;
    GridView view;
};

} // namespace

TEST_F(GridViewTest, WidthsAreTwipsTimesDpiOver1440AndWidthZeroHides)
{
    model.setColWidth(2, 1440);
    model.setColWidth(4, 0);
    for (QTableView* pane : {view.bodyView(), view.fixedRowsView()}) {
        EXPECT_EQ(pane->columnWidth(2), px(1440));
        EXPECT_EQ(pane->columnWidth(3), px(1200));
        EXPECT_TRUE(pane->isColumnHidden(4));
        EXPECT_FALSE(pane->isColumnHidden(5));
    }
    EXPECT_EQ(view.columnPixels(2), px(1440));
    model.setColWidth(4, 600);
    EXPECT_FALSE(view.bodyView()->isColumnHidden(4));
    EXPECT_EQ(view.bodyView()->columnWidth(4), px(600));
    EXPECT_EQ(view.widthTwips(), ui::pixelsToTwips(view.width(), &view));
}

TEST_F(GridViewTest, FixedRowsStayOnTopOfTheScrollingBody)
{
    QTableView* top = view.fixedRowsView();
    ASSERT_TRUE(top->isVisible());
    settle();
    // The heading row is three default rows high, and the body starts below it.
    EXPECT_EQ(top->height(), 3 * view.rowPixels(1));
    EXPECT_TRUE(top->wordWrap()); // headings wrap, body rows do not
    EXPECT_FALSE(view.bodyView()->wordWrap());
    EXPECT_TRUE(view.bodyView()->isRowHidden(0));
    expectPanesBesideTheViewport();

    view.setTopRow(120);
    EXPECT_EQ(view.topRow(), 120);
    EXPECT_EQ(top->rowAt(0), 0); // the heading does not scroll down …
    refill(200);
    settle();
    expectPanesBesideTheViewport();

    // The wheel over the heading scrolls the body, never the heading.
    const int before = view.topRow();
    const QPoint at = cellRect(top, 0, 2).center();
    QWheelEvent wheel(at, top->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(top->viewport(), &wheel);
    EXPECT_GT(view.topRow(), before);
    EXPECT_EQ(top->rowAt(0), 0);
    EXPECT_EQ(top->verticalScrollBar()->value(), 0);
    view.bodyView()->horizontalScrollBar()->setValue(50);
    EXPECT_EQ(top->horizontalScrollBar()->value(), 50); // … but follows across
}

TEST_F(GridViewTest, FrozenColumnsFollowTheModel)
{
    QTableView* left = view.fixedColumnsView();
    QTableView* body = view.bodyView();
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(body->isColumnHidden(0));

    // The column-lock box: three fixed columns, no refill.
    model.setFixedCols(3);
    ASSERT_TRUE(left->isVisible());
    EXPECT_TRUE(view.cornerView()->isVisible());
    EXPECT_EQ(left->width(), 3 * px(1200));
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(body->isColumnHidden(c));
        EXPECT_TRUE(view.fixedRowsView()->isColumnHidden(c));
        EXPECT_FALSE(left->isColumnHidden(c));
    }
    EXPECT_FALSE(body->isColumnHidden(3));
    settle();
    expectPanesBesideTheViewport();
    EXPECT_EQ(body->viewport()->geometry().top(), left->geometry().top());
    EXPECT_EQ(body->viewport()->geometry().height(), left->height());
    EXPECT_EQ(view.cornerView()->geometry().bottom() + 1, left->geometry().top());
    EXPECT_EQ(view.cornerView()->geometry().right() + 1, view.fixedRowsView()->geometry().left());
    // The merged caption lies wholly in the fixed columns now.
    EXPECT_EQ(left->columnSpan(10, 0), 3);
    EXPECT_EQ(body->columnSpan(10, 0), 1);

    // Scrolling the body scrolls the fixed columns with it.
    view.setTopRow(150);
    EXPECT_EQ(left->rowAt(0), 150);
    EXPECT_EQ(left->verticalScrollBar()->value(), body->verticalScrollBar()->value());
    // A wider fixed column widens the pane.
    model.setColWidth(1, 2400);
    settle();
    EXPECT_EQ(left->width(), 2 * px(1200) + px(2400));
    expectPanesBesideTheViewport();

    // A refill with fixed columns set by the layout.
    {
        GridFill fill(model);
        fillReport(fill.grid(), 50);
        fill.grid().setFixedCols(4);
    }
    settle();
    EXPECT_EQ(left->width(), 4 * px(1200));
    EXPECT_TRUE(body->isColumnHidden(3));
    expectPanesBesideTheViewport();

    model.setFixedCols(0);
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(view.cornerView()->isVisible());
    EXPECT_FALSE(body->isColumnHidden(0));
    EXPECT_EQ(body->columnSpan(10, 0), 3);
}

TEST_F(GridViewTest, TopRowIsKeptAcrossARefill)
{
    view.setTopRow(120);
    ASSERT_EQ(view.topRow(), 120);
    refill(200);
    EXPECT_EQ(view.topRow(), 120);
    EXPECT_EQ(model.grid().topRow(), 120);

    // The user scrolls; the next refill keeps the new place.
    view.bodyView()->verticalScrollBar()->setValue(view.bodyView()->verticalHeader()->sectionPosition(60));
    EXPECT_EQ(view.topRow(), 60);
    refill(200);
    EXPECT_EQ(view.topRow(), 60);

    // A grid too short for the row starts at the top.
    refill(30);
    EXPECT_EQ(view.topRow(), 1);
}

TEST_F(GridViewTest, RedrawOffDefersTheRefillAndKeepsTheTopRow)
{
    view.setTopRow(120);
    view.setRedraw(false);
    refill(1);   // the reset before the fill
    refill(200); // the fill
    model.setColWidth(0, 3000);
    EXPECT_EQ(view.bodyView()->columnWidth(0), px(1200)); // not followed yet
    view.setRedraw(true);
    EXPECT_EQ(view.bodyView()->columnWidth(0), px(3000));
    EXPECT_EQ(view.topRow(), 120);
    EXPECT_TRUE(view.updatesEnabled());

    // Switched on inside a fill, the view catches up when the fill ends.
    view.setRedraw(false);
    {
        GridFill fill(model);
        fillReport(fill.grid(), 150);
        view.setRedraw(true);
        fill.grid().setMergeRow(20, false);
    }
    EXPECT_EQ(view.bodyView()->columnSpan(20, 0), 1);
    EXPECT_EQ(view.bodyView()->columnSpan(30, 0), 3);
    EXPECT_EQ(view.topRow(), 120);
}

TEST_F(GridViewTest, CurrentRowIsKeptAcrossARefill)
{
    QSignalSpy changed(&view, &GridView::currentRowChanged);
    view.setCurrentRow(42);
    EXPECT_EQ(view.currentRow(), 42);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toInt(), 42);
    refill(200);
    EXPECT_EQ(view.currentRow(), 42);
    // Selection is by whole row.
    const QModelIndexList selected = view.bodyView()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), 42);
    EXPECT_EQ(view.bodyView()->selectionModel()->selectedIndexes().size(), model.columnCount());
    refill(20);
    EXPECT_EQ(view.currentRow(), -1);
}

TEST_F(GridViewTest, EnterActivatesTheCurrentRow)
{
    QSignalSpy activated(&view, &GridView::rowActivated);
    view.setCurrentRow(7);
    view.bodyView()->setFocus();
    QTest::keyClick(view.bodyView(), Qt::Key_Return);
    view.setCurrentRow(9);
    QTest::keyClick(view.bodyView(), Qt::Key_Enter);
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 7);
    EXPECT_EQ(activated.at(1).at(0).toInt(), 9);
    // Moving with the keys is no activation.
    QTest::keyClick(view.bodyView(), Qt::Key_Down);
    EXPECT_EQ(view.currentRow(), 10);
    EXPECT_EQ(activated.count(), 2);
}

TEST_F(GridViewTest, DoubleClickOnABodyRowActivatesIt)
{
    QSignalSpy activated(&view, &GridView::rowActivated);
    QSignalSpy header(&view, &GridView::headerDoubleClicked);
    QTableView* body = view.bodyView();
    const QPoint at = cellRect(body, 5, 4).center();
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(body->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 5);
    EXPECT_EQ(view.currentRow(), 5);

    // Also in the fixed columns.
    model.setFixedCols(2);
    QTableView* left = view.fixedColumnsView();
    const QPoint inLeft = cellRect(left, 8, 1).center();
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, inLeft);
    QTest::mouseDClick(left->viewport(), Qt::LeftButton, {}, inLeft);
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(1).at(0).toInt(), 8);
    EXPECT_EQ(view.currentRow(), 8);
    EXPECT_EQ(header.count(), 0);
    // The keys go on from the row picked in the fixed columns.
    EXPECT_TRUE(view.bodyView()->hasFocus());
    QTest::keyClick(view.bodyView(), Qt::Key_Down);
    EXPECT_EQ(view.currentRow(), 9);
    QTest::keyClick(view.bodyView(), Qt::Key_Return);
    ASSERT_EQ(activated.count(), 3);
    EXPECT_EQ(activated.at(2).at(0).toInt(), 9);
}

TEST_F(GridViewTest, DoubleClickOnTheFixedRowsAsksForFittedColumns)
{
    QSignalSpy activated(&view, &GridView::rowActivated);
    QSignalSpy header(&view, &GridView::headerDoubleClicked);
    QTableView* top = view.fixedRowsView();
    QTest::mouseDClick(top->viewport(), Qt::LeftButton, {}, cellRect(top, 0, 3).center());
    model.setFixedCols(2);
    QTableView* corner = view.cornerView();
    QTest::mouseDClick(corner->viewport(), Qt::LeftButton, {}, cellRect(corner, 0, 0).center());
    EXPECT_EQ(header.count(), 2);
    EXPECT_EQ(activated.count(), 0);
}

TEST_F(GridViewTest, DraggingAColumnEdgeInTheFixedRowsStoresTwips)
{
    QTableView* top = view.fixedRowsView();
    const QRect cell = cellRect(top, 0, 1);
    const QPoint edge(cell.right() - 1, cell.center().y());
    QTest::mousePress(top->viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(top->viewport(), edge + QPoint(30, 0));
    QTest::mouseRelease(top->viewport(), Qt::LeftButton, {}, edge + QPoint(30, 0));
    const int widened = px(1200) + 30;
    EXPECT_EQ(model.grid().colWidth(1), ui::pixelsToTwips(widened, &view));
    EXPECT_EQ(view.bodyView()->columnWidth(1), widened);
    EXPECT_EQ(model.grid().colWidth(0), 1200);
}

TEST_F(GridViewTest, FitColumnsSizesToTheWidestTextInTwips)
{
    {
        GridFill fill(model);
        GridData& g = fill.grid();
        fillReport(g, 30, 4);
        g.setText(5, 2, QStringLiteral("Изпълнител на строителството ЕООД"));
        g.setText(7, 3, QStringLiteral("x"));
        g.setColWidth(0, 0);
    }
    view.fitColumns();
    const GridData& g = model.grid();
    EXPECT_EQ(g.colWidth(0), 0); // hidden stays hidden
    const QFontMetrics fm(view.font());
    const int longText = fm.horizontalAdvance(QStringLiteral("Изпълнител на строителството ЕООД"));
    EXPECT_GE(view.bodyView()->columnWidth(2), longText);
    EXPECT_LT(view.bodyView()->columnWidth(2), longText + 30);
    EXPECT_LT(g.colWidth(3), g.colWidth(2));
    // Stored in twips, shown in pixels.
    EXPECT_EQ(view.bodyView()->columnWidth(2), px(g.colWidth(2)));
    // The merged captions over columns 0..2 do not widen a column.
    const int caption = fm.horizontalAdvance(QStringLiteral("Раздел 30"));
    EXPECT_LT(view.bodyView()->columnWidth(1), caption + 1);
}

TEST_F(GridViewTest, MergedCellsShowAsSpansInTheirPanes)
{
    QTableView* body = view.bodyView();
    EXPECT_EQ(body->columnSpan(10, 0), 3);
    EXPECT_EQ(body->columnSpan(11, 0), 1);
    refill(200);
    EXPECT_EQ(body->columnSpan(20, 0), 3);
    {
        GridFill fill(model);
        fill.grid().setMergeRow(20, false);
    }
    EXPECT_EQ(body->columnSpan(20, 0), 1);
    EXPECT_EQ(body->columnSpan(30, 0), 3);
}

TEST_F(GridViewTest, AShownColumnIsNeverNarrowerThanItsHeadings)
{
    {
        GridFill fill(model);
        GridData& g = fill.grid();
        fillReport(g, 5, 6);
        // One-line headings: a column needs its heading's whole text, a
        // heading over two columns shares its text between them.
        g.setText(0, 1, QStringLiteral("Средства от Европейския съюз"));
        g.setColWidth(1, 200);
        g.setWordWrap(false);
        g.setRows(7);
        g.setFixedRows(2);
        g.setText(1, 1, QStringLiteral("Сметна стойност и усвоено"));
        g.setText(1, 2, QStringLiteral("Сметна стойност и усвоено"));
        g.setMergeRow(1, true);
        g.setColWidth(2, 200);
        g.setColWidth(4, 0);
    }
    settle();
    const GridData& g = model.grid();
    const QFontMetrics fm(view.font());
    EXPECT_GE(view.columnPixels(1), fm.horizontalAdvance(QStringLiteral("Средства от Европейския съюз")));
    EXPECT_GE(view.bodyView()->columnWidth(1) + view.bodyView()->columnWidth(2),
              fm.horizontalAdvance(QStringLiteral("Сметна стойност и усвоено")));
    // Only the screen widens: the widths that are stored stay as set.
    EXPECT_EQ(g.colWidth(1), 200);
    EXPECT_EQ(g.colWidth(2), 200);
    EXPECT_TRUE(view.bodyView()->isColumnHidden(4));
    EXPECT_EQ(view.columnPixels(5), px(1200)); // wide enough already
}

TEST_F(GridViewTest, AnAmountIsNeverShownCut)
{
    // A column narrower than its amounts, a bold total the widest of all
    // (with the blank some fills put before a number): the column shows
    // every amount whole, the stored width stays.
    {
        GridFill fill(model);
        GridData& g = fill.grid();
        fillReport(g, 30, 4);
        for (int r = 1; r <= 30; ++r)
            g.setText(r, 2, QString::number(1000 + r * 7));
        g.setText(5, 2, QStringLiteral("21453000"));
        g.setText(30, 2, QStringLiteral(" 49292000"));
        g.setBold(30, 2, true);
        g.setColWidth(2, 300);
    }
    settle();
    QFont bold = view.font();
    bold.setBold(true);
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view.bodyView()) + 1);
    const int room = cellRect(view.bodyView(), 30, 2).width() - margins;
    EXPECT_GE(room, QFontMetrics(bold).horizontalAdvance(QStringLiteral(" 49292000")));
    EXPECT_EQ(model.grid().colWidth(2), 300);
    // A column whose amounts fit keeps its width.
    EXPECT_EQ(view.columnPixels(1), px(1200));
}

TEST_F(GridViewTest, AmountsStayWholeThroughRefillsAndFontChanges)
{
    // A report's size of distinct amounts in a narrow column; the room they
    // need follows each refill and each font, whatever was measured before.
    const auto fillAmounts = [this](int widest) {
        GridFill fill(model);
        GridData& g = fill.grid();
        fillReport(g, 5000, 4);
        for (int r = 1; r <= 5000; ++r)
            g.setText(r, 2, QString::number(1000000 + r * 37));
        g.setText(4000, 2, QString::number(widest));
        g.setColWidth(2, 300);
    };
    const int margins = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view.bodyView()) + 1);
    const auto roomFor = [&](const QString& text) {
        EXPECT_GE(cellRect(view.bodyView(), 4000, 2).width() - margins, QFontMetrics(view.font()).horizontalAdvance(text))
            << text.toStdString();
    };
    fillAmounts(12345678);
    settle();
    roomFor(QStringLiteral("12345678"));
    const int before = view.columnPixels(2);

    QFont larger = view.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    view.setFont(larger);
    settle();
    roomFor(QStringLiteral("12345678"));
    EXPECT_GT(view.columnPixels(2), before);

    fillAmounts(1234567890);
    settle();
    roomFor(QStringLiteral("1234567890"));
    EXPECT_EQ(model.grid().colWidth(2), 300);
}

namespace {
// The text the grid's delegate draws in a cell.
class ShownText : public grid::GridDelegate {
public:
    using GridDelegate::GridDelegate;
    QString of(QTableView* pane, const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        option.initFrom(pane);
        if (pane->wordWrap())
            option.features |= QStyleOptionViewItem::WrapText;
        initStyleOption(&option, index);
        return option.text;
    }
};

// The lines a wrapped text takes at `width`, as an item view lays it out.
QStringList wrappedLines(const QString& text, const QFont& font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}
} // namespace

TEST_F(GridViewTest, AWrappedHeadingBreaksOnlyBetweenWords)
{
    {
        GridFill fill(model);
        fillReport(fill.grid(), 3, 4);
        fill.grid().setText(0, 1, QStringLiteral("Год. ст-ст"));
    }
    settle();
    const QFontMetrics fm(view.font());
    // Room for "Год. ст-" on one line but not for the whole heading.
    const int width = fm.horizontalAdvance(QStringLiteral("Год. ст-")) + 1;
    ASSERT_LT(width, fm.horizontalAdvance(QStringLiteral("Год. ст-ст")));
    ShownText delegate;
    const QString shown = delegate.of(view.fixedRowsView(), model.index(0, 1));
    const QStringList lines = wrappedLines(shown, view.font(), width);
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("Год."));
    EXPECT_EQ(QString(lines.at(1)).remove(QChar(0x2060)), QStringLiteral("ст-ст"));
}
