/*
 * Adds up amounts by source of financing and writes them as grid rows. The grid keeps a spare row
 * at its end: a caption, summary or object is written into that row and a new spare one is added,
 * until blankLastRow blanks the last. Summary and object rows share one running count in the fill
 * state, which picks their shading. Caption and object rows merge equal neighbours, so both finish
 * with the trailing-blank rule.
 */
#include "raz_rows.h"

#include "data_index.h"
#include "palette.h"
#include "report_texts.h"
#include "structure_index.h"

namespace report_grids {

using namespace palette;

RazAmounts& RazAmounts::operator+=(const RazAmounts& other)
{
    // Sources are added by position, so both sides must be built from the same source list;
    // positions beyond the shorter list are dropped.
    for (std::size_t i = 0; i < sources.size() && i < other.sources.size(); ++i) {
        sources[i] += other.sources[i];
        present[i] = present[i] || other.present[i];
    }
    plan += other.plan;
    reached += other.reached;
    objects += other.objects;
    return *this;
}

// The objects count stays 0 here; a caller that counts objects sets it before adding the result to
// a total.
RazAmounts ObjectRazAmounts(const ObjectRecord& object, int section, int workPart, const IdPositions& sources)
{
    RazAmounts a(sources.size());
    object.forEachSource(section, [&](const PeriodAmount& src) {
        const int i = sources.indexOf(src.id);
        if (i < 0)
            return;
        // The same source in several sections adds up in one cell.
        a.sources[i] += src.forPeriod(workPart);
        // Set even when the amount is zero, so the row still gets a cell for that source.
        a.present[i] = true;
        // The plan is the annual one whatever the period, while reached grows by the same amounts
        // as the source cells and so equals their sum.
        a.plan += src.plan;
        a.reached += src.forPeriod(workPart);
    });
    return a;
}

void SetGrdRazCaptionRow(GridData& g, int row, const QString& text)
{
    g.setRowText(row, text);
    g.setBold(row, 0, true);
    g.setMergeCells(grid::MergeMode::RestrictRows);
    g.setColAlignment(0, Alignment::LeftCenter);
    g.setMergeRow(row, true);
}

void RazRows::applyTrailingBlankRule(int row)
{
    // Neighbouring totals of a merged row must never hold equal texts (they
    // would show as one cell): even columns get one trailing blank.
    for (int c = 3; c < g_.cols(); ++c) {
        // Trimming first keeps a second pass from piling up blanks. With 500 in columns 3, 4 and 5
        // the texts become "500", "500 " and "500".
        QString t = g_.text(row, c).trimmed();
        if (c % 2 == 0)
            t += QLatin1Char(' ');
        g_.setText(row, c, t);
    }
}

void RazRows::writeCaption(const QString& caption, const RazAmounts& totals, bool external)
{
    const int e = LastRow(g_);
    AddRows(g_);
    if (external)
        ChangeRowColor(g_, e, kBlack, kSum);
    // The same text in columns 0 to 2 merges into one wide caption cell; the blank rule starts at
    // column 3 and leaves it whole.
    for (int c = 0; c <= 2; ++c)
        SetCell(g_, e, c, caption, true, kWhite, Alignment::LeftCenter);
    g_.setMergeRow(e, true);
    for (int i = 0; i < int(totals.sources.size()); ++i)
        if (!external || totals.present[i])
            SetCell(g_, e, kRazFirstSourceCol + i, NumberAbove(totals.sources[i], 0), true, kSum,
                    Alignment::RightCenter);
    SetCell(g_, e, 4, workPart_ > 0 ? NumberAbove(totals.reached, 0) : QString(), true, kSum,
            Alignment::RightCenter);
    SetCell(g_, e, 3, NumberAbove(totals.plan, 0), true, kSum, Alignment::RightCenter);
    applyTrailingBlankRule(e);
}

void RazRows::writeSpecificationSummary(const QString& name, const QString& count, bool copySums)
{
    const int row = LastRow(g_);
    AddRows(g_);
    const QColor shade = Shading(fill_.ObjectRowCount++);
    ChangeRowColor(g_, row, kBlack, shade);
    SetCell(g_, row, 0, QStringLiteral("#"), false, shade, Alignment::LeftCenter);
    SetCell(g_, row, 1, QStringLiteral("спесиф. ") + name, false, shade, Alignment::LeftCenter);
    SetCell(g_, row, 2, count, false, shade, Alignment::CenterCenter);
    // The caption must have been written just before this row, since its texts are copied from
    // there, blanks included.
    if (copySums)
        for (int c = 3; c < g_.cols(); ++c)
            SetCell(g_, row, c, g_.text(row - 1, c), false, c <= 4 ? kSum : shade, Alignment::RightCenter);
    g_.setMergeRow(row, false);
}

void RazRows::writeObject(const ObjectRecord& object, const QString& markedName, const RazAmounts& amounts,
                          bool overPlan)
{
    const int row = LastRow(g_);
    g_.setMergeRow(row, false);
    for (int i = 0; i < int(amounts.sources.size()); ++i)
        if (amounts.present[i])
            SetCell(g_, row, kRazFirstSourceCol + i, Number(amounts.sources[i]), false, kWhite,
                    Alignment::RightCenter);
    g_.setMergeRow(row, true);

    const QColor shade = Shading(fill_.ObjectRowCount++);
    // This replaces the white just given to the source cells, and has to come before columns 3 and
    // 4 take the sum colour.
    ChangeRowColor(g_, row, kBlack, shade);
    SetCell(g_, row, 0, Number(object.ID), false, shade, Alignment::LeftCenter);
    if (object.Sip) {
        g_.setBackColor(row, 0, kSip);
        g_.setForeColor(row, 0, kWhite);
    }
    // Columns 1 and 2 hold the same name on purpose, so that the merged row shows it as one cell.
    SetCell(g_, row, 1, markedName, false, shade, Alignment::LeftCenter);
    SetCell(g_, row, 2, markedName, false, shade, Alignment::LeftCenter);
    SetCell(g_, row, 3, Number(amounts.plan), false, kSum, Alignment::RightCenter);
    SetCell(g_, row, 4, workPart_ != 0 ? Number(amounts.reached) : QStringLiteral(" "), false, kSum,
            Alignment::RightCenter);
    // Each recolouring covers the whole row: red, applied last, wins.
    if (object.Frozen)
        ChangeRowColor(g_, row, kFrozen, shade);
    if (overPlan)
        ChangeRowColor(g_, row, kOverPlan, shade);
    applyTrailingBlankRule(row);
    AddRows(g_);
}

void RazRows::blankLastRow()
{
    // No row is added here: the spare row left by the last write becomes the blank one.
    const int row = LastRow(g_);
    SetGrdRazCaptionRow(g_, row, QStringLiteral(" "));
    ChangeRowColor(g_, row, kBlack, kWhite);
}

} // namespace report_grids
