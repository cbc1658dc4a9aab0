// Single pixels, the line style, the write modes and the pen in both
// coordinate systems.
#include <gtest/gtest.h>

#include <orvex/headless.h>
#include <orvex/library.h>

#include "support/screen_pixels.h"
#include "support/mode_fixture.h"

using namespace orvex::testing;

namespace {

class PixelsLines : public orvex::testing::InMode<dos::modeVga640x480x16> {};

}  // namespace

TEST_F(PixelsLines, SetPixelAndGetPixelInsideAndOutsideTheClipRegion) {
    dos::_setviewport(100, 100, 109, 104);
    dos::_setcolor(0x1B);  // masked to 11 in a 16-colour mode
    struct Case {
        int16_t x, y;
        int16_t set, get;  // what _setpixel and then _getpixel return
    };
    const Case cases[] = {
        {0, 0, 0, 11},   {9, 4, 0, 11},    {10, 4, -1, -1}, {9, 5, -1, -1},
        {-1, 0, -1, -1}, {0, -101, -1, -1}, {0, 0, 11, 11},  // again: the previous value
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dos::_setpixel(c.x, c.y), c.set) << c.x << "," << c.y;
        EXPECT_EQ(dos::_getpixel(c.x, c.y), c.get) << c.x << "," << c.y;
    }
    EXPECT_EQ(pixel(100, 100), 11);
    EXPECT_EQ(pixel(109, 104), 11);
    EXPECT_EQ(countLit(), 2);
    // The write mode is for lines only.
    dos::_setwritemode(dos::actionXor);
    dos::_setpixel(0, 0);
    EXPECT_EQ(pixel(100, 100), 11);
}

TEST_F(PixelsLines, WindowFormsOfThePixelCalls) {
    dos::_setwindow(1, 0, 0, 639, 479);  // y grows upwards
    dos::_setcolor(4);
    EXPECT_EQ(dos::_setpixel_w(10, 0), 0);
    EXPECT_EQ(pixel(10, 479), 4);
    EXPECT_EQ(dos::_getpixel_w(10, 0), 4);
}

TEST_F(PixelsLines, LineStyleRepeatsFromEachLinesStart) {
    struct Case {
        uint16_t style;
        int16_t x1, x2;
        const char* row;  // pixels 0 to 19 of row 0
    };
    const Case cases[] = {
        {0xFFFF, 0, 19, "77777777777777777777"},
        {0xF0F0, 0, 19, "7777....7777....7777"},
        {0xF0F0, 19, 0, "7777....7777....7777"},  // 20 pixels: the same from either end
        {0xF0F0, 17, 0, "77....7777....7777.."},  // from x 17 leftwards
        {0x8000, 0, 19, "7...............7..."},
        {0xAAAA, 0, 19, "7.7.7.7.7.7.7.7.7.7."},
        {0x0000, 0, 19, "...................."},
    };
    for (const Case& c : cases) {
        clearScreen();
        dos::_setlinestyle(c.style);
        EXPECT_EQ(dos::_getlinestyle(), c.style);
        dos::_setcolor(7);
        dos::_moveto(c.x1, 0);
        dos::_lineto(c.x2, 0);
        EXPECT_EQ(picture(0, 0, 19, 0), std::string(c.row) + "\n") << "style " << c.style << " from " << c.x1;
    }
}

// Each side runs clockwise from the top left corner without its last
// pixel, the style starting again on each.
TEST_F(PixelsLines, StyleAppliesToOutlinesNotToFills) {
    dos::_setlinestyle(0xCCCC);
    dos::_setcolor(3);
    dos::_rectangle(dos::shapeOutline, 0, 0, 7, 4);
    EXPECT_EQ(picture(0, 0, 7, 4),
              "33..33.3\n"
              ".......3\n"
              "........\n"
              "3.......\n"
              "3.33..33\n");
    // Filled shapes ignore the style.
    dos::_rectangle(dos::shapeFilled, 10, 0, 13, 1);
    EXPECT_EQ(countLit(10, 0, 13, 1), 8);
}

TEST_F(PixelsLines, WriteModesCombineTheColourWithThePixel) {
    struct Case {
        int16_t mode;
        uint8_t old;
        int16_t colour;
        uint8_t result;
    };
    const Case cases[] = {
        {dos::actionSet, 0x0C, 0x05, 0x05},   {dos::actionXor, 0x0C, 0x05, 0x09},
        {dos::actionAnd, 0x0C, 0x05, 0x04},   {dos::actionOr, 0x0C, 0x05, 0x0D},
        {dos::actionPreset, 0x0C, 0x05, 0x0A},
    };
    for (const Case& c : cases) {
        dos::_setvideomode(dos::modeVga640x480x16);
        dos::_setcolor(c.old);
        dos::_rectangle(dos::shapeFilled, 0, 0, 9, 0);
        EXPECT_EQ(dos::_setwritemode(c.mode), dos::actionSet);
        EXPECT_EQ(dos::_getwritemode(), c.mode);
        dos::_setcolor(c.colour);
        dos::_moveto(2, 0);
        dos::_lineto(5, 0);
        EXPECT_EQ(pixel(2, 0), c.result) << "mode " << c.mode;
        EXPECT_EQ(pixel(5, 0), c.result) << "mode " << c.mode;
        EXPECT_EQ(pixel(6, 0), c.old) << "mode " << c.mode;
    }
    EXPECT_EQ(dos::_setwritemode(5), -1);
    EXPECT_EQ(dos::_setwritemode(-1), -1);
    EXPECT_EQ(dos::_getwritemode(), dos::actionPreset);
}

TEST_F(PixelsLines, XorFiguresDrawEachCornerOnceAndUndrawThemselves) {
    dos::_setwritemode(dos::actionXor);
    dos::_setcolor(6);
    dos::_rectangle(dos::shapeOutline, 10, 10, 20, 15);
    EXPECT_EQ(countLit(), 2 * 11 + 2 * 4);
    for (int x = 10; x <= 20; ++x) EXPECT_EQ(pixel(x, 10), 6);
    const dos::PenPosition triangle[] = {{30, 10}, {40, 10}, {35, 18}};
    dos::_polygon(dos::shapeOutline, triangle, 3);
    EXPECT_EQ(pixel(30, 10), 6);
    EXPECT_EQ(pixel(35, 18), 6);
    dos::_rectangle(dos::shapeOutline, 10, 10, 20, 15);
    dos::_polygon(dos::shapeOutline, triangle, 3);
    EXPECT_EQ(countLit(), 0);
}

TEST_F(PixelsLines, CurrentPositionInBothCoordinateSystems) {
    dos::_setviewport(100, 100, 199, 149);
    dos::_setwindow(0, 0.0, 0.0, 99.0, 49.0);  // one unit a pixel
    dos::_moveto_w(12.25, 7.5);
    auto w = dos::_getcurrentposition_w();
    EXPECT_EQ(w.x, 12.25);  // the exact point it was moved to
    EXPECT_EQ(w.y, 7.5);
    EXPECT_EQ(dos::_getcurrentposition().x, 12);
    EXPECT_EQ(dos::_getcurrentposition().y, 8);
    dos::_moveto(40, 20);  // moved in view terms: taken into the window
    w = dos::_getcurrentposition_w();
    EXPECT_DOUBLE_EQ(w.x, 40.0);
    EXPECT_DOUBLE_EQ(w.y, 20.0);
    dos::_setwindow(1, 0.0, 0.0, 198.0, 98.0);  // two units a pixel, y up
    w = dos::_getcurrentposition_w();
    EXPECT_DOUBLE_EQ(w.x, 80.0);
    EXPECT_DOUBLE_EQ(w.y, 98.0 - 40.0);
}
