#include "grid_data.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using grid::GridData;

// A report of 20,000 rows × 20 columns is written cell by cell with the
// formats a fill sets, and its merges computed once. The bound is loose on
// purpose (it takes a few tens of milliseconds): it catches a fill that has
// become quadratic, not a slow machine.
TEST(FillSpeed, TwentyThousandRowsWellUnderASecond)
{
    QElapsedTimer timer;
    timer.start();
    GridData g(2, 20);
    g.setFixedRows(1);
    g.setMergeCells(grid::MergeMode::RestrictRows);
    const QColor shade(240, 240, 240);
    const QColor sums(230, 240, 230);
    for (int r = 1; r <= 20000; ++r) {
        g.setRows(r + 2);
        const bool caption = r % 10 == 0;
        for (int c = 0; c < 20; ++c) {
            g.setText(r, c, caption && c < 3 ? QStringLiteral("Раздел") : QString::number(r * 20 + c));
            g.setBold(r, c, caption);
            g.setBackColor(r, c, c >= 3 && c < 5 ? sums : shade);
            g.setForeColor(r, c, Qt::black);
            g.setAlignment(r, c, c < 3 ? grid::Alignment::LeftCenter : grid::Alignment::RightCenter);
        }
        g.setMergeRow(r, caption);
    }
    const std::size_t spans = g.spans().size();
    const qint64 ms = timer.elapsed();
    EXPECT_EQ(spans, 2000u);
    EXPECT_LT(ms, 1000) << "fill and merges took " << ms << " ms";
    RecordProperty("fill_ms", static_cast<int>(ms));
}
