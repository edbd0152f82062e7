/*
 * Carries the window's layout, reset and fill requests over to one ReportSession, which lives as
 * long as this object and keeps its state between calls. Each such request first copies the
 * window's counters into the session, then runs the session's method with options taken from the
 * context, and finally copies the counters back. The column fits stand apart: they compute widths
 * from the grid's measurements and touch no shared state.
 */
#include "report_grid_fills.h"

#include "app_state.h"
#include "report_session.h"
#include "report_tree.h"

namespace mainwin {

namespace {

// Read afresh for each fill, so a changed check box takes effect at the next one.
report_grids::ReportOptions optionsOf(const ReportContext& ctx)
{
    report_grids::ReportOptions o;
    o.objects = ctx.chkObjects;
    o.sums = ctx.chkSums;
    o.specifications = ctx.chkSpesifications;
    return o;
}

// The width comes from the caller, because the context holds only the switches for fixed columns
// and automatic fitting.
report_grids::LayoutOptions layoutOf(const ReportContext& ctx, int widthTwips)
{
    report_grids::LayoutOptions o;
    o.fixedColumns = ctx.chkFixed;
    o.autoFit = ctx.AutoFitColumns;
    o.widthTwips = widthTwips;
    return o;
}

} // namespace

// The window's counters go into the session's fill state for one call and
// come back out of it afterwards, also when the call throws (a refresh
// that ends the program leaves them as far as it got).
class ReportGridFills::Call {
public:
    // Keeps references only, so the session and the context must outlive this object; as a local
    // of one method it meets that.
    Call(report_grids::ReportSession& session, ReportContext& ctx) : session_(session), ctx_(ctx)
    {
        session_.fill().ObjectRowCount = ctx_.ObjectRowCount;
        session_.fill().HasObjects = ctx_.HasObjects;
    }
    // Runs on every way out of the calling method. ApplyFillState then passes the fill state on to
    // the application state, so that too is up to date after a fill that was broken off.
    ~Call()
    {
        const report_grids::GridFillState& f = session_.fill();
        ctx_.ObjectRowCount = f.ObjectRowCount;
        ctx_.HasObjects = f.HasObjects;
        report_grids::ApplyFillState(f, ctx_.state);
    }
    // A copy would write the counters back a second time when destroyed.
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

private:
    report_grids::ReportSession& session_;
    ReportContext& ctx_;
};

ReportGridFills::ReportGridFills() : session_(std::make_unique<report_grids::ReportSession>()) {}
// Defined here, where report_session.h makes ReportSession a complete type, which unique_ptr needs
// in order to delete it.
ReportGridFills::~ReportGridFills() = default;

void ReportGridFills::InitGrdRaz(grid::GridData& grid, int widthTwips, ReportContext& ctx)
{
    // The object needs its name: an unnamed temporary would be destroyed at the end of this
    // statement, and the counters would come back before the session had run.
    const Call call(*session_, ctx);
    session_->InitGrdRaz(grid, ctx.state, layoutOf(ctx, widthTwips));
}

void ReportGridFills::InitGrdPos(grid::GridData& grid, int widthTwips, ReportContext& ctx)
{
    const Call call(*session_, ctx);
    session_->InitGrdPos(grid, ctx.state, layoutOf(ctx, widthTwips));
}

void ReportGridFills::InitGrdApendix(grid::GridData& grid, int widthTwips, ReportContext& ctx)
{
    const Call call(*session_, ctx);
    // This layout sets no widths; the window's own layout fits them.
    session_->InitGrdApendix(grid, ctx.state, layoutOf(ctx, widthTwips));
}

void ReportGridFills::ClearGrdRaz(grid::GridData& grid, ReportContext& ctx)
{
    const Call call(*session_, ctx);
    session_->ClearGrdRaz(grid, ctx.state);
}

void ReportGridFills::ClearGrdPos(grid::GridData& grid, ReportContext& ctx)
{
    const Call call(*session_, ctx);
    session_->ClearGrdPos(grid, ctx.state);
}

void ReportGridFills::ClearGrdApendix(grid::GridData& grid, ReportContext& ctx)
{
    const Call call(*session_, ctx);
    // The specification selected in the tree gives the extra column; in the
    // other kinds the tree holds no specification.
    const QString key = ctx.reportKind == 2 ? ctx.tree.selectedKey() : QString();
    // An empty key is passed for the other report kinds, so a node selected in their trees is not
    // taken for a specification.
    session_->ClearGrdApendix(grid, ctx.state, key);
}

// The data node is not used; the session gets the path and the state and works from those.
void ReportGridFills::FillGrdRaz(grid::GridData& grid, const xml::Node&, const QString& path, ReportContext& ctx)
{
    const Call call(*session_, ctx);
    session_->FillGrdRaz(grid, ctx.state, path, optionsOf(ctx));
}

void ReportGridFills::FillGrdPos(grid::GridData& grid, const xml::Node&, const QString& path, ReportContext& ctx)
{
    const Call call(*session_, ctx);
    session_->FillGrdPos(grid, ctx.state, path, optionsOf(ctx));
}

// Uses neither the node nor the path, so a change of the tree's selection is what changes the
// result.
void ReportGridFills::FillGrdApendix(grid::GridData& grid, const xml::Node&, const QString&, ReportContext& ctx)
{
    const Call call(*session_, ctx);
    // The specification fill starts from the tree's selected node.
    session_->FillGrdApendix(grid, ctx.state, ctx.tree, optionsOf(ctx));
}

// Fills the same grid as FillGrdRaz, but through the session's own routine for the external
// sources.
void ReportGridFills::FillGrdRazExternal(grid::GridData& grid, const xml::Node&, const QString& path,
                                         ReportContext& ctx)
{
    const Call call(*session_, ctx);
    session_->FillGrdRazExternal(grid, ctx.state, path, optionsOf(ctx));
}

// Needs no Call, since no counter is read or changed. The widths depend only on the number of
// columns, the grid line width and the width available, not on the cell texts.
std::vector<int> ReportGridFills::FitGrdRazColumns(const grid::GridData& grid, int widthTwips, ReportContext&)
{
    return report_grids::RazColumnWidths(grid.cols(), grid.gridLineWidth(), widthTwips);
}

std::vector<int> ReportGridFills::FitGrdPosColumns(const grid::GridData& grid, int widthTwips, ReportContext&)
{
    return report_grids::PosColumnWidths(grid.cols(), grid.gridLineWidth(), widthTwips);
}

std::vector<int> ReportGridFills::FitGrdApendixColumns(const grid::GridData& grid, int widthTwips, ReportContext&)
{
    return report_grids::ApendixColumnWidths(grid.cols(), grid.gridLineWidth(), widthTwips);
}

} // namespace mainwin
