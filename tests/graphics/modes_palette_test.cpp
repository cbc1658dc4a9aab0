/*
 * Checks that setting a video mode replaces the whole drawing state and that palette calls change
 * the DAC as their return values say. The tests call the public graphics functions, then read the
 * shared adapter directly to see what those calls left there. As the adapter outlives a test, each
 * one sets a mode first to start from a known state. Colours are compared as one number with red
 * in the low byte, then green and blue, 6 bits each.
 */
#include <gtest/gtest.h>

#include "support/screen_pixels.h"

using namespace orvex::testing;

namespace {

int32_t entry(int index) {
    const auto& e = dos::detail::adapter().dac.entries[static_cast<size_t>(index)];
    return e[0] | (e[1] << 8) | (e[2] << 16);
}

int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

}  // namespace

TEST(Modes, SetVideoModeSetsGeometryClearsAndResetsState) {
    struct Case {
        int16_t mode;
        int16_t rows;
        int16_t adapterMode;
        int width, height;
        int16_t highest;
    };
    const Case cases[] = {
        {dos::modeVga640x480x16, 30, 18, 640, 480, 15},
        {dos::modeVga320x200x256, 25, 19, 320, 200, 255},
        {dos::modeAtStart, 25, 3, 0, 0, 15},
    };
    for (const Case& c : cases) {
        // Every piece of state checked below is first moved off its default, so a mode change that
        // forgot one would show.
        dos::_setvideomode(dos::modeVga640x480x16);
        dos::_setviewport(10, 10, 20, 20);
        dos::_setwindow(1, 0, 0, 10, 10);
        dos::_moveto(5, 5);
        dos::_setcolor(3);
        dos::_settextcolor(4);
        dos::_settextposition(7, 9);
        dos::_rectangle(dos::shapeFilled, 0, 0, 5, 5);

        EXPECT_EQ(dos::_setvideomode(c.mode), c.rows);
        const auto& a = dos::detail::adapter();
        EXPECT_EQ(a.mode, c.adapterMode);
        EXPECT_EQ(a.width, c.width);
        EXPECT_EQ(a.height, c.height);
        // The filled rectangle's corner (5, 5) fell on screen pixel (10 + 5, 10 + 5) in a 640-wide
        // mode. The same offset is read whatever the new mode's width.
        EXPECT_EQ(a.pixels[15 * 640 + 15], 0);
        EXPECT_EQ(a.viewport.x1, 0);
        // Text mode has width 0, so its right edge is -1, an empty viewport.
        EXPECT_EQ(a.viewport.x2, c.width - 1);
        EXPECT_EQ(a.viewport.y2, c.height - 1);
        EXPECT_FALSE(a.coordinateWindow.active);
        EXPECT_EQ(a.penX, 0);
        EXPECT_EQ(a.penY, 0);
        EXPECT_EQ(dos::_getcolor(), c.highest);
        // The setter returns the colour it replaces, which is how the reset value is read. The
        // text position below is read the same way.
        EXPECT_EQ(dos::_settextcolor(0), c.highest);
        const auto cursor = dos::_settextposition(1, 1);
        EXPECT_EQ(cursor.row, 1);
        EXPECT_EQ(cursor.column, 1);
    }
}

TEST(Modes, UnknownModeChangesNothing) {
    dos::_setvideomode(dos::modeVga320x200x256);
    dos::detail::plotScreen(3, 3, 9);
    EXPECT_EQ(dos::_setvideomode(4), 0);
    EXPECT_EQ(dos::detail::adapter().mode, 19);
    EXPECT_EQ(pixel(3, 3), 9);
}

TEST(Modes, DefaultPalettes) {
    dos::_setvideomode(dos::modeVga320x200x256);
    struct Case {
        int index;
        int32_t value;
    };
    const Case vga[] = {
        {0, rgb(0, 0, 0)},     {1, rgb(0, 0, 42)},    {6, rgb(42, 21, 0)},  {15, rgb(63, 63, 63)},
        {16, rgb(0, 0, 0)},    {23, rgb(24, 24, 24)}, {31, rgb(63, 63, 63)}, {32, rgb(0, 0, 63)},
        {40, rgb(63, 0, 0)},   {48, rgb(0, 63, 0)},   {56, rgb(31, 31, 63)}, {104, rgb(0, 0, 28)},
        {101, rgb(45, 58, 63)},
        {247, rgb(11, 12, 16)}, {248, 0},             {255, 0},
    };
    for (const Case& c : vga) EXPECT_EQ(entry(c.index), c.value) << "entry " << c.index;

    // Entry 40 now holds neither its default nor 0, so the 0 expected after the mode change proves
    // the table was loaded anew.
    dos::_remappalette(40, rgb(1, 2, 3));
    dos::_setvideomode(dos::modeVga640x480x16);
    EXPECT_EQ(entry(9), rgb(21, 21, 63));
    EXPECT_EQ(entry(14), rgb(63, 63, 21));
    EXPECT_EQ(entry(40), 0);
}

TEST(Palette, RemapMasksComponentsAndReturnsThePreviousValue) {
    dos::_setvideomode(dos::modeVga640x480x16);
    EXPECT_EQ(dos::_remappalette(1, 0x003F3F3F), rgb(0, 0, 42));
    // Each byte keeps its low 6 bits: 0xC2 gives red 2, 0xC1 green 1 and 0xFF blue 63. The return
    // value is what the call before stored.
    EXPECT_EQ(dos::_remappalette(1, 0x00FFC1C2), 0x003F3F3F);
    EXPECT_EQ(entry(1), rgb(2, 1, 63));
    EXPECT_EQ(dos::_remappalette(256, 0), -1);

    int32_t values[16];
    // The largest component is 3 * 15 = 45, below 64, so masking leaves these values as they are.
    for (int i = 0; i < 16; ++i) values[i] = rgb(i, 2 * i, 3 * i);
    EXPECT_NE(dos::_remapallpalette(values), 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(entry(i), values[i]);
}
