// "Спесификации": driven by the specification tree, not by the data tree.
// For the selected node and every node below it: a caption row with five
// running totals (estimate, assimilated before the year, annual task,
// amount reached, import share), and in the last directory of each chain
// one row per object of that directory.

#include "report_fills.h"

#include "apendix_rows.h"
#include "apendix_key.h"
#include "app_state.h"
#include "data_index.h"
#include "palette.h"
#include "report_tree.h"
#include "report_texts.h"
#include "structure.h"
#include "structure_index.h"
#include "xml_names.h"

#include <cmath>

namespace names = core::names;

namespace report_grids {

using namespace palette;

namespace {

struct ApendixTotals {
    std::int64_t estimate = 0;
    std::int64_t assimilated = 0;
    std::int64_t task = 0;
    std::int64_t reached = 0;
    std::int64_t import = 0;
    ApendixTotals& operator+=(const ApendixTotals& o)
    {
        estimate += o.estimate;
        assimilated += o.assimilated;
        task += o.task;
        reached += o.reached;
        import += o.import;
        return *this;
    }
};

QString roman(int quarter)
{
    switch (quarter) {
    case 1: return QStringLiteral("I");
    case 2: return QStringLiteral("II");
    case 3: return QStringLiteral("III");
    case 4: return QStringLiteral("IV");
    default: return QString();
    }
}

// Whether a ";"-separated list already holds the code as one of its items.
bool listsCode(const QString& list, const QString& code)
{
    for (const QString& token : list.split(QLatin1Char(';')))
        if (token.trimmed() == code)
            return true;
    return false;
}

class SpecificationFill {
public:
    SpecificationFill(GridData& grid, const core::AppState& state, const ReportOptions& options, GridFillState& fill,
                      const core::ReportTree& tree)
        : g_(grid), state_(state), options_(options), fill_(fill), tree_(tree), structure_(state),
          data_(IndexDataTree(state, state.ElmDoc.root()))
    {
    }

    void run(int selected)
    {
        const SpecNode node = specNode(selected);
        // The data directory of the selected node must exist.
        if (!node.valid || data_.find(node.chain) < 0)
            return;
        fillNode(node);
    }

private:
    // A tree node with what its key names: the specification and the
    // directory chain below it.
    struct SpecNode {
        int index = -1;
        bool valid = false;
        QString apendixId;
        QStringList chain;
        std::vector<int> children;
    };

    SpecNode specNode(int index) const
    {
        SpecNode n;
        n.index = index;
        const core::TreeNode& t = tree_.node(index);
        n.valid = ParseApendixKey(t.key, &n.apendixId, &n.chain);
        n.children = t.children;
        return n;
    }

    // The node's directory in the data, when some object lies below it.
    int dataDirectory(const SpecNode& node) const
    {
        const int dir = data_.find(node.chain);
        return dir >= 0 && data_.directories[dir].holdsObjects ? dir : -1;
    }

    template <class F> void forEachObject(int dir, F&& f) const
    {
        for (const DirectoryRecord::Child& c : data_.directories[dir].children)
            if (!c.isDirectory && data_.objects[c.index].inSection(state_.CurSection))
                f(data_.objects[c.index]);
    }

    std::int64_t reachedAmount(const ObjectRecord& o) const
    {
        std::int64_t sum = 0;
        o.forEachSource(state_.CurSection, [&](const PeriodAmount& a) { sum += a.reached(state_.WorkPart); });
        return sum;
    }

    ApendixTotals objectTotals(const ObjectRecord& o) const
    {
        return {o.Suma, o.Assimilate, o.SumaRaz, reachedAmount(o), o.ImportSuma};
    }

    // A node's totals over its objects, or over the nodes below it; each
    // node's once, however deep the tree.
    ApendixTotals totalsOf(const SpecNode& node)
    {
        if (const auto it = totals_.constFind(node.index); it != totals_.constEnd())
            return it.value();
        ApendixTotals t;
        const int dir = node.valid ? dataDirectory(node) : -1;
        if (dir >= 0 && node.children.empty())
            forEachObject(dir, [&](const ObjectRecord& o) { t += objectTotals(o); });
        else if (dir >= 0)
            for (int child : node.children)
                t += totalsOf(specNode(child));
        totals_.insert(node.index, t);
        return t;
    }

    QString nameText(const SpecNode& node) const
    {
        if (node.chain.isEmpty()) {
            if (const ApendixInfo* spec = structure_.apendix(node.apendixId))
                return QLatin1Char(' ') + spec->name;
            // The last letter of the first word is a Latin "a": the text is kept
            // byte for byte, as the forms have always printed it.
            return QStringLiteral(" Неидентифициран") + QLatin1Char('a') + QStringLiteral(" спесификация")
                + node.apendixId;
        }
        const QString indent(2 * int(node.chain.size()), QLatin1Char(' '));
        // A chain that does not follow the classification's nesting still
        // names its directory, found by id as the tree shows it.
        const QString* name = structure_.directoryName(node.chain);
        if (!name)
            name = structure_.directoryNameById(node.chain.last());
        if (!name)
            return indent + QStringLiteral("Неидентифициран подраздел #") + node.chain.last();
        return indent + *name;
    }

    void writeCaptionName(int row, const QString& name)
    {
        for (int c = 0; c <= 3; ++c)
            SetCell(g_, row, c, name, true, kWhite, Alignment::LeftCenter);
        SetCell(g_, row, 4, QStringLiteral(" "), true, kWhite, Alignment::LeftCenter);
        g_.setMergeRow(row, true);
    }

    void writeCaptionTotals(int row, const ApendixTotals& t)
    {
        // Blanks after some totals keep equal neighbours from merging.
        const QString texts[] = {Number(t.estimate), Number(t.assimilated) + QLatin1Char(' '), Number(t.task),
                                 Number(t.import) + QLatin1Char(' '), QStringLiteral(" "), Number(t.reached),
                                 QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("  ")};
        for (int i = 0; i < 9; ++i)
            SetCell(g_, row, 5 + i, texts[i], true, kSum, Alignment::RightCenter);
    }

    void fillNode(const SpecNode& node)
    {
        const int dir = node.valid ? dataDirectory(node) : -1;
        if (dir < 0)
            return;
        const ApendixTotals own = totalsOf(node);
        if (!node.children.empty()) {
            // A caption whose subtree has no estimate is left out.
            if (options_.sums && own.estimate > 0) {
                const int row = LastRow(g_);
                AddRows(g_);
                writeCaptionName(row, nameText(node));
                writeCaptionTotals(row, own);
            }
            for (int child : node.children)
                fillNode(specNode(child));
        } else {
            int captionRow = -1;
            if (options_.sums) {
                captionRow = LastRow(g_);
                writeCaptionName(captionRow, nameText(node));
                AddRows(g_);
            }
            if (options_.objects)
                forEachObject(dir, [&](const ObjectRecord& o) { writeObject(o); });
            if (captionRow >= 0)
                writeCaptionTotals(captionRow, own);
        }
        BlankApendixRow(g_, LastRow(g_));
    }

    QString sourceCode(const PeriodAmount& source)
    {
        const QString id = QString::number(source.id);
        const QString key = id + QChar(0x1F) + source.type;
        auto it = codes_.constFind(key);
        if (it == codes_.constEnd())
            it = codes_.insert(key, core::GetSourceInfo(state_, id, source.type).srcCode);
        return it.value();
    }

    void writeObject(const ObjectRecord& o)
    {
        const int r = LastRow(g_);
        const QColor shade = Shading(fill_.ObjectRowCount++);
        ChangeRowColor(g_, r, kBlack, shade);
        g_.setMergeRow(r, false);
        AddRows(g_);

        SetCell(g_, r, 0, Number(o.ID), false, shade, Alignment::LeftCenter);
        if (o.Sip) {
            g_.setBackColor(r, 0, kSip);
            g_.setForeColor(r, 0, kWhite);
        }
        SetCell(g_, r, 1, (MarkedProject(state_, o) ? QStringLiteral("*") : QString()) + o.Name, false, shade,
                Alignment::LeftCenter);
        SetCell(g_, r, 2, Number(o.Year1) + QLatin1Char('/') + Number(o.Year2), false, shade,
                Alignment::CenterCenter);
        SetCell(g_, r, 3, fill_.colname == names::kStage ? o.Stage : Number(o.Count), false, shade,
                Alignment::CenterCenter);
        // A quantity of 0 leaves the unit price empty.
        const QString unitPrice =
            o.Count == 0 ? QString() : Number(std::int64_t(std::nearbyint(double(o.Suma) / o.Count)));
        SetCell(g_, r, 4, unitPrice, false, shade, Alignment::RightCenter);
        SetCell(g_, r, 5, Number(o.Suma), false, kSum, Alignment::RightCenter);
        SetCell(g_, r, 6, Number(o.Assimilate), false, shade, Alignment::RightCenter);
        SetCell(g_, r, 7, Number(o.SumaRaz), false, shade, Alignment::RightCenter);
        SetCell(g_, r, 8, Number(o.ImportSuma), false, shade, Alignment::RightCenter);
        SetCell(g_, r, 9, roman(o.Realize), false, shade, Alignment::CenterCenter);

        // Each code once: "1" is a code of its own after "12;".
        o.forEachSource(state_.CurSection, [&](const PeriodAmount& source) {
            const QString code = sourceCode(source);
            if (code.isEmpty() || listsCode(g_.text(r, 11), code))
                return;
            SetCell(g_, r, 11, g_.text(r, 11) + code + QLatin1Char(';'), false, shade, Alignment::LeftCenter);
        });
        NoteListedRegion(state_, o, fill_);
        SetCell(g_, r, 10, Number(reachedAmount(o)), false, shade, Alignment::RightCenter);
        SetCell(g_, r, 13, o.Supplier, false, shade, Alignment::LeftCenter);
        SetCell(g_, r, 12, o.RegionName, false, shade, Alignment::LeftCenter);

        if (o.Frozen)
            ChangeRowColor(g_, r, kFrozen, shade);
        bool overPlan = false;
        o.forEachSource(state_.CurSection,
                        [&](const PeriodAmount& a) { overPlan = overPlan || a.overPlan(state_.WorkPart); });
        if (overPlan)
            ChangeRowColor(g_, r, kOverPlan, shade);
    }

    GridData& g_;
    const core::AppState& state_;
    const ReportOptions& options_;
    GridFillState& fill_;
    const core::ReportTree& tree_;
    const StructureIndex structure_;
    const DataIndex data_;
    QHash<QString, QString> codes_;
    QHash<int, ApendixTotals> totals_;
};

} // namespace

void FillGrdApendix(GridData& grid, const core::AppState& state, const core::ReportTree& tree,
                    const ReportOptions& options, GridFillState& fill)
{
    if (state.ElmDoc.isEmpty() || tree.selected() < 0)
        return;
    fill.apendixKey = tree.selectedKey();
    SpecificationFill(grid, state, options, fill, tree).run(tree.selected());
}

} // namespace report_grids
