#pragma once

// The report routines of the main window as one object: it holds the fill
// state the three grids share and lets the two fills of one refresh of
// kinds 0 and 1 (grdRaz, then grdPos) share one walk of the data. For a
// window that calls layouts, resets and fills one by one; RefreshReportGrids
// does the same in one call.

#include "report_fills.h"

#include <memory>

namespace report_grids {

struct DataIndex;
class StructureIndex;

class ReportSession {
public:
    ReportSession();
    ~ReportSession();
    ReportSession(const ReportSession&) = delete;
    ReportSession& operator=(const ReportSession&) = delete;

    GridFillState& fill() { return fill_; }

    void InitGrdRaz(GridData& grid, const core::AppState& state, const LayoutOptions& options);
    void InitGrdPos(GridData& grid, core::AppState& state, const LayoutOptions& options);
    void InitGrdApendix(GridData& grid, const core::AppState& state, const LayoutOptions& options);

    // Every reset ends the refresh before it: the walk kept for the second
    // fill is dropped, since the data may change between refreshes.
    void ClearGrdRaz(GridData& grid, const core::AppState& state);
    void ClearGrdPos(GridData& grid, const core::AppState& state);
    // `selectedKey`: the specification-tree node for kind 2, "" otherwise.
    void ClearGrdApendix(GridData& grid, const core::AppState& state, const QString& selectedKey);

    void FillGrdRaz(GridData& grid, const core::AppState& state, const QString& path, const ReportOptions& options);
    void FillGrdPos(GridData& grid, const core::AppState& state, const QString& path, const ReportOptions& options);
    void FillGrdRazExternal(GridData& grid, const core::AppState& state, const QString& path,
                            const ReportOptions& options);
    void FillGrdApendix(GridData& grid, const core::AppState& state, const core::ReportTree& tree,
                        const ReportOptions& options);

private:
    struct Walk;
    const Walk& walk(const core::AppState& state, const QString& path);

    GridFillState fill_;
    std::unique_ptr<Walk> walk_;
};

} // namespace report_grids
