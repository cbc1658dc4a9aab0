// Selecting fonts by option string.
#include <gtest/gtest.h>

#include <string>

#include "support/fonts.h"
#include "support/screen_pixels.h"

namespace {

using orvex::testing::ModernScreen;

TEST_F(ModernScreen, OptionStringsMatchInAnyOrderAndCase) {
    struct Case {
        const char* options;
        bool matches;
    };
    const Case cases[] = {
        {"t'modern' w10 h14 b", true},
        {"h14 b w10 t'modern'", true},
        {"T'modern' W10 H14 B", true},
        {"t'MODERN' h20", true},
        {"  t'modern'    h14   ", true},
        {"t'modern' q7 z w10 h14", true},  // unknown letters are ignored
        {"h50", true},                     // no face: any face
        {"", true},
        {"t'roman' w10 h14 b", false},
        {"t'moder' h14", false},
        {"t'modern", true},  // an unclosed name runs to the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const int r = dos::_setfont(c.options);
        if (c.matches)
            EXPECT_EQ(r, 0);
        else
            EXPECT_LT(r, 0);
    }
}

TEST_F(ModernScreen, SizesScaleTheAdvances) {
    // 'X' is the face's average width: w pixels at every size.
    for (int w : {8, 10, 13, 42}) {
        SCOPED_TRACE(w);
        ASSERT_EQ(dos::_setfont(("t'modern' h20 w" + std::to_string(w)).c_str()), 0);
        EXPECT_EQ(dos::_getgtextextent("X"), w);
        EXPECT_EQ(dos::_getgtextextent("XXXX"), 4 * w);
    }
    // A failed selection keeps the font in force.
    EXPECT_LT(dos::_setfont("t'none' w8"), 0);
    EXPECT_EQ(dos::_getgtextextent("X"), 42);
}

TEST_F(ModernScreen, RasterFacesNeedTheirSizeUnlessBestFit) {
    ASSERT_EQ(dos::_registerfonts(ORVEX_RASTER_FONTS "/fixed.fon"), 3);  // indexes 1 to 3: heights 13, 15, 18
    ASSERT_EQ(dos::_registerfonts(ORVEX_RASTER_FONTS "/vga-proportional.fon"), 1);  // index 4: height 16, width 7
    struct Case {
        const char* options;
        int index;
    };
    const Case cases[] = {
        {"t'VGA Proportional' h16", 4},
        {"t'vga proportional' h16 w7", 4},
        {"t'VGA Proportional' h15", -1},
        {"t'VGA Proportional' h15 b", 4},
        {"t'VGA Proportional' h40 w30 b", 4},
        {"t'Fixed' h15", 2},
        {"t'fixed' h17 b", 3},  // the nearest of the file's sizes
        {"h20 w8", 0},  // no face given: the first font that fits, the vector one
        {"h17 b t'modern'", 0},  // vector faces scale to any size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const int r = dos::_setfont(c.options);
        if (c.index < 0)
            EXPECT_LT(r, 0);
        else
            EXPECT_EQ(r, c.index);
    }
}

}  // namespace
