#pragma once

// Sizes of the report grids are kept in twips (1/1440 inch), as the
// configuration stores them; they become pixels only on the screen.

namespace grid {

constexpr int kTwipsPerInch = 1440;

// twips × dpi / 1440, rounded to the nearest pixel.
int twipsToPixels(int twips, int dpi);
// The inverse, rounded to the nearest twip; twipsToPixels(pixelsToTwips(p)) == p.
int pixelsToTwips(int pixels, int dpi);

} // namespace grid
