/*
 * Hashes and compares cell formats and rejects property values outside their limits. The hash and
 * the equality in the header together let a Format serve as a key in a hash container. The check
 * functions return nothing and report a bad value by throwing Error with a message for the user.
 */
#include "cell_format.h"

#include "workbook_error.h"

#include <QHashFunctions>

namespace workbook {

// Must use only fields that operator== compares, so that equal formats hash alike. The has_value
// flag tells no fill from black, which is also 0.
size_t qHash(const Format& f, size_t seed)
{
    return qHashMulti(seed, f.fontName, f.fontSize, f.bold, f.italic, int(f.underline), int(f.horizontal),
                      int(f.vertical), f.wrap, f.rotation, int(f.left), int(f.right), int(f.top),
                      int(f.bottom), f.fill.has_value(), f.fill.value_or(0), f.numberFormat);
}

bool Format::isDefault() const
{
    // Asked for every cell a range touches: the cheap fields first, and no
    // default Format made each time.
    static const Format d;
    return !bold && !italic && !wrap && rotation == 0 && horizontal == HAlign::General &&
           vertical == VAlign::Bottom && underline == Underline::None && left == BorderStyle::None &&
           right == BorderStyle::None && top == BorderStyle::None && bottom == BorderStyle::None && !fill &&
           fontSize == d.fontSize && numberFormat.isEmpty() && fontName == d.fontName;
}

bool sameFont(const Format& a, const Format& b)
{
    // Strings that share one buffer are equal without comparing their characters.
    return a.fontSize == b.fontSize && a.bold == b.bold && a.italic == b.italic &&
           ((a.fontName.constData() == b.fontName.constData() && a.fontName.size() == b.fontName.size()) ||
            a.fontName == b.fontName);
}

void checkFontSize(double points)
{
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(points >= 1 && points <= 409))
        throw Error(QStringLiteral("Размерът на шрифта %1 е извън 1..409").arg(points));
}

void checkRotation(int degrees)
{
    if (degrees != kStackedText && (degrees < -90 || degrees > 90))
        throw Error(QStringLiteral("Ъгълът на текста %1 е извън -90..90").arg(degrees));
}

void checkColour(quint32 rgb)
{
    if (rgb > 0xFFFFFF)
        throw Error(QStringLiteral("Неправилен цвят %1").arg(rgb, 0, 16));
}

} // namespace workbook
