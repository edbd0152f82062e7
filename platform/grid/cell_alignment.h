#pragma once

// Alignment of a grid cell. The numbers are the codes the report routines
// pass around ("1 left, vertically centred", "7 right, vertically centred",
// …), so a fill can hand a code straight through.

#include <QString>
#include <Qt>

#include <cstdint>

namespace grid {

enum class Alignment : std::uint8_t {
    LeftTop = 0,
    LeftCenter = 1,
    LeftBottom = 2,
    CenterTop = 3,
    CenterCenter = 4,
    CenterBottom = 5,
    RightTop = 6,
    RightCenter = 7,
    RightBottom = 8,
    // Numbers right, other text left, vertically centred.
    General = 9,
    // A cell that was given no alignment of its own takes its column's.
    Inherit = 255,
};

// Codes 0..9 map to their alignment; anything else to General.
Alignment alignmentFromCode(int code);

// Whether General aligns this text as a number: optional sign, digits, an
// optional fraction after "." or ",", surrounding blanks ignored.
bool looksNumeric(const QString& text);

// The Qt flags for a resolved alignment; General looks at the text.
Qt::Alignment toQtAlignment(Alignment alignment, const QString& text);

} // namespace grid
