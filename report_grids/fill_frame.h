#pragma once

// The fill frame of the financing-plan, external-sources and
// named-distribution fills: per directory a skip test, a caption row, a
// specification summary row (which ends the directory), then its objects
// and subdirectories in document order, and a blank last row at the end.
// Each fill says what its rows hold.

#include "data_index.h"
#include "grid_data.h"
#include "report_options.h"
#include "structure_index.h"

namespace core {
struct AppState;
}

namespace report_grids {

struct FillContext {
    const core::AppState& state;
    const StructureIndex& structure;
    const DataIndex& data;
    ReportOptions options;
    int section = 0;  // CurSection: 0 all sections, 1..4 А..Г
    int workPart = 0; // WorkPart: 0 plan, 1..4 quarter
    GridFillState& fill;
};

// Room in the grid for a fill of the whole index at `rowsPerEntry` rows per
// object and directory: a large report grows without moving its cells.
void ReserveReportRows(grid::GridData& grid, const DataIndex& data, int rowsPerEntry);

class DirectoryFill {
public:
    explicit DirectoryFill(const FillContext& context) : ctx(context) {}
    virtual ~DirectoryFill() = default;
    DirectoryFill(const DirectoryFill&) = delete;
    DirectoryFill& operator=(const DirectoryFill&) = delete;

    // Fills from the directory the index starts at. An empty report (no
    // matching objects below it) writes nothing, whatever else the data
    // document holds.
    void run();

protected:
    const FillContext& ctx;

    const DirectoryRecord& directory(int dir) const { return ctx.data.directories[dir]; }
    // Objects lying directly in the directory that belong to the section.
    int objectsInSection(int dir) const;
    // Keeps the municipality of an object listed while sSort is set.
    void noteRegion(const ObjectRecord& object) const;

    virtual bool hasObjects(int dir) const = 0;
    virtual void writeCaption(int dir, const QString& caption) = 0;
    virtual void writeSpecificationSummary(int dir, const ApendixInfo& specification) = 0;
    virtual bool listsObject(const ObjectRecord& object) const = 0;
    virtual void writeObject(const ObjectRecord& object) = 0;
    virtual void endDirectory() = 0;

private:
    void fillDirectory(int dir, bool outermost);
};

} // namespace report_grids
