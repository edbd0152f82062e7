/*
 * Judges typed amounts and compares cost sums with source sums, without touching a widget.
 * ReadTypedAmount is the one reader of texts, and CheckSums uses it for each source cell, so a
 * cell follows the same rules as a box.
 */
#include "amount_rules.h"

namespace report_entry {

QString CutToBoxLength(const QString& text) { return text.left(kBoxLength); }

TypedAmount ReadTypedAmount(const QString& text)
{
    TypedAmount typed;
    typed.text = CutToBoxLength(text.trimmed());
    // The whole trimmed text is judged, not its cut: a longer text can only
    // come from outside the box and must not be read as its first digits.
    typed.error = core::ParseAmount(text, /*allowNegative=*/false, &typed.value);
    // A refused text carries 0, whatever the parser left in the value.
    if (!typed.ok())
        typed.value = 0;
    return typed;
}

QString NumericFieldMessage() { return QStringLiteral("Полето изисква цифрова (целочислена) стойност"); }

QString AmountMessage(core::AmountError error)
{
    switch (error) {
    case core::AmountError::None: return {};
    case core::AmountError::Negative: return QStringLiteral("Сумата с натрупване не може да бъде отрицателна");
    case core::AmountError::Empty:
    case core::AmountError::NotWhole:
    case core::AmountError::OutOfRange: break;
    }
    return NumericFieldMessage();
}

void CarryForward(Quarters& quarters, int quarter, std::int32_t value)
{
    if (quarter < 1 || quarter > 4)
        return;
    // With 10, 20, 30, 40 and the value 25 for quarter 2, the result is 10, 25, 25, 25.
    for (int q = quarter; q <= 4; ++q)
        quarters[q - 1] = value;
}

std::int32_t QuarterAmount(const Quarters& quarters, int quarter)
{
    return quarter >= 1 && quarter <= 4 ? quarters[quarter - 1] : 0;
}

QString BadSourceRowMessage(int row)
{
    return QStringLiteral("Грешна сума в ред ") + QString::number(row) + QStringLiteral(" на финансовите източници");
}

QString SumsDifferMessage()
{
    return QStringLiteral("Сумите по разпределение на разходите и източниците на финансиране не съвпадат!");
}

QString SumCheck::message() const
{
    switch (result) {
    case Result::Equal: return {};
    case Result::BadSourceRow: return BadSourceRowMessage(badRow);
    case Result::Differ: return SumsDifferMessage();
    }
    return {};
}

SumCheck CheckSums(const std::array<std::int32_t, 4>& costAmounts, const QStringList& sourceCells)
{
    SumCheck check;
    for (std::int32_t v : costAmounts)
        check.costSum += v;
    // The first refused cell ends the check, so a bad row is reported before any difference of
    // sums, and sourceSum then holds only the rows above it. A bad cell at index 2 gives badRow 3.
    for (int r = 0; r < sourceCells.size(); ++r) {
        const TypedAmount cell = ReadTypedAmount(sourceCells[r]);
        if (!cell.ok()) {
            check.result = SumCheck::Result::BadSourceRow;
            check.badRow = r + 1;
            return check;
        }
        check.sourceSum += cell.value;
    }
    // Costs 100, 50, 0, 0 against cells "120" and "30" give 150 on both sides and stay Equal. An
    // empty cell list sums to 0.
    if (check.costSum != check.sourceSum)
        check.result = SumCheck::Result::Differ;
    return check;
}

} // namespace report_entry
