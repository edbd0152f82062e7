#pragma once

// The three report grids of the main window: their layouts, resets, default
// column widths and fills, and the refresh that ShowReport runs. Everything
// here writes a grid::GridData (no widget) from the documents of AppState;
// the fills never change a document.
//
// grdRaz     "Разчет за финансиране" (kind 0) and "Външни източници" (kind 3)
// grdPos     "Поименно разпределение" (kind 1)
// grdApendix "Спесификации" (kind 2)
//
// Paths are tree keys: "/positions" followed by one "/dir[@id='…']" step per
// directory level; in the specification tree a key begins with "/" + the
// specification id + "#" instead.

#include "grid_data.h"
#include "report_options.h"

#include "xml_document.h"

#include <QList>
#include <QString>

#include <vector>

namespace core {
struct AppState;
class ReportTree;
}

namespace report_grids {

using grid::GridData;

// Fixed (non-scrolling) columns while "Заключване на колони" is ticked.
constexpr int kRazFixedCols = 3;
constexpr int kPosFixedCols = 4;
constexpr int kApendixFixedCols = 4;
// The default widths never go below this, however narrow the grid.
constexpr int kMinColumnTwips = 120;

// ---------------------------------------------------------------- grdRaz
// Layout after a structure file was loaded: the source columns follow it.
void InitGrdRaz(GridData& grid, const core::AppState& state, const LayoutOptions& options, GridFillState& fill);
// Reset before every refresh: the headings and one blank row.
void ClearGrdRaz(GridData& grid, const core::AppState& state, GridFillState& fill);
void FitGrdRazColumns(GridData& grid, int widthTwips);
// The same widths (twips) for a grid of `cols` columns, without a grid.
std::vector<int> RazColumnWidths(int cols, int lineWidth, int widthTwips);
// The fills of the directory at `path` and everything below it, for
// CurSection and WorkPart of the state.
void FillGrdRaz(GridData& grid, const core::AppState& state, const QString& path, const ReportOptions& options,
                GridFillState& fill);
void FillGrdRazExternal(GridData& grid, const core::AppState& state, const QString& path,
                        const ReportOptions& options, GridFillState& fill);
// 5 + the index of the source in RazSrcList, 0 when it is not listed.
int grdRazGetCol(const core::AppState& state, const QString& srcID);

// ---------------------------------------------------------------- grdPos
// Layout after a structure file was loaded: the cost-type columns follow it.
// Takes PeriodChanged (the layout clears it).
void InitGrdPos(GridData& grid, core::AppState& state, const LayoutOptions& options, GridFillState& fill);
void ClearGrdPos(GridData& grid, const core::AppState& state, GridFillState& fill);
void FitGrdPosColumns(GridData& grid, int widthTwips);
std::vector<int> PosColumnWidths(int cols, int lineWidth, int widthTwips);
void FillGrdPos(GridData& grid, const core::AppState& state, const QString& path, const ReportOptions& options,
                GridFillState& fill);
// The column of a cost type: k + 4 in the estimate block (curYear false),
// n + 5 + k in the annual block (curYear true); 0 when no cost type has that
// exact id. Used by the quarterly entry too.
int grdPosGetCol(const core::AppState& state, const QString& srcID, bool curYear);
int grdPosGetCol(const QList<xml::Node>& PosSrcList, const QString& srcID, bool curYear);

// ---------------------------------------------------------------- grdApendix
// Layout; it sets no widths (the window's layout runs FitGrdApendixColumns).
void InitGrdApendix(GridData& grid, const core::AppState& state, const LayoutOptions& options,
                    GridFillState& fill);
// Reset; with the key of the selected specification-tree node (empty when
// the report kind is not 2 or nothing is selected) it also takes the
// specification's colname/coltitle into `fill` (a key naming no
// specification keeps the values `fill` holds).
void ClearGrdApendix(GridData& grid, const core::AppState& state, const QString& selectedKey, GridFillState& fill);
void FitGrdApendixColumns(GridData& grid, int widthTwips);
std::vector<int> ApendixColumnWidths(int cols, int lineWidth, int widthTwips);
// The rows of the selected node of the specification tree and of the nodes
// below it (nothing when no node is selected).
void FillGrdApendix(GridData& grid, const core::AppState& state, const core::ReportTree& tree,
                    const ReportOptions& options, GridFillState& fill);

// ---------------------------------------------------------------- refresh
struct ReportGridSet {
    GridData& raz;
    GridData& pos;
    GridData& apendix;
};

struct RefreshRequest {
    ReportKind kind = ReportKind::None;
    QString path; // the tree key, or CurPath
    // Kind 2: the specification tree the window shows, with its selection.
    const core::ReportTree* apendixTree = nullptr;
    ReportOptions options;
};

// What ShowReport does to the grids: clears all three, then fills the grid
// of the kind (for kinds 0 and 1 both grdRaz and grdPos, in that order, from
// one walk of the data). Returns the data path the refresh showed (CurPath).
QString RefreshReportGrids(ReportGridSet grids, const core::AppState& state, const RefreshRequest& request,
                           GridFillState& fill);

// Copies what the fills leave for the window (sRegi1, sRegi2, colname,
// colTitle, CurApendixKey) into the state.
void ApplyFillState(const GridFillState& fill, core::AppState& state);

// ---------------------------------------------------------------- rows
// The object id of a row (column 0 holding a number); "" for any other row.
QString RowObjectId(const GridData& grid, int row);
// Whether a row is a specification summary row ("#" in column 0).
bool IsSpecificationRow(const GridData& grid, int row);

} // namespace report_grids
