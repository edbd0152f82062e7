/*
 * Scales in double, so the product cannot overflow int: at 96 dpi 100 twips give 7 pixels, which
 * give 105 twips back.
 */
#include "twips.h"

#include <cmath>

namespace grid {

int twipsToPixels(int twips, int dpi)
{
    if (dpi <= 0)
        return 0;
    return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / kTwipsPerInch));
}

int pixelsToTwips(int pixels, int dpi)
{
    if (dpi <= 0)
        return 0;
    return static_cast<int>(std::lround(static_cast<double>(pixels) * kTwipsPerInch / dpi));
}

} // namespace grid
