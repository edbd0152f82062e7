#include "plan_rows.h"

#include "app_state.h"
#include "form_sheet.h"
#include "grid_data.h"
#include "plan_header.h"
#include "progress_sink.h"
#include "source_breakdown.h"

#include <algorithm>

namespace excel_forms {

using workbook::CellRange;

namespace {

constexpr int kLongName = 60;

// Whether each source of the plan is divided into types, read once a form.
using Typed = std::vector<bool>;

bool hasTypes(const Typed& typed, int sourceIndex)
{
    return sourceIndex >= 0 && size_t(sourceIndex) < typed.size() && typed[size_t(sourceIndex)];
}

// A caption repeated in every cell is a caption without sums.
bool captionHasSums(const grid::GridData& g, int r)
{
    const QString& caption = g.text(r, 0);
    for (int c = 2; c < g.cols(); ++c)
        if (g.text(r, c) != caption)
            return true;
    return false;
}

void writeCaptionWithSums(FormSheet& f, const grid::GridData& g, int r, int S, const Typed& typed)
{
    workbook::Sheet& s = f.sheet;
    PutText(s, S, 1, g.text(r, 1), true); // the grid's indentation kept
    PutValue(s, S, 5, g.text(r, 3), true);
    PutValue(s, S, 6, g.text(r, 4), true);
    int o = 0;
    for (int i = 5; i < g.cols(); ++i) {
        PutValue(s, S, 7 + o, g.text(r, i), true);
        o += hasTypes(typed, i - 5) ? 2 : 1;
    }
    s.merge(CellRange(S, 1, S, 4));
    WrapCaption(s, CellRange(S, 1, S, 4));
}

void writeCaptionWithoutSums(FormSheet& f, const grid::GridData& g, int r, int S)
{
    PutText(f.sheet, S, 1, g.text(r, 1), true);
    // Across the whole form: the sheet's own width, whatever the sources.
    f.sheet.merge(CellRange(S, 1, S, f.LastCol));
    WrapCaption(f.sheet, CellRange(S, 1, S, f.LastCol));
}

void writeObjectOrSpecification(FormSheet& f, const grid::GridData& g, int r, int S, const Typed& typed,
                                BreakdownsAhead& breakdown, int& objectIndex)
{
    workbook::Sheet& s = f.sheet;
    const QString id = g.text(r, 0);
    PutValue(s, S, 1, id);
    QString name = g.text(r, 1).trimmed();
    if (IsFrozenColour(g.foreColor(r, 0)))
        name += QStringLiteral(" (замразен)");
    PutText(s, S, 2, name);
    // Every name wraps; a long one starts at the top of a row of at least
    // two lines.
    s.setWrap(CellRange(S, 2));
    if (LongerThan(name, kLongName)) {
        s.setMinimumRowHeight(S, s.rowHeight(S) * 2);
        s.setVerticalAlignment(CellRange(S, 2), workbook::VAlign::Top);
    }
    PutValue(s, S, 5, g.text(r, 3));
    PutValue(s, S, 6, g.text(r, 4));

    if (!IsObjectId(id)) { // a specification summary row
        PutValue(s, S, 3, g.text(r, 2));
        return;
    }
    s.merge(CellRange(S, 2, S, 3));
    PutValue(s, S, 4, IsSipColour(g.backColor(r, 0)) ? QStringLiteral("1") : QString());
    s.setHorizontalAlignment(CellRange(S, 4), workbook::HAlign::Center);

    const std::vector<QString>& texts = breakdown.Texts(objectIndex++);
    int o = 0;
    for (int i = 5; i < g.cols(); ++i) {
        const int k = i - 5;
        PutValue(s, S, 7 + o, g.text(r, i));
        if (hasTypes(typed, k) || i == g.cols() - 1) {
            const QString b = size_t(k) < texts.size() ? texts[size_t(k)] : QString();
            if (!b.isEmpty()) {
                // A breakdown of a single zero is the number 0; a list of
                // entries stays a text, its closing blank included.
                s.setCellText(S, 8 + o, b);
                s.applyFormat(CellRange(S, 8 + o), [](workbook::Format& fm) {
                    fm.horizontal = workbook::HAlign::CenterAcross;
                    fm.wrap = true;
                });
            }
            o += 2;
        } else {
            o += 1;
        }
    }
}

} // namespace

void WriteGrdRazRows(FormSheet& f, const grid::GridData& g)
{
    // A breakdown for each source with types and for the last column.
    Typed typed, wanted;
    for (int k = 0; k < f.state.RazSrcList.size(); ++k) {
        typed.push_back(SourceHasTypes(f.state.RazSrcList[k]));
        wanted.push_back(typed.back() || 5 + k == g.cols() - 1);
    }
    const int rows = g.rows();
    // The objects' rows, in order, each with its breakdown.
    QStringList objectIds;
    for (int r = 1; r <= rows - 2; ++r)
        if (IsObjectId(g.text(r, 0)))
            objectIds.append(g.text(r, 0).trimmed());
    BreakdownsAhead breakdown(f.state, std::move(wanted), std::move(objectIds));
    int objectIndex = 0;
    for (int r = 1; r <= rows - 2; ++r) {
        const int S = f.CurRow + r - 1;
        const QString t = g.text(r, 0).trimmed();
        if (t == QLatin1String("#") || IsObjectId(t))
            writeObjectOrSpecification(f, g, r, S, typed, breakdown, objectIndex);
        else if (captionHasSums(g, r))
            writeCaptionWithSums(f, g, r, S, typed);
        else
            writeCaptionWithoutSums(f, g, r, S);
        f.progress.advance();
    }
    f.CurRow += std::max(rows - 2, 0);
    RuleBody(f.sheet, CellRange(13, 1, f.CurRow, f.LastCol), false);
}

} // namespace excel_forms
