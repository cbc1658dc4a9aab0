// The modes beyond 3, 18 and 19, the video configuration, text rows,
// clearing, the background colour, the view origin and clip region and the
// conversions between coordinate systems.
#include <gtest/gtest.h>

#include <array>

#include <orvex/headless.h>
#include <orvex/library.h>

#include "graphics/internal/crt.h"
#include "support/screen_pixels.h"

using namespace orvex::testing;

namespace {

// Drives the graphics calls in-process on the headless host and compares what they return with the
// adapter's state, read through entry for the palette and through pixel and countLit for the
// picture. Each test sets a mode before its checks, as sizes, colours, text cells and clearing
// depend on it. Tables of cases carry the expected numbers, with refused requests among them. The
// tests share the host's state, so the fixture resets it before each one.
int32_t entry(int index) {
    const auto& e = dos::detail::adapter().dac.entries[static_cast<size_t>(index)];
    // Packed as the palette calls take it, 6 bits a component with red lowest: 0x2A0000 is blue at
    // 42 of 63.
    return e[0] | (e[1] << 8) | (e[2] << 16);
}

class Screen : public ::testing::Test {
protected:
    void SetUp() override { dos::headless::reset(); }
    void TearDown() override { dos::_setvideomode(dos::modeAtStart); }
};

}  // namespace

TEST_F(Screen, EveryModeHasItsSizeColoursRowsAndRefreshRate) {
    using namespace std::chrono;
    struct Case {
        int16_t mode;
        int16_t rows;
        // Width 0 marks the text mode, whose pixel checks are skipped; its entryOne of -1 is not
        // compared.
        int width, height;
        int16_t columns, colours, bits;
        int16_t highest;      // the colour after the switch
        int32_t entryOne;     // what pixel value 1 shows
        bool sixtyHertz;
    };
    const Case cases[] = {
        {dos::modeEga320x200x16, 25, 320, 200, 40, 16, 4, 15, 0x2A0000, false},
        {dos::modeEga640x200x16, 25, 640, 200, 80, 16, 4, 15, 0x2A0000, false},
        {dos::modeEga640x350x16, 25, 640, 350, 80, 16, 4, 15, 0x2A0000, false},
        {dos::modeVga640x480x2, 30, 640, 480, 80, 2, 1, 1, 0x3F3F3F, true},
        {dos::modeVga640x480x16, 30, 640, 480, 80, 16, 4, 15, 0x2A0000, true},
        {dos::modeVga320x200x256, 25, 320, 200, 40, 256, 8, 255, 0x2A0000, false},
        {dos::modeText80x25, 25, 0, 0, 80, 32, 0, 15, -1, false},
    };
    for (const Case& c : cases) {
        // A screen full of colour 77 comes before each switch, so that an empty picture and the
        // mode's own highest colour must come from the switch itself.
        dos::_setvideomode(dos::modeVga320x200x256);
        dos::_setcolor(77);
        dos::_rectangle(dos::shapeFilled, 0, 0, 319, 199);
        EXPECT_EQ(dos::_setvideomode(c.mode), c.rows) << "mode " << c.mode;
        dos::VideoConfig v{};
        EXPECT_EQ(dos::_getvideoconfig(&v), &v);
        EXPECT_EQ(v.numxpixels, c.width) << "mode " << c.mode;
        EXPECT_EQ(v.numypixels, c.height) << "mode " << c.mode;
        EXPECT_EQ(v.numtextcols, c.columns) << "mode " << c.mode;
        EXPECT_EQ(v.numtextrows, c.rows) << "mode " << c.mode;
        EXPECT_EQ(v.numcolors, c.colours) << "mode " << c.mode;
        EXPECT_EQ(v.bitsperpixel, c.bits) << "mode " << c.mode;
        EXPECT_EQ(v.mode, c.mode);
        EXPECT_EQ(v.numvideopages, 1);
        EXPECT_EQ(v.adapter, dos::adapterVga);
        EXPECT_EQ(v.monitor, dos::monitorAnalogColour);
        EXPECT_EQ(v.memory, 256);
        EXPECT_EQ(dos::_getcolor(), c.highest) << "mode " << c.mode;
        // The rounded periods of the two rates: 10^9 / 59.94 = 16683350 ns and 10^9 / 70.086 =
        // 14268185 ns.
        EXPECT_EQ(dos::detail::refreshPeriod(), c.sixtyHertz ? nanoseconds(16683350) : nanoseconds(14268185))
            << "mode " << c.mode;
        if (c.width == 0) continue;
        EXPECT_EQ(entry(1), c.entryOne) << "mode " << c.mode;
        EXPECT_EQ(countLit(), 0) << "mode " << c.mode;
        // Pixel values keep the mode's bits.
        dos::_setcolor(0x1F3);
        dos::_setpixel(static_cast<int16_t>(c.width - 1), static_cast<int16_t>(c.height - 1));
        // 0x1F3 is cut to a byte and then to the mode's bits: 0xF3 with 256 colours, 3 with 16, 1
        // with 2. This is the last column, so the next one is outside and gives -1.
        EXPECT_EQ(pixel(c.width - 1, c.height - 1), 0xF3 & (c.colours - 1)) << "mode " << c.mode;
        EXPECT_EQ(dos::_setpixel(static_cast<int16_t>(c.width), 0), -1) << "mode " << c.mode;
    }
    EXPECT_EQ(dos::_setvideomode(15), 0);  // monochrome 640x350 is not offered
    EXPECT_EQ(dos::detail::adapter().mode, dos::modeText80x25);
}

TEST_F(Screen, TextRowsOfEachMode) {
    struct Case {
        int16_t mode, rows;
        int16_t result;
        // The mode's height over its text rows, rounded down: 480 / 60 = 8, 480 / 30 = 16, 350 /
        // 43 = 8. It is 0 where no pixels are checked.
        int cell;  // pixel rows of a text cell
    };
    const Case cases[] = {
        {dos::modeVga640x480x16, 60, 60, 8},  {dos::modeVga640x480x16, 30, 30, 16},
        {dos::modeVga640x480x16, dos::maxTextRows, 60, 8},
        {dos::modeVga640x480x16, 43, 0, 0},   {dos::modeEga640x350x16, 43, 43, 8},
        {dos::modeEga640x350x16, 25, 25, 14}, {dos::modeVga640x480x2, 60, 60, 8},
        {dos::modeVga320x200x256, 25, 25, 8}, {dos::modeVga320x200x256, dos::maxTextRows, 25, 8},
        {dos::modeVga320x200x256, 50, 0, 0},  {dos::modeText80x25, 25, 25, 0},
        {dos::modeText80x25, 50, 0, 0},       {dos::modeEga640x350x16, 0, 0, 0},
    };
    for (const Case& c : cases) {
        dos::_setvideomode(dos::modeEga320x200x16);
        EXPECT_EQ(dos::_setvideomoderows(c.mode, c.rows), c.result) << c.mode << " with " << c.rows;
        if (c.result == 0) {
            EXPECT_EQ(dos::detail::adapter().mode, dos::modeEga320x200x16) << "a refused request changes nothing";
            continue;
        }
        dos::VideoConfig v{};
        dos::_getvideoconfig(&v);
        EXPECT_EQ(v.numtextrows, c.result);
        if (c.cell == 0) continue;
        dos::_settextcolor(1);
        // Row 2 starts at pixel row cell, so the block covers rows cell to 2 * cell - 1. With
        // 16-row cells that is 16 to 31, 8 * 16 = 128 pixels, and the pixel just above stays 0.
        dos::_settextposition(2, 1);
        dos::_outtext("\xDB");  // a full block shows the cell's height
        EXPECT_EQ(countLit(0, 0, 7, 100), 8 * c.cell) << c.mode << " with " << c.rows;
        EXPECT_EQ(pixel(0, c.cell), 1);
        EXPECT_EQ(pixel(0, c.cell - 1), 0);
    }
    dos::_setvideomode(dos::modeVga640x480x16);
    EXPECT_EQ(dos::_settextrows(60), 60);
    EXPECT_EQ(dos::detail::adapter().mode, dos::modeVga640x480x16);
    EXPECT_EQ(dos::_settextrows(25), 0);
}

TEST_F(Screen, RemapAllPaletteTakesEveryEntryOfTheMode) {
    std::array<int32_t, 256> values{};
    // Different for each i and within 6 bits a component: i = 200 gives red 8, green 50, blue 7.
    for (int i = 0; i < 256; ++i) values[static_cast<size_t>(i)] = (i & 0x3F) | ((i >> 2) << 8) | (7 << 16);
    struct Case {
        int16_t mode;
        int count;
    };
    for (const Case& c : {Case{dos::modeVga320x200x256, 256}, Case{dos::modeVga640x480x16, 16},
                          Case{dos::modeVga640x480x2, 2}}) {
        dos::_setvideomode(c.mode);
        // The first entry past the mode's colours must keep its value. With 256 colours there is
        // none; entry 0 is then read to keep the index in range and is not compared.
        const int32_t untouched = entry(c.count < 256 ? c.count : 0);
        EXPECT_EQ(dos::_remapallpalette(values.data()), 1);
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(entry(i), values[static_cast<size_t>(i)]) << i;
        if (c.count < 256) {
            EXPECT_EQ(entry(c.count), untouched) << "mode " << c.mode;
        }
    }
}

TEST_F(Screen, ClearScreenAreas) {
    struct Case {
        int16_t area;
        int lit;  // of the 640x480 screen filled with colour 3 first
    };
    // Clip region 100x50 at (10, 10); text window rows 2 to 3, columns 3 to 4 (16x32 pixels).
    const Case cases[] = {
        {dos::clearScreen, 0},
        {dos::clearViewport, 640 * 480 - 100 * 50},
        {dos::clearTextWindow, 640 * 480 - 16 * 32},
        {3, 640 * 480},
    };
    for (const Case& c : cases) {
        dos::_setvideomode(dos::modeVga640x480x16);
        dos::_setcolor(3);
        dos::_rectangle(dos::shapeFilled, 0, 0, 639, 479);
        // Set after the fill, which it would otherwise clip. Corners are inclusive: 10 to 109 by
        // 10 to 59 is 100x50.
        dos::_setviewport(10, 10, 109, 59);
        dos::_settextwindow(2, 3, 3, 4);
        // Away from the window's first cell, so that a cursor sent back to (1, 1) can be told from
        // one left alone.
        dos::_settextposition(2, 2);
        dos::_clearscreen(c.area);
        EXPECT_EQ(countLit(), c.lit) << "area " << c.area;
        if (c.area == dos::clearTextWindow) {
            EXPECT_EQ(countLit(16, 16, 31, 47), 0);
        }
        const dos::TextCursor t = dos::_gettextposition();
        EXPECT_EQ(t.row == 1 && t.column == 1, c.area == dos::clearScreen || c.area == dos::clearTextWindow)
            << "area " << c.area;
    }
}

TEST_F(Screen, BackgroundColourIsWhatPixelValueZeroShows) {
    dos::_setvideomode(dos::modeVga640x480x16);
    EXPECT_EQ(dos::_getbkcolor(), 0);
    // The call returns the colour it replaces and writes the new one to palette entry 0; the mode
    // switch at the end brings back 0.
    EXPECT_EQ(dos::_setbkcolor(0x2A0000), 0);
    EXPECT_EQ(entry(0), 0x2A0000);
    EXPECT_EQ(dos::_setbkcolor(0x15), 0x2A0000);
    EXPECT_EQ(dos::_getbkcolor(), 0x15);
    EXPECT_EQ(entry(0), 0x15);
    dos::_setvideomode(dos::modeVga320x200x256);
    EXPECT_EQ(dos::_getbkcolor(), 0);
    EXPECT_EQ(entry(0), 0);
}

TEST_F(Screen, OriginAndClipRegionMoveApart) {
    dos::_setvideomode(dos::modeVga640x480x16);
    dos::_setcliprgn(110, 100, 100, 105);  // corners in either order
    EXPECT_EQ(dos::_setvieworg(100, 100).x, 0);
    // The new origin is in screen pixels and is not added to the one before: the conversions below
    // find view (0, 0) at screen (105, 100). The call returns the origin it replaces.
    const dos::PenPosition previous = dos::_setvieworg(105, 100);
    EXPECT_EQ(previous.x, 100);
    EXPECT_EQ(previous.y, 100);
    dos::_setcolor(2);
    dos::_rectangle(dos::shapeFilled, -10, -10, 20, 20);  // the clip region in view terms: -5..5, 0..5
    // Columns 100 to 110 by rows 100 to 105 are 66 pixels. Equal counts over the screen and inside
    // the region show that nothing was drawn outside.
    EXPECT_EQ(countLit(), 11 * 6);
    EXPECT_EQ(countLit(100, 100, 110, 105), 11 * 6);
    // Conversions between the screen, the view and the window.
    struct Case {
        int16_t x, y;  // screen pixel
        int16_t vx, vy;
    };
    for (const Case& c : {Case{105, 100, 0, 0}, Case{0, 0, -105, -100}, Case{639, 479, 534, 379}}) {
        const dos::PenPosition v = dos::_getviewcoord(c.x, c.y);
        EXPECT_EQ(v.x, c.vx);
        EXPECT_EQ(v.y, c.vy);
        const dos::PenPosition p = dos::_getphyscoord(c.vx, c.vy);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
    // The window covers the clip region, wherever the origin is.
    dos::_setwindow(1, 0.0, 0.0, 10.0, 5.0);
    // With the first argument 1, y grows upwards: window (0, 0) is the region's lower left corner,
    // screen (100, 105), which from the origin (105, 100) is view (-5, 5). View (5, 0) is the
    // upper right corner, window (10, 5).
    const dos::PenPosition corner = dos::_getviewcoord_w(0.0, 0.0);
    EXPECT_EQ(corner.x, -5);
    EXPECT_EQ(corner.y, 5);
    const dos::CoordinateWindowPosition w = dos::_getwindowcoord(5, 0);
    EXPECT_DOUBLE_EQ(w.x, 10.0);
    EXPECT_DOUBLE_EQ(w.y, 5.0);
}
