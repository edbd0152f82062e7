/*
 * Wraps the layouts, clears and fills of the grids so that they share one fill state and, where
 * possible, one walk of the data. The first fill that needs the walk takes it, and later fills for
 * the same path and document reuse it. Each layout and clear drops it, so a refresh has to clear
 * its grids before it starts to fill them.
 */
#include "report_session.h"

#include "app_state.h"
#include "indexed_fills.h"

namespace report_grids {

// The walk of one refresh, with what it was taken for.
struct ReportSession::Walk {
    QString path;
    xml::Node root; // null once the document is reloaded
    DataIndex data;
    StructureIndex structure;
};

ReportSession::ReportSession() = default;
// Defaulted here, where Walk is a complete type, so that walk_ can delete it.
ReportSession::~ReportSession() = default;

const ReportSession::Walk& ReportSession::walk(const core::AppState& state, const QString& path)
{
    const xml::Node root = state.ElmDoc.root();
    // A null root counts as stale, so the walk is taken again. The test notices another path or
    // root, not an edit inside the same tree; for that the clears must drop the walk. The returned
    // reference lasts only until the walk is dropped or replaced.
    if (!walk_ || walk_->path != path || walk_->root.isNull() || walk_->root != root)
        walk_.reset(new Walk{path, root, IndexDataTree(state, SelectReportNode(state, path)), StructureIndex(state)});
    return *walk_;
}

void ReportSession::InitGrdRaz(GridData& grid, const core::AppState& state, const LayoutOptions& options)
{
    walk_.reset();
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function.
    report_grids::InitGrdRaz(grid, state, options, fill_);
}

void ReportSession::InitGrdPos(GridData& grid, core::AppState& state, const LayoutOptions& options)
{
    walk_.reset();
    report_grids::InitGrdPos(grid, state, options, fill_);
}

void ReportSession::InitGrdApendix(GridData& grid, const core::AppState& state, const LayoutOptions& options)
{
    walk_.reset();
    report_grids::InitGrdApendix(grid, state, options, fill_);
}

void ReportSession::ClearGrdRaz(GridData& grid, const core::AppState& state)
{
    walk_.reset();
    // Among the clears here only this one resets the two flags itself, so a refresh that skips it
    // would carry over old values.
    fill_.HasObjects = false;
    fill_.regionListed = false;
    report_grids::ClearGrdRaz(grid, state, fill_);
}

void ReportSession::ClearGrdPos(GridData& grid, const core::AppState& state)
{
    walk_.reset();
    report_grids::ClearGrdPos(grid, state, fill_);
}

void ReportSession::ClearGrdApendix(GridData& grid, const core::AppState& state, const QString& selectedKey)
{
    walk_.reset();
    // The state's values go in first, so they remain when the key names no specification.
    fill_.colname = state.colname;
    fill_.colTitle = state.colTitle;
    report_grids::ClearGrdApendix(grid, state, selectedKey, fill_);
}

void ReportSession::FillGrdRaz(GridData& grid, const core::AppState& state, const QString& path,
                               const ReportOptions& options)
{
    const Walk& w = walk(state, path);
    report_grids::FillGrdRaz(grid, state, w.data, w.structure, options, fill_);
}

void ReportSession::FillGrdPos(GridData& grid, const core::AppState& state, const QString& path,
                               const ReportOptions& options)
{
    const Walk& w = walk(state, path);
    report_grids::FillGrdPos(grid, state, w.data, w.structure, options, fill_);
}

void ReportSession::FillGrdRazExternal(GridData& grid, const core::AppState& state, const QString& path,
                                       const ReportOptions& options)
{
    const Walk& w = walk(state, path);
    report_grids::FillGrdRazExternal(grid, state, w.data, w.structure, options, fill_);
}

void ReportSession::FillGrdApendix(GridData& grid, const core::AppState& state, const core::ReportTree& tree,
                                   const ReportOptions& options)
{
    // This fill works from the specification tree it is given and neither takes nor uses the walk.
    report_grids::FillGrdApendix(grid, state, tree, options, fill_);
}

} // namespace report_grids
