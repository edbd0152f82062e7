#include "cell_value.h"

#include <QLocale>

namespace workbook {

CellValue CellValue::text(const QString& text)
{
    CellValue v;
    v.kind_ = Kind::Text;
    v.text_ = text;
    return v;
}

CellValue CellValue::number(double value)
{
    CellValue v;
    v.kind_ = Kind::Number;
    v.number_ = value;
    return v;
}

QString CellValue::toString() const
{
    switch (kind_) {
    case Kind::Empty:
        return {};
    case Kind::Text:
        return text_;
    case Kind::Number:
        // QString::number never uses the user's locale.
        return QString::number(number_, 'g', QLocale::FloatingPointShortest);
    }
    return {};
}

std::optional<double> wholeNumberFromText(const QString& text)
{
    // Read by hand: every value a form copies passes here. ASCII digits
    // only (not Arabic-Indic or other digits), no leading zero, no sign
    // but a minus, at most 15 digits.
    const QStringView t = QStringView(text).trimmed();
    qsizetype i = 0;
    const bool negative = !t.isEmpty() && t[0] == u'-';
    if (negative)
        ++i;
    const qsizetype digits = t.size() - i;
    if (digits < 1 || digits > 15 || (t[i] == u'0' && (digits > 1 || negative)))
        return std::nullopt;
    qint64 n = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c - u'0');
    }
    return double(negative ? -n : n);
}

} // namespace workbook
