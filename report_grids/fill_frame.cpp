/*
 * Walks the directory index from its start and calls the hooks that a derived fill supplies for
 * the skip test, the caption, the specification summary, the object rows and the directory end.
 * The outermost call stores its skip test in fill.HasObjects and stops there when nothing matches.
 * The recursion follows the children lists, so rows come out in document order.
 */
#include "fill_frame.h"

#include "app_state.h"
#include "report_texts.h"

namespace report_grids {

void ReserveReportRows(grid::GridData& grid, const DataIndex& data, int rowsPerEntry)
{
    const std::size_t entries = data.objects.size() + data.directories.size();
    // With 5 objects, 3 directories and 2 rows per entry this adds 16 rows, plus one for the blank
    // last row.
    grid.reserveRows(grid.rows() + int(entries) * rowsPerEntry + 1);
}

void DirectoryFill::run()
{
    // Directory 0 exists only in an index that is not empty.
    if (ctx.data.empty())
        return;
    fillDirectory(0, true);
}

void DirectoryFill::fillDirectory(int dir, bool outermost)
{
    const bool has = hasObjects(dir);
    if (outermost)
        ctx.fill.HasObjects = has;
    // Only the report as a whole is skipped when empty; a directory below
    // it keeps its caption row (with blank totals) and is still walked.
    if (!has && outermost)
        return;

    if (ctx.options.sums)
        writeCaption(dir, DirectoryCaption(ctx.structure, directory(dir), ctx.section));

    if (ctx.options.objects && !ctx.options.specifications) {
        // The summary row stands for everything below, so the children and endDirectory are both
        // skipped.
        if (const ApendixInfo* spec = ctx.structure.specificationOf(ChainKey(directory(dir).chain))) {
            writeSpecificationSummary(dir, *spec);
            return;
        }
    }

    for (const DirectoryRecord::Child& child : directory(dir).children) {
        if (child.isDirectory) {
            fillDirectory(child.index, false);
            continue;
        }
        const ObjectRecord& object = ctx.data.objects[child.index];
        if (ctx.options.objects && listsObject(object))
            writeObject(object);
    }
    endDirectory();
}

int DirectoryFill::objectsInSection(int dir) const
{
    int count = 0;
    for (const DirectoryRecord::Child& child : directory(dir).children)
        if (!child.isDirectory && ctx.data.objects[child.index].inSection(ctx.section))
            ++count;
    return count;
}

void DirectoryFill::noteRegion(const ObjectRecord& object) const { NoteListedRegion(ctx.state, object, ctx.fill); }

} // namespace report_grids
