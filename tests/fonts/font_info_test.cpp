// _getfontinfo of vector and raster fonts, and the direction of _outgtext
// (_setgtextvector).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/fonts.h"
#include "support/screen_pixels.h"

namespace {

using orvex::testing::litPixels;
using orvex::testing::ModernScreen;
using orvex::testing::Point;
using orvex::testing::Points;

// Checks what _getfontinfo reports as fonts are registered and selected, then how the text vector
// turns drawn text and moves the pen. The second test draws its own reference picture from left to
// right and derives the expected pixels for each direction from it, so it holds no stored images.
TEST_F(ModernScreen, FontInfoDescribesTheFontInForce) {
    dos::FontInfo info{};
    // Starts with no font registered, whatever the fixture set up, so the first query has to fail.
    dos::_unregisterfonts();
    EXPECT_EQ(dos::_getfontinfo(&info), -1);
    ASSERT_EQ(dos::_registerfonts(orvex::testing::modernFon.c_str()), 1);
    EXPECT_EQ(dos::_getfontinfo(&info), -1) << "registered but not selected";
    ASSERT_EQ(dos::_setfont("t'modern' w10 h14 b"), 0);
    EXPECT_EQ(dos::_getfontinfo(&info), 0);
    EXPECT_EQ(info.type, 1);
    EXPECT_EQ(info.pixheight, 14);
    EXPECT_EQ(info.avgwidth, 10);
    EXPECT_GT(info.ascent, 0);
    EXPECT_LE(info.ascent, 14);
    EXPECT_STREQ(info.facename, "modern");
    EXPECT_EQ(std::string(info.filename), orvex::testing::modernFon);

    ASSERT_EQ(dos::_registerfonts(ORVEX_RASTER_FONTS "/fixed.fon"), 3);
    // The result is the chosen font's index: modern is still registered as 0, and the file's
    // heights 13, 15 and 18 follow as 1, 2 and 3.
    ASSERT_EQ(dos::_setfont("t'Fixed' h15"), 2);
    EXPECT_EQ(dos::_getfontinfo(&info), 0);
    EXPECT_EQ(info.type, 0);
    EXPECT_EQ(info.pixheight, 15);
    EXPECT_EQ(info.pixwidth, info.avgwidth) << "a fixed pitch";
    EXPECT_STREQ(info.facename, "Fixed");
    EXPECT_EQ(std::string(info.filename), ORVEX_RASTER_FONTS "/fixed.fon");
    EXPECT_EQ(dos::_getfontinfo(nullptr), -1);
}

// Each direction draws the left-to-right picture turned about the pen, and
// moves the pen along the direction by the text's extent.
TEST_F(ModernScreen, TextVectorTurnsTheTextAboutThePen) {
    struct Case {
        int16_t x, y;  // what is asked
        int16_t vx, vy;  // the direction taken
    };
    // A slanted request takes the axis of its larger component and keeps that sign: (5, -2)
    // becomes (1, 0), (-1, -3) becomes (0, -1).
    const Case cases[] = {
        {1, 0, 1, 0}, {0, 1, 0, 1}, {-1, 0, -1, 0}, {0, -1, 0, -1}, {5, -2, 1, 0}, {-1, -3, 0, -1},
    };
    const char* const text = "Fj|";
    for (const char* font : {"t'modern' w10 h14 b", "t'Fixed' h13 w8"}) {
        if (std::strstr(font, "Fixed")) {
            ASSERT_EQ(dos::_registerfonts(ORVEX_RASTER_FONTS "/fixed.fon"), 3);
        }
        ASSERT_GE(dos::_setfont(font), 0);
        // Clears the screen and resets the vector, which the previous font's pass leaves at (0,
        // 1); the reference must run left to right.
        dos::_setvideomode(dos::modeVga640x480x16);
        dos::_moveto(300, 200);
        dos::_outgtext(text);
        const Points upright = litPixels();
        const int extent = dos::_getgtextextent(text);
        for (const Case& c : cases) {
            dos::_setvideomode(dos::modeVga640x480x16);
            const dos::PenPosition before = dos::_setgtextvector(c.x, c.y);
            EXPECT_EQ(before.x, 1) << font;  // the mode set put it back
            const dos::PenPosition taken = dos::_getgtextvector();
            EXPECT_EQ(taken.x, c.vx);
            EXPECT_EQ(taken.y, c.vy);
            dos::_moveto(300, 200);
            dos::_outgtext(text);
            Points turned;
            for (const Point& p : upright) {
                const int gx = p.first - 300, gy = p.second - 200;
                // Screen y grows downwards, so (0, 1) runs up the screen: a pixel 10 right of the
                // pen and 3 below it moves from (310, 203) to (303, 190).
                turned.insert({300 + gx * c.vx + gy * c.vy, 200 - gx * c.vy + gy * c.vx});
            }
            // Comparing whole sets catches stray pixels as well as lost ones, which needs the
            // cleared screen from the mode set above.
            EXPECT_EQ(litPixels(), turned) << font << " towards " << c.vx << "," << c.vy;
            EXPECT_EQ(dos::_getcurrentposition().x, 300 + extent * c.vx);
            EXPECT_EQ(dos::_getcurrentposition().y, 200 - extent * c.vy);
            EXPECT_EQ(dos::_getgtextextent(text), extent) << "the extent is the text's length";
        }
        // (0, 1) is not the default, so a (0, 0) call that reset the vector to (1, 0) would be
        // noticed.
        dos::_setgtextvector(0, 1);
        const dos::PenPosition kept = dos::_setgtextvector(0, 0);
        EXPECT_EQ(kept.y, 1);
        EXPECT_EQ(dos::_getgtextvector().y, 1) << "(0, 0) changes nothing";
    }
}

}  // namespace
