#pragma once

// The look of one cell. Every cell carries a complete Format; the range
// operations of Sheet change one property over a range and leave the
// others as they were, as a spreadsheet's range properties do. The writer
// turns each distinct Format into one spreadsheet style.

#include <QString>

#include <QtGlobal>
#include <cstdint>
#include <optional>

namespace workbook {

inline const QString kDefaultFontName = QStringLiteral("Calibri");
inline constexpr double kDefaultFontSize = 11;

enum class HAlign : std::uint8_t { General, Left, Center, Right, Fill, Justify, CenterAcross, Distributed };
enum class VAlign : std::uint8_t { Bottom, Top, Center, Justify, Distributed };
enum class Underline : std::uint8_t { None, Single, Double, SingleAccounting, DoubleAccounting };
enum class BorderStyle : std::uint8_t { None, Thin, Medium, Thick, Double, Dotted, Dashed, Hair };

// Text rotation: degrees -90..90, or this value for letters stacked one
// under the other.
inline constexpr int kStackedText = 270;

struct Format {
    QString fontName = kDefaultFontName;
    double fontSize = kDefaultFontSize; // points
    bool bold = false;
    bool italic = false;
    Underline underline = Underline::None;

    HAlign horizontal = HAlign::General;
    VAlign vertical = VAlign::Bottom;
    bool wrap = false;
    int rotation = 0;

    BorderStyle left = BorderStyle::None;
    BorderStyle right = BorderStyle::None;
    BorderStyle top = BorderStyle::None;
    BorderStyle bottom = BorderStyle::None;

    std::optional<quint32> fill; // 0xRRGGBB, solid; none by default
    QString numberFormat;        // "" is the spreadsheet's General

    bool operator==(const Format&) const = default;
    bool isDefault() const;
};

size_t qHash(const Format& format, size_t seed = 0);

// The same font: name, size, bold and italic. Cheap for the formats of one
// sheet, whose names mostly share one string.
bool sameFont(const Format& a, const Format& b);

// Throw Error for a property no spreadsheet accepts.
void checkFontSize(double points);
void checkRotation(int degrees);
void checkColour(quint32 rgb);

} // namespace workbook
