#pragma once

// Numbers as the data files hold them, and as the user types them.
//
// File values are read with one fixed parser, whatever the user's locale
// (the users run a Bulgarian locale with a decimal comma): optional sign,
// digits, and an optional "." or "," fraction, rounded to the nearest whole
// number with halves to even. No exponents, no hexadecimal, no currency
// signs or group separators.

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace core {

// The whole number a file text stands for; nullopt when it is not numeric
// (or beyond ±10^18).
std::optional<std::int64_t> ParseNumber(const QString& text);
bool IsNumeric(const QString& text);
// Numeric in form (sign, digits, fraction), whatever its size: tells a number
// too large for ParseNumber from a text that is no number at all.
bool HasNumberForm(const QString& text);

// Numeric and within 32 bits → its value, else `fallback`.
std::int32_t ToInt32Or(const QString& text, std::int32_t fallback);
// The same over the UTF-8 bytes of a text, as a document holds them.
std::int32_t ToInt32Or(QByteArrayView utf8, std::int32_t fallback);
// Numeric and within 16 bits → its value, else `fallback` (or nullopt).
std::int16_t ToInt16Or(const QString& text, std::int16_t fallback);
std::optional<std::int16_t> ToInt16(const QString& text);

// Whole amounts typed by the user: trimmed digits, with a leading minus only
// where negatives are allowed; nothing else.
enum class AmountError { None, Empty, NotWhole, Negative, OutOfRange };
AmountError ParseAmount(const QString& text, bool allowNegative, std::int32_t* out);

// A sum of 32-bit amounts that does not fit 32 bits.
bool ExceedsInt32(std::int64_t value);

// Decimal text of a number, the file's form in every locale.
QString NumberText(std::int64_t value);

} // namespace core
