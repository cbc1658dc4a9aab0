// Drawing text: pen movement, repeatability, clipping, missing codes and
// raster faces.
#include <gtest/gtest.h>

#include <string>

#include "support/fonts.h"
#include "support/screen_pixels.h"

namespace {

using orvex::testing::litPixels;
using orvex::testing::ModernScreen;
using orvex::testing::Points;

// Tests pick entries by index, so their order matters. Each entry needs an h number, because
// StrokesStayInsideTheCell reads the cell height from it.
const char* const sizes[] = {"t'modern' w10 h14 b", "t'modern' w8 h12 b", "t'modern' w13 h20 b", "t'modern' w42 h50 b"};
const char* const label = "Previous Affiliations(               )";

TEST_F(ModernScreen, PenMovesByTheExtentAndOneAtATimeEqualsAllAtOnce) {
    for (const char* size : sizes) {
        SCOPED_TRACE(size);
        ASSERT_EQ(dos::_setfont(size), 0);
        dos::_moveto(25, 100);
        dos::_outgtext(label);
        EXPECT_EQ(dos::_getcurrentposition().x, 25 + dos::_getgtextextent(label));
        EXPECT_EQ(dos::_getcurrentposition().y, 100);
        const Points whole = litPixels();

        // Setting the mode again blanks the screen, so the second pass is compared by itself. The
        // font isn't selected again: the loop relies on the selection outliving the mode change.
        dos::_setvideomode(dos::modeVga640x480x16);
        dos::_moveto(25, 100);
        for (const char* p = label; *p; ++p) {
            const char one[2] = {*p, 0};
            dos::_outgtext(one);
        }
        EXPECT_EQ(dos::_getcurrentposition().x, 25 + dos::_getgtextextent(label));
        EXPECT_EQ(litPixels(), whole);
        // Without this, the next size's whole set would still hold this size's pixels.
        dos::_setvideomode(dos::modeVga640x480x16);
    }
}

TEST_F(ModernScreen, DrawingAgainCoversTheSamePixelsInTheNewColour) {
    ASSERT_EQ(dos::_setfont(sizes[0]), 0);
    dos::_setcolor(7);
    dos::_moveto(40, 70);
    dos::_outgtext("Apply for Ansi Artist");
    const Points first = litPixels();
    ASSERT_FALSE(first.empty());
    dos::_setcolor(9);
    dos::_moveto(40, 70);
    dos::_outgtext("Apply for Ansi Artist");
    // The screen isn't cleared between the drawings, so an equal set means that the second one lit
    // nothing new. A pixel it missed would still be 7, which only the colour loop below can catch.
    EXPECT_EQ(litPixels(), first);
    const auto& a = dos::detail::adapter();
    for (const auto& [x, y] : first) EXPECT_EQ(a.pixels[static_cast<size_t>(y) * a.width + x], 9);
}

TEST_F(ModernScreen, StrokesStayInsideTheCell) {
    const std::string all = [] {
        std::string s;
        for (int c = 32; c < 127; ++c) s.push_back(static_cast<char>(c));
        return s;
    }();
    for (const char* size : sizes) {
        SCOPED_TRACE(size);
        dos::_setvideomode(dos::modeVga640x480x16);
        ASSERT_EQ(dos::_setfont(size), 0);
        // Takes the digits after the first h, so "t'modern' w10 h14 b" gives 14. A face name
        // containing an h would break this.
        const int h = std::stoi(std::string(size).substr(std::string(size).find('h') + 1));
        // The characters pile up on one spot, so a single scan covers them all; for h14 the rows
        // allowed are 100 to 113.
        for (size_t i = 0; i < all.size(); ++i) {
            dos::_moveto(10, 100);
            dos::_outgtext(all.substr(i, 1).c_str());
        }
        for (const auto& [x, y] : litPixels()) {
            EXPECT_GE(y, 100);
            EXPECT_LT(y, 100 + h);
        }
    }
}

TEST_F(ModernScreen, CodeZeroEndsTheTextAndMissingCodesDrawTheDefault) {
    ASSERT_EQ(dos::_setfont(sizes[0]), 0);
    dos::_moveto(50, 50);
    dos::_outgtext("");
    EXPECT_EQ(dos::_getcurrentposition().x, 50);
    EXPECT_TRUE(litPixels().empty());

    dos::_outgtext("?");
    const Points question = litPixels();
    const int step = dos::_getcurrentposition().x - 50;
    // Codes 27, 127 and 233: below the printable range, just above it, and one that is negative
    // where char is signed.
    for (const char* missing : {"\x1b", "\x7f", "\xe9"}) {
        dos::_setvideomode(dos::modeVga640x480x16);
        dos::_moveto(50, 50);
        dos::_outgtext(missing);
        EXPECT_EQ(litPixels(), question);
        EXPECT_EQ(dos::_getcurrentposition().x - 50, step);
    }
}

TEST_F(ModernScreen, TextIsClippedToTheViewportInItsCoordinates) {
    ASSERT_EQ(dos::_setfont(sizes[2]), 0);
    dos::_setviewport(100, 100, 160, 130);
    // In screen terms the pen starts at (80, 105), hence the lower bound of 105 for y below.
    dos::_moveto(-20, 5);  // starts left of the viewport
    dos::_outgtext("Musician Musician");
    const Points lit = litPixels();
    ASSERT_FALSE(lit.empty());
    for (const auto& [x, y] : lit) {
        EXPECT_GE(x, 100);
        EXPECT_LE(x, 160);
        EXPECT_GE(y, 105);
        EXPECT_LE(y, 130);
    }
}

TEST_F(ModernScreen, RasterGlyphsDrawTheirSetBits) {
    ASSERT_EQ(dos::_registerfonts(ORVEX_RASTER_FONTS "/fixed.fon"), 3);  // heights 13, 15, 18
    // The fixture's font holds index 0, so the first one from this file is 1.
    ASSERT_EQ(dos::_setfont("t'Fixed' h13 w8"), 1);
    dos::_setcolor(5);
    dos::_moveto(0, 0);
    dos::_outgtext("|| ");
    EXPECT_EQ(dos::_getcurrentposition().x, 24);  // fixed pitch, 8 wide
    const Points lit = litPixels();
    ASSERT_FALSE(lit.empty());
    // Two identical bars, 8 pixels apart; the blank draws nothing.
    for (const auto& [x, y] : lit) {
        EXPECT_LT(x, 16);
        EXPECT_LT(y, 13);
        // A pixel at x 3 needs its twin at 11, and 11 needs 3, so a stray pixel in either cell
        // fails.
        EXPECT_TRUE(lit.count({x < 8 ? x + 8 : x - 8, y}));
    }
}

}  // namespace
