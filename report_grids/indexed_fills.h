#pragma once

// The fills over an index already built, so that one refresh that fills two
// grids walks the data once.

#include "data_index.h"
#include "report_fills.h"
#include "structure_index.h"

namespace report_grids {

void FillGrdRaz(GridData& grid, const core::AppState& state, const DataIndex& data, const StructureIndex& structure,
                const ReportOptions& options, GridFillState& fill);
void FillGrdRazExternal(GridData& grid, const core::AppState& state, const DataIndex& data,
                        const StructureIndex& structure, const ReportOptions& options, GridFillState& fill);
void FillGrdPos(GridData& grid, const core::AppState& state, const DataIndex& data, const StructureIndex& structure,
                const ReportOptions& options, GridFillState& fill);

} // namespace report_grids
