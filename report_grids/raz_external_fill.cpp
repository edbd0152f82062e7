// "Външни източници": only the objects financed, wholly or in part, from the
// external source, each with all its sources; per directory the totals of
// those objects split by source, and how many there are.

#include "indexed_fills.h"

#include "app_state.h"
#include "fill_frame.h"
#include "raz_rows.h"
#include "report_texts.h"

namespace report_grids {

namespace {

class ExternalSourcesFill final : public DirectoryFill {
public:
    ExternalSourcesFill(const FillContext& context, GridData& grid)
        : DirectoryFill(context), rows_(grid, context.fill, context.workPart)
    {
        const IdPositions& sources = ctx.structure.sources();
        // Each object counts once, however many sections hold the external
        // source: the sums start from the object, not from its amounts.
        totals_ = SumByDirectory(ctx.data, RazAmounts(sources.size()), [&](const ObjectRecord& o, RazAmounts& t) {
            if (!external(o))
                return;
            RazAmounts a = ObjectRazAmounts(o, ctx.section, ctx.workPart, sources);
            a.objects = 1;
            t += a;
        });
    }

private:
    bool external(const ObjectRecord& o) const
    {
        bool found = false;
        o.forEachSource(ctx.section, [&](const PeriodAmount& a) { found = found || a.external; });
        return found;
    }

    bool hasObjects(int dir) const override { return totals_[dir].objects > 0; }

    void writeCaption(int dir, const QString& caption) override { rows_.writeCaption(caption, totals_[dir], true); }

    void writeSpecificationSummary(int dir, const ApendixInfo& spec) override
    {
        // The count comes with the caption totals, so without them it is
        // unknown ("?"), as it is when there are no such objects.
        const int count = ctx.options.sums ? totals_[dir].objects : 0;
        rows_.writeSpecificationSummary(spec.name, count > 0 ? Number(count) : QStringLiteral("?"), ctx.options.sums);
    }

    bool listsObject(const ObjectRecord& o) const override { return external(o); }

    void writeObject(const ObjectRecord& o) override
    {
        // Over the object's cost types: a cost type beyond its plan makes the
        // row red even when every source is within its own.
        bool overPlan = false;
        o.forEachCost(ctx.section, [&](const PeriodAmount& a) { overPlan = overPlan || a.overPlan(ctx.workPart); });
        rows_.writeObject(o, ExternalMarkedName(o, MarkedProject(ctx.state, o)),
                          ObjectRazAmounts(o, ctx.section, ctx.workPart, ctx.structure.sources()), overPlan);
    }

    void endDirectory() override { rows_.blankLastRow(); }

    RazRows rows_;
    std::vector<RazAmounts> totals_;
};

} // namespace

void FillGrdRazExternal(GridData& grid, const core::AppState& state, const DataIndex& data,
                        const StructureIndex& structure, const ReportOptions& options, GridFillState& fill)
{
    const FillContext context{state, structure, data, options, state.CurSection, state.WorkPart, fill};
    ReserveReportRows(grid, data, 1);
    ExternalSourcesFill(context, grid).run();
}

void FillGrdRazExternal(GridData& grid, const core::AppState& state, const QString& path,
                        const ReportOptions& options, GridFillState& fill)
{
    const DataIndex data = IndexDataTree(state, SelectReportNode(state, path));
    FillGrdRazExternal(grid, state, data, StructureIndex(state), options, fill);
}

} // namespace report_grids
