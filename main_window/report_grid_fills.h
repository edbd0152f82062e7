#pragma once

// The report grids' layouts and fills (report_grids) behind the main
// window's ReportFills seam. The window's own fill state (ObjectRowCount,
// HasObjects) is handed to the fills and taken back around every call, so
// that the window and the fills never disagree about it; what the fills
// leave for other windows (sRegi1/sRegi2, colname/colTitle) goes back into
// the working state after each call.

#include "report_fill_seam.h"

#include <memory>

namespace report_grids {
class ReportSession;
}

namespace mainwin {

class ReportGridFills : public ReportFills {
public:
    ReportGridFills();
    ~ReportGridFills() override;

    void InitGrdRaz(grid::GridData& grid, int widthTwips, ReportContext& ctx) override;
    void InitGrdPos(grid::GridData& grid, int widthTwips, ReportContext& ctx) override;
    void InitGrdApendix(grid::GridData& grid, int widthTwips, ReportContext& ctx) override;

    void ClearGrdRaz(grid::GridData& grid, ReportContext& ctx) override;
    void ClearGrdPos(grid::GridData& grid, ReportContext& ctx) override;
    void ClearGrdApendix(grid::GridData& grid, ReportContext& ctx) override;

    void FillGrdRaz(grid::GridData& grid, const xml::Node& node, const QString& path, ReportContext& ctx) override;
    void FillGrdPos(grid::GridData& grid, const xml::Node& node, const QString& path, ReportContext& ctx) override;
    void FillGrdApendix(grid::GridData& grid, const xml::Node& node, const QString& path,
                        ReportContext& ctx) override;
    void FillGrdRazExternal(grid::GridData& grid, const xml::Node& node, const QString& path,
                            ReportContext& ctx) override;

    std::vector<int> FitGrdRazColumns(const grid::GridData& grid, int widthTwips, ReportContext& ctx) override;
    std::vector<int> FitGrdPosColumns(const grid::GridData& grid, int widthTwips, ReportContext& ctx) override;
    std::vector<int> FitGrdApendixColumns(const grid::GridData& grid, int widthTwips, ReportContext& ctx) override;

private:
    class Call;
    // One session for the window's life: the two fills of one refresh of
    // kinds 0 and 1 share its walk of the data; every reset drops the walk.
    std::unique_ptr<report_grids::ReportSession> session_;
};

} // namespace mainwin
