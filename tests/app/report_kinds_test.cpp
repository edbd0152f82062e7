// The whole wired window on the demo data: the four reports come out of the
// report fills into the grids, and what the fills leave for other windows
// comes back into the working state.

#include "wired_window.h"

#include "app_state.h"
#include "grid_data.h"
#include "report_tree.h"

#include <QComboBox>

#include <gtest/gtest.h>

using app_test::WiredWindow;

TEST(WiredReports, EachReportKindShowsTheDemoData)
{
    WiredWindow f;
    ASSERT_TRUE(f.start());

    // The stored kind, the financing plan, for the root: totals of all
    // sections, object 12 with its plan from source 1 (column 5).
    ASSERT_EQ(f.w().reportKind(), mainwin::frmReports::FinancingPlan);
    const grid::GridData& raz = f.grid(0);
    EXPECT_EQ(raz.text(0, 5), QStringLiteral("Републикански бюджет"));
    EXPECT_EQ(raz.text(1, 0), QStringLiteral("Всички раздели"));
    int row = f.rowOf(0, QStringLiteral("12"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(raz.text(row, 1), QStringLiteral(" Създаване на кадастрална карта и кадастрални регистри на гр. Провадия"));
    EXPECT_EQ(raz.text(row, 3), QStringLiteral("150000"));
    EXPECT_EQ(raz.text(row, 5), QStringLiteral("150000"));
    EXPECT_GT(f.w().ObjectRowCount, 0); // the shading counter came back to the window

    // The named distribution: an object spans two rows, both with its id;
    // the start and end years, the municipality.
    f.chooseKind(mainwin::frmReports::NamedDistribution);
    const grid::GridData& pos = f.grid(1);
    row = f.rowOf(1, QStringLiteral("12"));
    ASSERT_GT(row, 2);
    EXPECT_EQ(pos.text(row + 1, 0), pos.text(row, 0));
    EXPECT_EQ(pos.text(row, 3), QStringLiteral("2026"));
    EXPECT_EQ(pos.text(row, 15).trimmed(), QStringLiteral("Варна - общ.Провадия"));

    // The specifications: the first one lists no object of the demo data;
    // the fourth lists object 2 with its years. Each takes its extra
    // column's field and heading into the state.
    f.chooseKind(mainwin::frmReports::Specifications);
    EXPECT_EQ(f.w().tree().selectedKey(), QStringLiteral("/1#"));
    EXPECT_EQ(f.grid(2).rows(), 2);
    EXPECT_EQ(f.state().colname, QStringLiteral("stage"));
    EXPECT_EQ(f.state().colTitle, QStringLiteral("ПГ"));
    f.w().selectTreeNode(f.w().tree().indexOf(QStringLiteral("/4#")));
    f.w().TreeObjects_Click();
    const grid::GridData& apendix = f.grid(2);
    row = f.rowOf(2, QStringLiteral("2"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(apendix.text(row, 1), QStringLiteral("Основен ремонт на мост над р. Искър при гр. Своге, път II-16"));
    EXPECT_EQ(apendix.text(row, 2), QStringLiteral("2026/2026"));
    EXPECT_EQ(f.state().colname, QStringLiteral("count"));
    EXPECT_EQ(f.state().colTitle, QStringLiteral("Бр."));
    EXPECT_EQ(apendix.text(0, 3), QStringLiteral("Бр."));

    // The external sources: the same grid with other rows, only the objects
    // financed from the external source ("Външни заеми", column 8) with
    // all their sources; a specification directory without one shows "?".
    f.chooseKind(mainwin::frmReports::ExternalSources);
    EXPECT_EQ(f.state().CurPath, QStringLiteral("/positions"));
    const grid::GridData& ext = f.grid(3);
    EXPECT_EQ(ext.text(0, 8), QStringLiteral("Външни заеми"));
    EXPECT_EQ(ext.text(1, 3), QStringLiteral("8400000"));
    EXPECT_EQ(ext.text(1, 5), QStringLiteral("3400000"));
    EXPECT_EQ(ext.text(1, 8).trimmed(), QStringLiteral("5000000"));
    EXPECT_EQ(f.rowOf(3, QStringLiteral("12")), -1);
    row = f.rowOf(3, QStringLiteral("#"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(ext.text(row, 2), QStringLiteral("?"));
}

TEST(WiredReports, AMunicipalityTakesTheRegionOfTheObjectsListed)
{
    WiredWindow f;
    ASSERT_TRUE(f.start());
    // The ministry is no municipality: no region is taken for new objects.
    EXPECT_TRUE(f.state().sRegi1.isEmpty());
    f.w().cmbRazp->setCurrentIndex(1);
    emit f.w().cmbRazp->activated(1);
    ASSERT_EQ(f.state().WorkRazp, QStringLiteral("sofia"));
    ASSERT_TRUE(f.state().sSort);
    EXPECT_EQ(f.state().sRegi1, QStringLiteral("София-град - общ.Столична"));
    EXPECT_EQ(f.state().sRegi2, QStringLiteral("9101"));
    EXPECT_GT(f.rowOf(0, QStringLiteral("15")), 0);
}
