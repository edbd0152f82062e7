#pragma once

// What a cell holds: nothing, a text or a number. Formulas do not exist in
// this layer: a text that begins with "=" is written as text.

#include <QString>

#include <optional>

namespace workbook {

// A spreadsheet cell holds at most this many characters; longer texts are
// cut to it (see Sheet::setText).
inline constexpr int kMaxCellText = 32767;

class CellValue {
public:
    enum class Kind { Empty, Text, Number };

    CellValue() = default;
    static CellValue text(const QString& text);
    static CellValue number(double value);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isNumber() const { return kind_ == Kind::Number; }

    const QString& text() const { return text_; } // "" unless a text
    double number() const { return number_; }     // 0 unless a number

    // The value as the forms' tests compare it: the text, or the number in
    // the C locale's form ("1234", "12.5"), whatever the user's locale.
    QString toString() const;

    bool operator==(const CellValue&) const = default;

private:
    Kind kind_ = Kind::Empty;
    QString text_;
    double number_ = 0;
};

// The number a cell text stands for: the trimmed text is a whole number
// without leading zeros or a plus sign, at most 15 digits (every such
// number is exact in a double): "123", " 45 ", "-7". "01", "-0", "1e3",
// "1 234", "12,5", "=SUM(A1)" and "" give nullopt and stay texts.
std::optional<double> wholeNumberFromText(const QString& text);

} // namespace workbook
