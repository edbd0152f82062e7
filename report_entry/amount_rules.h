#pragma once

// The rules of the amounts typed into the quarterly entry: what a box or a
// cell accepts, how a cumulative amount is carried to the later quarters,
// and the sum check of "Запис". No widget here.

#include "numbers.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace report_entry {

// Boxes and cells keep at most this many characters, as typed.
inline constexpr int kBoxLength = 9;

// The amounts reached by the end of quarters I..IV (a1..a4).
using Quarters = std::array<std::int32_t, 4>;

QString CutToBoxLength(const QString& text);

// A typed amount: trimmed whole digits, within 32 bits. A cumulative amount
// reached is never negative (the package check refuses one), so a minus is
// refused too.
struct TypedAmount {
    core::AmountError error = core::AmountError::None;
    std::int32_t value = 0;
    QString text; // the trimmed text as the box shows it after leaving
    bool ok() const { return error == core::AmountError::None; }
};
TypedAmount ReadTypedAmount(const QString& text);

// The message for a refused amount ("" when it was accepted).
QString AmountMessage(core::AmountError error);
QString NumericFieldMessage(); // "Полето изисква цифрова (целочислена) стойност"

// The amount of quarter `quarter` (1..4) becomes `value`, and so does every
// later quarter: amounts are cumulative. Earlier quarters stay. A quarter
// outside 1..4 changes nothing.
void CarryForward(Quarters& quarters, int quarter, std::int32_t value);
// a1..a4 of the quarter (1..4); 0 outside.
std::int32_t QuarterAmount(const Quarters& quarters, int quarter);

// Remainder of a plan after the amount reached; 64 bits, so it never wraps.
inline std::int64_t Remainder(std::int32_t plan, std::int32_t reached) { return std::int64_t(plan) - reached; }

// The check of "Запис": the working quarter's cost-type amounts against the
// texts of the sources' cells of that quarter.
struct SumCheck {
    enum class Result { Equal, BadSourceRow, Differ };
    Result result = Result::Equal;
    int badRow = 0; // 1-based data row of the first source cell refused
    std::int64_t costSum = 0;
    std::int64_t sourceSum = 0;
    // The message to show ("" when the sums agree).
    QString message() const;
};
SumCheck CheckSums(const std::array<std::int32_t, 4>& costAmounts, const QStringList& sourceCells);

QString BadSourceRowMessage(int row);
QString SumsDifferMessage();

} // namespace report_entry
