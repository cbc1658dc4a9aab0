/*
 * Checks the mapping from floating-point window coordinates to viewport pixels. The fixture sets a
 * mode and then a viewport, and the tests set a window over it and move or draw through the _w
 * calls, reading the result from the pen or the lit pixels.
 */
#include <gtest/gtest.h>

#include "support/screen_pixels.h"

using namespace orvex::testing;

namespace {

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        dos::_setvideomode(dos::modeVga640x480x16);
        // The upper form panel: 285 by 196 pixels.
        dos::_setviewport(348, 63, 632, 258);
    }
};

}  // namespace

TEST_F(Window, ViewportMovesTheOriginAndThePen) {
    dos::_moveto(40, 40);
    // Setting even the same viewport again puts the pen back at its corner.
    dos::_setviewport(348, 63, 632, 258);
    const auto pen = dos::_getcurrentposition();
    EXPECT_EQ(pen.x, 0);
    EXPECT_EQ(pen.y, 0);
    dos::_setcolor(3);
    dos::_lineto(0, 0);
    EXPECT_EQ(litPixels(), (Points{{348, 63}}));
}

TEST_F(Window, MapsTheWindowOntoTheWholeViewport) {
    struct Case {
        int16_t invert;
        double x, y;
        int px, py;  // viewport pixel
    };
    // px = round(x * 284 / 639), py = round(y * 195 / 479) upright,
    // round((479 - y) * 195 / 479) inverted; halves round up.
    const Case cases[] = {
        {0, 0, 0, 0, 0},         {0, 639, 479, 284, 195},   {1, 0, 0, 0, 195},
        {1, 639, 479, 284, 0},   {0, 319, 239, 142, 97},    {1, 319, 239, 142, 98},
        {0, 1.125, 2.4564, 1, 1}, {0, 2000, -3000, 889, -1221}, {0, -1e300, 1e300, -1000000, 1000000},
    };
    // The pen holds 16 bits, so the expected values are narrowed too: the huge input stops at
    // 1000000, which reads as 16960. For (319, 239), y is 97.3 upright and 97.7 inverted, hence 97
    // and 98.
    for (const Case& c : cases) {
        EXPECT_EQ(dos::_setwindow(c.invert, 0.0, 0.0, 639.0, 479.0), 1);
        dos::_moveto_w(c.x, c.y);
        const auto pen = dos::_getcurrentposition();
        EXPECT_EQ(pen.x, static_cast<int16_t>(c.px)) << c.invert << " " << c.x << "," << c.y;
        EXPECT_EQ(pen.y, static_cast<int16_t>(c.py)) << c.invert << " " << c.x << "," << c.y;
    }
    EXPECT_EQ(dos::_setwindow(0, 5.0, 0.0, 5.0, 479.0), 0);
}

TEST_F(Window, ErasingAPathRedrawnInColourZeroLeavesNothing) {
    const double path[][2] = {{219.3, 139.7}, {219.9, 339.2}, {419.5, 339.5}, {700.0, -40.25}};
    for (int16_t invert : {0, 1}) {
        dos::_setwindow(invert, 0.0, 0.0, 639.0, 479.0);
        for (int colour : {8, 0}) {
            dos::_setcolor(static_cast<int16_t>(colour));
            dos::_moveto_w(path[0][0], path[0][1]);
            // The index wraps at 4 to close the path. Both colours must hit the same pixels, also
            // where the path leaves the window.
            for (int i = 1; i <= 4; ++i) dos::_lineto_w(path[i % 4][0], path[i % 4][1]);
            if (colour) {
                EXPECT_FALSE(litPixels().empty());
            }
        }
        EXPECT_TRUE(litPixels().empty()) << "invert " << invert;
    }
}

TEST_F(Window, MovetoWReturnsThePreviousWindowPosition) {
    dos::_setwindow(1, 0.0, 0.0, 639.0, 479.0);
    dos::_moveto_w(10.5, 20.25);
    dos::_lineto_w(30.0, 40.0);
    const auto previous = dos::_moveto_w(0, 0);
    // The position is kept in window units: 30.0 falls on pixel 13, which would map back to 29.25.
    EXPECT_EQ(previous.x, 30.0);
    EXPECT_EQ(previous.y, 40.0);
}
