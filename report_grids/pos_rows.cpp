/*
 * Turns objects and directory sums into pairs of grid rows. ObjectPosAmounts gathers an object's
 * amounts by cost type, += adds them up for directories, and amountValues turns either into the
 * texts of an upper and a lower row. The PosRows writers put such a pair into the blank last row
 * and the row after it, adding two rows so that a blank one remains at the end. Cells with equal
 * texts can merge, so much of the code varies the number of blanks to keep neighbours apart. The
 * shared row counter in the fill state drives the shading and some of those blanks.
 */
#include "pos_rows.h"

#include "data_index.h"
#include "palette.h"
#include "report_texts.h"
#include "structure_index.h"

#include <algorithm>
#include <numeric>

namespace report_grids {

using namespace palette;

namespace {
const QString kBlank = QStringLiteral(" ");
}

PosAmounts& PosAmounts::operator+=(const PosAmounts& other)
{
    // The loop is bounded by the plan vectors alone, so the other three must be as long as plan in
    // both operands.
    for (std::size_t k = 0; k < plan.size() && k < other.plan.size(); ++k) {
        plan[k] += other.plan[k];
        reached[k] += other.reached[k];
        estimate[k] += other.estimate[k];
        before[k] += other.before[k];
    }
    import += other.import;
    objectsWithSectionSources += other.objectsWithSectionSources;
    return *this;
}

std::int64_t PosAmounts::total(const std::vector<std::int64_t>& v)
{
    // The 64-bit start value sets the type the sum is built in; a plain 0 would add in int and cut
    // large totals.
    return std::accumulate(v.begin(), v.end(), std::int64_t(0));
}

// Leaves objectsWithSectionSources to the caller, which knows the sources.
PosAmounts ObjectPosAmounts(const ObjectRecord& object, int section, int workPart, const IdPositions& costTypes)
{
    PosAmounts a(costTypes.size());
    // The same cost type in several sections adds up in one cell.
    object.forEachCost(section, [&](const PeriodAmount& c) {
        // A cost type that is not in the list has no column. Its amounts are dropped here and so
        // are missing from the totals too, which are sums over the columns.
        const int k = costTypes.indexOf(c.id);
        if (k < 0)
            return;
        // Plans of 100 in section 1 and 50 in section 2 give 150 for section 0, but 100 for
        // section 1.
        a.plan[k] += c.plan;
        a.reached[k] += c.reached(workPart);
    });
    // The estimate belongs to the object, not to a section.
    for (const EstimateAmount& e : object.estimates) {
        const int k = costTypes.indexOf(e.id);
        if (k < 0)
            continue;
        a.estimate[k] += e.estimate;
        a.before[k] += e.before;
    }
    a.import = object.ImportSuma;
    return a;
}

void SetGrdPosCaptionRow(GridData& g, int row, const QString& text)
{
    g.setRowText(row, text);
    g.setBold(row, 0, true);
    g.setAlignment(row, 0, Alignment::LeftCenter);
    // This changes the mode of the whole grid, not just of this row.
    g.setMergeCells(grid::MergeMode::Free);
    g.setMergeRow(row, true);
}

// Puts a number of blanks before the value that depends on row, column parity and kind of pair, so
// equal amounts side by side or one above the other in a pair stay separate cells. In an object
// pair, 500 in column 4 becomes "  500" above and " 500" below, while column 5 gets " 500" above.
// An empty value becomes blanks only and is kept apart in the same way.
QString PosRows::valueText(const QString& value, bool upper, int col, Pair pair)
{
    const bool even = col % 2 == 0;
    int blanks;
    if (pair == Pair::Caption)
        blanks = upper ? (even ? 1 : 0) : (even ? 0 : 1);
    else
        blanks = upper ? (even ? 2 : 1) : (even ? 1 : 2);
    // Built in one piece: a report writes this for every amount cell.
    const QStringView shown = QStringView(value).trimmed();
    QString text(blanks + shown.size(), Qt::Uninitialized);
    QChar* out = text.data();
    std::fill(out, out + blanks, QLatin1Char(' '));
    std::copy(shown.begin(), shown.end(), out + blanks);
    return text;
}

// Needs both rows written and a row above them. Both rows get the same padding, so the pair can
// still merge within itself. Three objects in a row with the count "1" get "1", "1 " and "1": the
// third already differs from the padded second.
void PosRows::separateFromAbove(int upperRow, std::initializer_list<int> columns, const QString& padding)
{
    // A pair whose first row repeats the row above would merge into it.
    for (int c : columns)
        if (g_.text(upperRow - 1, c) == g_.text(upperRow, c))
            for (int row = upperRow; row <= upperRow + 1; ++row)
                g_.setText(row, c, g_.text(row, c).trimmed() + padding);
}

namespace {

// The value texts of one pair, column by column from the estimate block to
// the municipality; empty where nothing is shown.
struct PairValues {
    // Indexed by grid column, so the entries before the estimate block simply stay empty.
    std::vector<QString> upper, lower;
    explicit PairValues(const PosColumns& cols) : upper(cols.cols()), lower(cols.cols()) {}
};

PairValues amountValues(const PosColumns& cols, const PosAmounts& a, int workPart)
{
    PairValues v(cols);
    // The amount reached shows under a task only in a quarter.
    const auto reachedUnder = [&](std::int64_t plan, std::int64_t reached) {
        // Without a plan the cell stays empty even if something was reached; with a plan, a
        // reached amount of 0 is still written.
        return plan > 0 && workPart > 0 ? Number(reached) : QString();
    };
    for (int k = 1; k <= cols.n; ++k) {
        v.upper[cols.estimate(k)] = NumberAbove(a.estimate[k - 1], 0);
        v.lower[cols.estimate(k)] = NumberAbove(a.before[k - 1], 0);
        v.upper[cols.annual(k)] = NumberAbove(a.plan[k - 1], 0);
        v.lower[cols.annual(k)] = reachedUnder(a.plan[k - 1], a.reached[k - 1]);
    }
    const std::int64_t plan = PosAmounts::total(a.plan);
    v.upper[cols.estimateTotal()] = NumberAbove(PosAmounts::total(a.estimate), 0);
    v.lower[cols.estimateTotal()] = NumberAbove(PosAmounts::total(a.before), 0);
    v.upper[cols.annualTotal()] = NumberAbove(plan, 0);
    v.lower[cols.annualTotal()] = reachedUnder(plan, PosAmounts::total(a.reached));
    v.upper[cols.import()] = NumberAbove(a.import, 0);
    return v;
}

} // namespace

void PosRows::writeCaption(const QString& caption, const PosAmounts& t)
{
    // Must be read before rows are added. In a grid of 10 rows the pair takes rows 9 and 10, and
    // row 11 is the new blank last row.
    const int r = LastRow(g_);
    AddRows(g_, 2);
    // The same caption in columns 0 to 3 lets the row merge show it as one wide cell.
    for (int c = 0; c <= 3; ++c) {
        SetCell(g_, r, c, caption, true, kWhite, Alignment::LeftCenter);
        SetCell(g_, r + 1, c, kBlank, true, kWhite, Alignment::LeftCenter);
    }
    g_.setMergeRow(r, true);
    g_.setMergeRow(r + 1, true);
    g_.setMergeCol(0, true);

    const PairValues v = amountValues(cols_, t, workPart_);
    for (int c = cols_.estimateTotal(); c <= cols_.municipality(); ++c) {
        SetCell(g_, r, c, valueText(v.upper[c], true, c, Pair::Caption), true, kSum, Alignment::RightCenter);
        SetCell(g_, r + 1, c, valueText(v.lower[c], false, c, Pair::Caption), true, kSum, Alignment::RightCenter);
    }
    // Two caption pairs in a row get different blanks, so they never merge.
    const QString supplier((g_.rows() / 2) % 2 == 0 ? 4 : 2, QLatin1Char(' '));
    // Each pair adds two rows, so the halved row count changes parity from pair to pair: 12 rows
    // give 4 blanks, 14 rows give 2.
    SetCell(g_, r, cols_.supplier(), supplier, true, kSum, Alignment::RightCenter);
    SetCell(g_, r + 1, cols_.supplier(), supplier, true, kSum, Alignment::RightCenter);
}

void PosRows::writeSpecificationSummary(const QString& name, int count, bool copySums)
{
    const int r = LastRow(g_);
    AddRows(g_, 2);
    // The counter goes up after the shade is chosen. The first row pair is white and sees an odd
    // count from here on, the second is grey and sees an even one.
    const QColor shade = Shading(fill_.ObjectRowCount++);
    ChangeRowColor(g_, r, kBlack, shade);
    ChangeRowColor(g_, r + 1, kBlack, shade);
    const QString hash = fill_.ObjectRowCount % 2 == 1 ? QStringLiteral("# ") : QStringLiteral("#");
    for (int row = r; row <= r + 1; ++row) {
        SetCell(g_, row, 0, hash, false, shade, Alignment::LeftCenter);
        SetCell(g_, row, 1, QStringLiteral("спесиф. ") + name, false, shade, Alignment::LeftCenter);
        SetCell(g_, row, 2, Number(count), false, shade, Alignment::CenterCenter);
        SetCell(g_, row, 3, QString(), false, shade, Alignment::LeftCenter);
    }
    // Without sums no caption was written just before, so the rows above belong to something else;
    // the amount cells then keep only their shade.
    if (copySums) {
        // The directory's caption pair stands right above; its texts carry
        // the caption's blanks already.
        for (int c = cols_.estimateTotal(); c <= cols_.municipality(); ++c) {
            const QColor back = c == cols_.estimateTotal() || c == cols_.annualTotal() ? kSum : shade;
            SetCell(g_, r, c, g_.text(r - 2, c), false, back, Alignment::RightCenter);
            SetCell(g_, r + 1, c, g_.text(r - 1, c), false, back, Alignment::RightCenter);
        }
    }
    for (int row = r; row <= r + 1; ++row)
        SetCell(g_, row, cols_.supplier(), QString(7, QLatin1Char(' ')), false, shade, Alignment::RightCenter);
    // Row r was the blank last row and may still have the merge that blankLastRow gave it.
    g_.setMergeRow(r, false);
    separateFromAbove(r, {0, 1, 2, cols_.supplier()}, QStringLiteral("  "));
}

void PosRows::writeObject(const ObjectRecord& o, const QString& markedName, const PosAmounts& a, bool overPlan)
{
    const int r = LastRow(g_);
    AddRows(g_, 2);
    const QColor shade = Shading(fill_.ObjectRowCount++);
    ChangeRowColor(g_, r, kBlack, shade);
    ChangeRowColor(g_, r + 1, kBlack, shade);

    SetCell(g_, r, 0, Number(o.ID), false, shade, Alignment::LeftCenter);
    // Only the upper id cell is marked, and only after SetCell, which would overwrite the
    // background.
    if (o.Sip) {
        g_.setBackColor(r, 0, kSip);
        g_.setForeColor(r, 0, kWhite);
    }
    for (int row = r; row <= r + 1; ++row) {
        SetCell(g_, row, 1, markedName, false, shade, Alignment::LeftCenter);
        SetCell(g_, row, 2, Number(o.Count), false, shade, Alignment::CenterCenter);
        // With the row merge on, equal amounts in neighbouring columns would join without the
        // blanks from valueText.
        g_.setMergeRow(row, true);
    }
    SetCell(g_, r + 1, 0, Number(o.ID), false, shade, Alignment::RightCenter);
    SetCell(g_, r, 3, Number(o.Year1), false, shade, Alignment::CenterCenter);
    SetCell(g_, r + 1, 3, Number(o.Year2), false, shade, Alignment::CenterCenter);

    // Not const, because amountValues leaves the municipality empty and the object's region name
    // is added to the upper row.
    PairValues v = amountValues(cols_, a, workPart_);
    v.upper[cols_.municipality()] = o.RegionName;
    for (int c = cols_.estimateTotal(); c <= cols_.municipality(); ++c) {
        const QColor back = c == cols_.estimateTotal() || c == cols_.annualTotal() ? kSum : shade;
        const Alignment align = c == cols_.municipality() ? Alignment::LeftCenter : Alignment::RightCenter;
        SetCell(g_, r, c, valueText(v.upper[c], true, c, Pair::Object), false, back, align);
        SetCell(g_, r + 1, c, valueText(v.lower[c], false, c, Pair::Object), false, back, align);
    }
    const QString supplier = o.Supplier.trimmed();
    // An empty supplier cell must differ from the next pair's too.
    const QString supplierText = supplier.isEmpty()
        ? QString(fill_.ObjectRowCount % 2 == 1 ? 6 : 5, QLatin1Char(' '))
        : supplier + QStringLiteral("    ");
    for (int row = r; row <= r + 1; ++row)
        SetCell(g_, row, cols_.supplier(), supplierText, false, shade, Alignment::LeftCenter);

    // Each recolouring covers the whole pair: red, applied last, wins.
    if (o.Frozen) {
        // ChangeRowColor replaces the background of each cell as well, so the recolouring has to
        // follow all the SetCell calls.
        ChangeRowColor(g_, r, kFrozen, shade);
        ChangeRowColor(g_, r + 1, kFrozen, shade);
    }
    if (overPlan) {
        ChangeRowColor(g_, r, kOverPlan, shade);
        ChangeRowColor(g_, r + 1, kOverPlan, shade);
    }

    separateFromAbove(r, {0, 1, 2}, kBlank);
    const int s = cols_.supplier();
    // The supplier text normally ends in four blanks. If the pair above has the same text, this
    // one gets five, and the next pair with that supplier goes back to four.
    if (g_.text(r - 1, s) == g_.text(r, s))
        for (int row = r; row <= r + 1; ++row)
            SetCell(g_, row, s, g_.text(row, s).trimmed() + QStringLiteral("     "), false, kWhite,
                    Alignment::LeftCenter);
}

// Leaves the last row merged, black on white; the next entry written takes over this same row.
void PosRows::blankLastRow()
{
    const int row = LastRow(g_);
    SetGrdPosCaptionRow(g_, row, kBlank);
    ChangeRowColor(g_, row, kBlack, kWhite);
}

} // namespace report_grids
