// After "Отчети" closes with a change, the caller saves and refreshes: the
// financing plan of the entered quarter shows the new cumulative amounts of
// each source, and so does every later quarter.

#include "launcher.h"
#include "window_fixture.h"

#include "data_files.h"
#include "report_fills.h"
#include "test_support.h"

using namespace report_entry;
using namespace window_fixture;

namespace {

// The source cells of an object's row in grdRaz as filled for a section
// and a period.
QStringList sourceCells(core::AppState& state, const QString& objectId, int section, int workPart)
{
    report_grids::GridData raz, pos, apendix;
    report_grids::GridFillState fill;
    report_grids::InitGrdRaz(raz, state, {}, fill);
    report_grids::InitGrdPos(pos, state, {}, fill);
    state.CurSection = section;
    state.WorkPart = workPart;
    report_grids::RefreshRequest request;
    request.kind = report_grids::ReportKind::FinancingPlan;
    request.path = state.CurPath;
    report_grids::RefreshReportGrids({raz, pos, apendix}, state, request, fill);
    for (int r = 0; r < raz.rows(); ++r)
        if (raz.text(r, 0).trimmed() == objectId)
            return {raz.text(r, 5).trimmed(), raz.text(r, 6).trimmed()};
    return {};
}

} // namespace

TEST(ReportShown, TheQuartersReportShowsTheEnteredAmounts)
{
    testing_support::TempProgramFolder folder(false);
    testing_support::TestState t(folder.path());
    entry_fixture::load(t.state, 2);
    t.state.DataPath = folder.file(QStringLiteral("data_mrrb"));
    QDir().mkpath(t.state.DataPath);
    ASSERT_EQ(sourceCells(t.state, QStringLiteral("1"), 1, 2), QStringList({"200", "7"}));
    t.state.WorkPart = 2;
    t.state.CurSection = 0;

    QList<QStringList> shown;
    bool opened = false;
    whenOpen(&opened, [](frmOtchet& w) {
        w.lstObjects()->setCurrentRow(0);
        w.butEditClick();
        enterObject1(w);
        w.butEnterClick();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        w.butExitClick();
    });
    ASSERT_TRUE(cmdOtchetClick(t.state, t.messages, nullptr, [&] {
        ASSERT_TRUE(core::SaveDataFile(t.state));
        for (int part = 1; part <= 4; ++part)
            shown << sourceCells(t.state, QStringLiteral("1"), 1, part);
    }));
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown, QList<QStringList>({{"100", "7"}, {"300", "207"}, {"300", "207"}, {"300", "207"}}));
}
