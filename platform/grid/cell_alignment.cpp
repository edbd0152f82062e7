/*
 * Turns alignment codes into Alignment values and resolves those to Qt flags, looking at the
 * cell's text where the alignment is General.
 */
#include "cell_alignment.h"

namespace grid {

Alignment alignmentFromCode(int code)
{
    // The range check keeps the cast on declared values; 255 gives General, not Inherit.
    if (code >= 0 && code <= 9)
        return static_cast<Alignment>(code);
    return Alignment::General;
}

bool looksNumeric(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    qsizetype digits = 0;
    // isDigit() also accepts digits of other scripts; the limit of 128 leaves only 0..9.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // The whole text must be used up: "12." and ",5" pass, while "-", "." and "1,234.5" fail.
    return digits > 0 && i == t.size();
}

Qt::Alignment toQtAlignment(Alignment alignment, const QString& text)
{
    switch (alignment) {
    case Alignment::LeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case Alignment::LeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case Alignment::LeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case Alignment::CenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::CenterCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::CenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case Alignment::RightTop: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::RightBottom: return Qt::AlignRight | Qt::AlignBottom;
    // An Inherit that was not replaced by its column's alignment is treated as General.
    case Alignment::General:
    case Alignment::Inherit: break;
    }
    return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace grid
