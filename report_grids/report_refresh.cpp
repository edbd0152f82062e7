// The part of ShowReport that concerns the grids, and what the window's
// commands read back from a row.

#include "report_fills.h"

#include "app_state.h"
#include "object_commands.h"
#include "report_session.h"
#include "report_tree.h"

namespace report_grids {

QString RefreshReportGrids(ReportGridSet grids, const core::AppState& state, const RefreshRequest& request,
                           GridFillState& fill)
{
    const bool specifications = request.kind == ReportKind::Specifications;
    // From here on path is a data path for each kind; a specification-tree key is converted first.
    const QString path = specifications ? core::DataPathOfKey(request.path) : request.path;
    const core::ReportTree* tree = specifications ? request.apendixTree : nullptr;

    ReportSession session;
    // The session works on its own fill state, so the caller's values go in here and the result is
    // copied back after the fills.
    session.fill() = fill;
    // The clears precede the fills because each one drops the session's walk; this one also resets
    // the row count, HasObjects and regionListed.
    session.ClearGrdRaz(grids.raz, state);
    session.ClearGrdPos(grids.pos, state);
    session.ClearGrdApendix(grids.apendix, state, tree ? tree->selectedKey() : QString());
    switch (request.kind) {
    case ReportKind::FinancingPlan:
    case ReportKind::NamedDistribution:
        // Both grids, so that switching between the two kinds needs no
        // refill; grdPos continues the shading grdRaz left.
        session.FillGrdRaz(grids.raz, state, path, request.options);
        // With the same path and no clear in between, this fill reuses the walk taken for grdRaz.
        session.FillGrdPos(grids.pos, state, path, request.options);
        break;
    case ReportKind::Specifications:
        // Without a tree the grid stays as the clear left it.
        if (tree)
            session.FillGrdApendix(grids.apendix, state, *tree, request.options);
        break;
    case ReportKind::ExternalSources:
        session.FillGrdRazExternal(grids.raz, state, path, request.options);
        break;
    case ReportKind::None:
        break;
    }
    fill = session.fill();
    return path;
}

void ApplyFillState(const GridFillState& fill, core::AppState& state)
{
    // If no region was listed, the state keeps its earlier pair.
    if (fill.regionListed) {
        state.sRegi1 = fill.sRegi1;
        state.sRegi2 = fill.sRegi2;
    }
    state.colname = fill.colname;
    state.colTitle = fill.colTitle;
    state.CurApendixKey = fill.apendixKey;
}

QString RowObjectId(const GridData& grid, int row)
{
    const QString id = grid.text(row, 0).trimmed();
    if (id.isEmpty())
        return {};
    // Only the digits 0 to 9 pass: "12 " gives "12", while "#", "-5" and "12a" give an empty id.
    for (const QChar ch : id)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return {};
    return id;
}

bool IsSpecificationRow(const GridData& grid, int row) { return core::IsSpecificationRowKey(grid.text(row, 0)); }

} // namespace report_grids
