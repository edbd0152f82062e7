// "Поименно разпределение": per object two rows with its estimate and the
// amount assimilated before the year, its annual task and the amount
// reached, each by cost type, then its import share, municipality and
// supplier; per directory a caption pair with the sums.

#include "indexed_fills.h"

#include "app_state.h"
#include "fill_frame.h"
#include "pos_rows.h"
#include "report_texts.h"

#include <algorithm>

namespace report_grids {

namespace {

class NamedDistributionFill final : public DirectoryFill {
public:
    NamedDistributionFill(const FillContext& context, GridData& grid)
        : DirectoryFill(context),
          rows_(grid, context.fill, context.structure.costTypes().size(), context.workPart)
    {
        const IdPositions& costs = ctx.structure.costTypes();
        totals_ = SumByDirectory(ctx.data, PosAmounts(costs.size()), [&](const ObjectRecord& o, PosAmounts& t) {
            PosAmounts a = ObjectPosAmounts(o, ctx.section, ctx.workPart, costs);
            // The estimates count for the objects of the section; the import
            // share for every object below, whatever the section.
            if (!o.inSection(ctx.section)) {
                std::fill(a.estimate.begin(), a.estimate.end(), 0);
                std::fill(a.before.begin(), a.before.end(), 0);
            }
            a.objectsWithSectionSources = hasSectionSource(o) ? 1 : 0;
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
        if (ctx.section == 0)
            return directory(dir).childNodes > 0;
        return totals_[dir].objectsWithSectionSources > 0;
    }

    void writeCaption(int dir, const QString& caption) override { rows_.writeCaption(caption, totals_[dir]); }

    void writeSpecificationSummary(int dir, const ApendixInfo& spec) override
    {
        rows_.writeSpecificationSummary(spec.name, objectsInSection(dir), ctx.options.sums);
    }

    bool listsObject(const ObjectRecord& o) const override
    {
        // With a section: the object has a cost type in it.
        if (ctx.section == 0)
            return true;
        bool any = false;
        o.forEachCost(ctx.section, [&](const PeriodAmount&) { any = true; });
        return any;
    }

    void writeObject(const ObjectRecord& o) override
    {
        noteRegion(o);
        bool overPlan = false;
        o.forEachCost(ctx.section, [&](const PeriodAmount& a) { overPlan = overPlan || a.overPlan(ctx.workPart); });
        rows_.writeObject(o, MarkedName(o, MarkedProject(ctx.state, o)),
                          ObjectPosAmounts(o, ctx.section, ctx.workPart, ctx.structure.costTypes()), overPlan);
    }

    void endDirectory() override { rows_.blankLastRow(); }

    PosRows rows_;
    std::vector<PosAmounts> totals_;
};

} // namespace

void FillGrdPos(GridData& grid, const core::AppState& state, const DataIndex& data, const StructureIndex& structure,
                const ReportOptions& options, GridFillState& fill)
{
    const FillContext context{state, structure, data, options, state.CurSection, state.WorkPart, fill};
    ReserveReportRows(grid, data, 2);
    NamedDistributionFill(context, grid).run();
}

void FillGrdPos(GridData& grid, const core::AppState& state, const QString& path, const ReportOptions& options,
                GridFillState& fill)
{
    const DataIndex data = IndexDataTree(state, SelectReportNode(state, path));
    FillGrdPos(grid, state, data, StructureIndex(state), options, fill);
}

} // namespace report_grids
