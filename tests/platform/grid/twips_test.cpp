/*
 * Checks the conversion between twips and pixels, 1440 twips to the inch, at several dpi.
 */
#include "twips.h"

#include <gtest/gtest.h>

using grid::pixelsToTwips;
using grid::twipsToPixels;

TEST(Twips, ConvertByLogicalDpi)
{
    struct Case {
        int twips;
        int dpi;
        int pixels;
    };
    // Results round to the nearest pixel: 3675 twips at 144 dpi are 367.5 and give 368, while at
    // 96 dpi 7 twips give 0 and 8 give 1. A dpi of 0 gives 0.
    const Case cases[] = {
        {1440, 96, 96},  {1440, 120, 120}, {15, 96, 1},   {0, 96, 0},     {6735, 96, 449},
        {3675, 144, 368}, {7, 96, 0},      {8, 96, 1},     {-1440, 96, -96}, {1440, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
}

// Only this direction is exact; twips can be lost to rounding, as 7 twips at 96 dpi become 0
// pixels.
TEST(Twips, PixelsSurviveTheRoundTrip)
{
    for (int dpi : {72, 96, 110, 120, 144, 192, 240}) {
        for (int px = 0; px < 2000; ++px)
            ASSERT_EQ(twipsToPixels(pixelsToTwips(px, dpi), dpi), px) << px << " px at " << dpi;
    }
}
