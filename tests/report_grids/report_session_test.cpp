// The routines one by one, as the main window calls them, give the same
// grids as the refresh in one call, and a reset lets the next refresh see
// every change of the data.

#include "report_harness.h"

#include "report_session.h"

namespace {

using namespace report_harness;

// Joins the text, both colours and the boldness of each cell, headings included, so one string
// comparison covers the look as well. Alignment, merging and sizes are not in it, and an unset
// colour reads like black because QColor names an invalid colour #000000.
std::string dump(const GridData& g)
{
    std::string out;
    for (int r = 0; r < g.rows(); ++r) {
        for (int c = 0; c < g.cols(); ++c)
            out += s(g.text(r, c)) + "|" + g.foreColor(r, c).name().toStdString() + g.backColor(r, c).name().toStdString()
                + (g.bold(r, c) ? "b" : "") + "\t";
        out += "\n";
    }
    return out;
}

void refreshBySession(report_grids::ReportSession& session, Reports& r, const QString& path, ReportOptions options)
{
    // All three clears run before the first fill, also for the specification grid, which gets an
    // empty key and no fill here.
    session.ClearGrdRaz(r.raz, r.state);
    session.ClearGrdPos(r.pos, r.state);
    session.ClearGrdApendix(r.apendix, r.state, QString());
    session.FillGrdRaz(r.raz, r.state, path, options);
    session.FillGrdPos(r.pos, r.state, path, options);
}

TEST(ReportSession, SameGridsAsTheRefreshInOneCall)
{
    for (int section = 0; section <= 2; ++section) {
        Reports once;
        once.show(ReportKind::NamedDistribution, QStringLiteral("/positions"), section, 2, options(true, true, false));
        Reports steps;
        // show() writes the section and the period into the state itself; on this path they have
        // to be set by hand before the first clear.
        steps.state.CurSection = section;
        steps.state.WorkPart = 2;
        report_grids::ReportSession session;
        refreshBySession(session, steps, QStringLiteral("/positions"), options(true, true, false));
        EXPECT_EQ(dump(steps.raz), dump(once.raz)) << section;
        EXPECT_EQ(dump(steps.pos), dump(once.pos)) << section;
        EXPECT_EQ(session.fill().ObjectRowCount, once.fill.ObjectRowCount);
    }
}

TEST(ReportSession, AResetSeesTheEditedData)
{
    Reports r;
    report_grids::ReportSession session;
    // Directory 55 holds object 6 alone, with one source of plan 70, so the total and the row
    // below it carry the same figure.
    const QString path = QStringLiteral("/positions/dir[@id='55']");
    refreshBySession(session, r, path, options(true, true, false));
    ASSERT_EQ(s(r.raz.text(1, 3)), "70");
    // An editor changes the object's plan in place, then the window refreshes.
    xml::Node src = r.state.ElmDoc.selectSingle(QStringLiteral("//element[@id='6']/group/raz/src"));
    ASSERT_TRUE(src.setText(QStringLiteral("80")));
    refreshBySession(session, r, path, options(true, true, false));
    EXPECT_EQ(s(r.raz.text(1, 3)), "80");
    EXPECT_EQ(s(r.raz.text(2, 3)), "80");
    // So does a reloaded document.
    ASSERT_TRUE(report_fixtures::loadDefault(r.state));
    // The session is still the one that showed 80, so a 70 has to come from the reloaded document.
    refreshBySession(session, r, path, options(true, true, false));
    EXPECT_EQ(s(r.raz.text(1, 3)), "70");
}

TEST(ReportSession, ColumnWidthsWithoutAGrid)
{
    GridData g(2, 8);
    report_grids::FitGrdRazColumns(g, 9000);
    // The widths are indexed by column below, so the vector has to hold at least 8 entries.
    const std::vector<int> widths = report_grids::RazColumnWidths(8, 1, 9000);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(g.colWidth(c), widths[c]) << c;
    EXPECT_EQ(report_grids::PosColumnWidths(17, 1, 6735)[1], 1122);
    EXPECT_TRUE(report_grids::ApendixColumnWidths(3, 1, 6735).empty());
}

} // namespace
