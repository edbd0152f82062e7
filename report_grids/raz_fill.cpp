// "Разчет за финансиране": per directory the totals by source of financing,
// per object its annual plan (or the amounts of the working quarter) by
// source, summed over the sections shown.

#include "indexed_fills.h"

#include "app_state.h"
#include "fill_frame.h"
#include "raz_rows.h"
#include "report_texts.h"

namespace report_grids {

namespace {

class FinancingPlanFill final : public DirectoryFill {
public:
    FinancingPlanFill(const FillContext& context, GridData& grid)
        : DirectoryFill(context), rows_(grid, context.fill, context.workPart)
    {
        const IdPositions& sources = ctx.structure.sources();
        totals_ = SumByDirectory(ctx.data, RazAmounts(sources.size()), [&](const ObjectRecord& o, RazAmounts& t) {
            RazAmounts a = ObjectRazAmounts(o, ctx.section, ctx.workPart, sources);
            a.objects = hasSectionSource(o) ? 1 : 0;
            t += a;
        });
    }

private:
    bool hasSectionSource(const ObjectRecord& o) const
    {
        bool any = false;
        o.forEachSource(ctx.section, [&](const PeriodAmount&) { any = true; });
        return any;
    }

    bool hasObjects(int dir) const override
    {
        // All sections: any child at all; one section: some object below
        // with a source of financing in it.
        if (ctx.section == 0)
            return directory(dir).childNodes > 0;
        return totals_[dir].objects > 0;
    }

    void writeCaption(int dir, const QString& caption) override { rows_.writeCaption(caption, totals_[dir], false); }

    void writeSpecificationSummary(int dir, const ApendixInfo& spec) override
    {
        rows_.writeSpecificationSummary(spec.name, Number(objectsInSection(dir)), ctx.options.sums);
    }

    bool listsObject(const ObjectRecord& o) const override { return ctx.section == 0 || hasSectionSource(o); }

    void writeObject(const ObjectRecord& o) override
    {
        noteRegion(o);
        bool overPlan = false;
        // Sources the structure does not list count here too.
        o.forEachSource(ctx.section, [&](const PeriodAmount& a) { overPlan = overPlan || a.overPlan(ctx.workPart); });
        rows_.writeObject(o, MarkedName(o, MarkedProject(ctx.state, o)),
                          ObjectRazAmounts(o, ctx.section, ctx.workPart, ctx.structure.sources()), overPlan);
    }

    void endDirectory() override { rows_.blankLastRow(); }

    RazRows rows_;
    std::vector<RazAmounts> totals_;
};

} // namespace

void FillGrdRaz(GridData& grid, const core::AppState& state, const DataIndex& data, const StructureIndex& structure,
                const ReportOptions& options, GridFillState& fill)
{
    const FillContext context{state, structure, data, options, state.CurSection, state.WorkPart, fill};
    ReserveReportRows(grid, data, 1);
    FinancingPlanFill(context, grid).run();
}

void FillGrdRaz(GridData& grid, const core::AppState& state, const QString& path, const ReportOptions& options,
                GridFillState& fill)
{
    const DataIndex data = IndexDataTree(state, SelectReportNode(state, path));
    FillGrdRaz(grid, state, data, StructureIndex(state), options, fill);
}

} // namespace report_grids
