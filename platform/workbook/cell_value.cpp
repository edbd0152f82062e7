#include "cell_value.h"

#include <QLocale>
#include <QRegularExpression>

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
    // ASCII digits only: \d would also take Arabic-Indic and other digits.
    static const QRegularExpression re(QStringLiteral("^(0|-?[1-9][0-9]{0,14})$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    return double(t.toLongLong());
}

} // namespace workbook
