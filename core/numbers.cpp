/*
 * Turns text into whole numbers and checks that they fit the width asked for. File values take one
 * path: both parse overloads trim the text and hand it to parseTrimmed, whose Form answer
 * ParseNumber, HasNumberForm and the 32-bit and 16-bit readers turn into a value, a nullopt or the
 * fallback. Amounts typed by the user take a second, stricter path in ParseAmount, which accepts
 * no plus sign and no fraction. No state is shared, and a failed read leaves the output as it was.
 */
#include "numbers.h"

#include <limits>

namespace core {

namespace {

// TooLarge is kept apart from NotNumber because HasNumberForm accepts it while ParseNumber refuses
// both.
enum class Form { NotNumber, TooLarge, Number };

// The one parser behind ParseNumber and HasNumberForm, over a text
// already trimmed (UTF-16 units or ASCII bytes).
template <class Ch> Form parseTrimmed(const Ch* text, qsizetype n, std::int64_t* out)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // At most 18 digits are gathered, so the value stays below 10^18 and neither the
    // multiplication nor the later rounding step can overflow 64 bits. Leading zeros count as
    // digits too.
    std::int64_t whole = 0;
    int digits = 0;
    bool tooLarge = false;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        // Beyond 18 digits the value is not kept, but the form is still read.
        if (digits >= 18)
            tooLarge = true;
        else
            whole = whole * 10 + (text[i] - '0');
        ++digits;
        ++i;
    }
    int fractionDigits = 0;
    // Rounding state of the fraction: its first digit and whether any later
    // digit is non-zero.
    int firstFraction = -1;
    // Rounding to even needs to know whether the fraction is exactly one half, so "2.50" must look
    // different from "2.501".
    bool restNonZero = false;
    if (i < n && (text[i] == '.' || text[i] == ',')) {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            const int d = text[i] - '0';
            if (fractionDigits == 0)
                firstFraction = d;
            else if (d != 0)
                restNonZero = true;
            ++fractionDigits;
            ++i;
        }
    }
    // The whole text must be used up and hold a digit on at least one side of the separator: "5."
    // and ",5" are numbers, while "-", "." and "12a" are not.
    if (i != n || digits + fractionDigits == 0)
        return Form::NotNumber;
    if (tooLarge)
        return Form::TooLarge;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 2.51 gives 3. The sign is
    // applied afterwards, so -3.5 gives -4.
    if (firstFraction > 5 || (firstFraction == 5 && (restNonZero || (whole % 2) == 1)))
        ++whole;
    *out = negative ? -whole : whole;
    return Form::Number;
}

Form parse(const QString& raw, std::int64_t* out)
{
    // The trimmed copy must stay alive during the call, since parseTrimmed reads its units through
    // a bare pointer.
    const QString text = raw.trimmed();
    return parseTrimmed(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), out);
}

// UTF-8 bytes: ASCII ones are read as they stand (trimmed of the blanks
// QString::trimmed takes), anything else as the text they spell.
Form parse(QByteArrayView bytes, std::int64_t* out)
{
    const char* p = bytes.data();
    qsizetype n = bytes.size();
    // A byte of 0x80 or more may belong to a blank outside ASCII, such as a no-break space, which
    // only QString::trimmed removes.
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return parse(QString::fromUtf8(bytes), out);
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (n > 0 && blank(*p)) {
        ++p;
        --n;
    }
    while (n > 0 && blank(p[n - 1]))
        --n;
    return parseTrimmed(p, n, out);
}

} // namespace

std::optional<std::int64_t> ParseNumber(const QString& text)
{
    std::int64_t v = 0;
    if (parse(text, &v) != Form::Number)
        return std::nullopt;
    return v;
}

bool HasNumberForm(const QString& text)
{
    std::int64_t v = 0;
    return parse(text, &v) != Form::NotNumber;
}

bool IsNumeric(const QString& text) { return ParseNumber(text).has_value(); }

std::int32_t ToInt32Or(const QString& text, std::int32_t fallback)
{
    const auto v = ParseNumber(text);
    // The range is tested on the 64-bit value, because after the cast an oversized number would
    // already have wrapped.
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(*v);
}

std::int32_t ToInt32Or(QByteArrayView utf8, std::int32_t fallback)
{
    std::int64_t v = 0;
    if (parse(utf8, &v) != Form::Number || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(v);
}

std::optional<std::int16_t> ToInt16(const QString& text)
{
    const auto v = ParseNumber(text);
    if (!v || *v < std::numeric_limits<std::int16_t>::min() || *v > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*v);
}

std::int16_t ToInt16Or(const QString& text, std::int16_t fallback) { return ToInt16(text).value_or(fallback); }

AmountError ParseAmount(const QString& raw, bool allowNegative, std::int32_t* out)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return AmountError::Empty;
    int i = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('-')) {
        negative = true;
        i = 1;
    }
    if (i == text.size())
        return AmountError::NotWhole;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return AmountError::NotWhole;
        value = value * 10 + (c.unicode() - '0');
        // The limit is 2147483648, one above the largest positive value, so that -2147483648 still
        // gets through. Testing after each digit also keeps a long text from overflowing the
        // 64-bit value.
        if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return AmountError::OutOfRange;
    }
    if (negative)
        value = -value;
    // Stops the positive 2147483648 that the loop let pass.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return AmountError::OutOfRange;
    // "-0" is accepted as 0 everywhere. Range comes before sign, so "-3000000000" is OutOfRange
    // even where negatives are not allowed.
    if (negative && value != 0 && !allowNegative)
        return AmountError::Negative;
    if (out)
        *out = static_cast<std::int32_t>(value);
    return AmountError::None;
}

bool ExceedsInt32(std::int64_t value)
{
    return value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max();
}

QString NumberText(std::int64_t value) { return QString::number(value); }

} // namespace core
