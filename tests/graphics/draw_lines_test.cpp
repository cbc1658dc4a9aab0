/*
 * Checks line drawing against a slow exact model: each line of the table goes through drawLine at
 * 640x480, and the pixels read back must equal those idealLine works out in integers. The
 * parameterised tests do this in both endpoint orders and through a viewport; the Pen tests cover
 * the pen position, colour and viewport that drawing shares. Lit means not 0, so lines are drawn
 * in a nonzero colour.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/screen_pixels.h"

using namespace orvex::testing;

namespace {

struct Line {
    int x1, y1, x2, y2;
};

// Lines of every octant, both diagonals, points, axis-parallel runs, ties at
// half pixels and endpoints far off the screen.
const Line lines[] = {
    {10, 10, 10, 10},     {5, 7, 300, 7},        {50, 3, 50, 460},     {0, 0, 639, 479},
    {639, 0, 0, 479},     {20, 100, 600, 130},   {20, 130, 600, 100},  {300, 10, 320, 470},
    {320, 10, 300, 470},  {100, 100, 104, 102},  {100, 102, 104, 100}, {7, 3, 3, 5},
    {0, 0, 2, 1},         {200, 200, 201, 203},  {-30000, 5, 30000, 400},
    {30000, 400, -30000, 5}, {-50, -60, 700, 520}, {320, -20000, 330, 20000},
    {-1000, 479, 5000, -100}, {700, 10, 900, 300},
};

// The nearest pixel on the minor axis at each step of the major axis,
// halves upwards, counted from the end with the smaller major coordinate.
Points idealLine(Line l, int x0, int y0, int x1, int y1) {
    const bool xMajor = std::abs(l.x2 - l.x1) >= std::abs(l.y2 - l.y1);
    long long m1 = xMajor ? l.x1 : l.y1, n1 = xMajor ? l.y1 : l.x1;
    long long m2 = xMajor ? l.x2 : l.y2, n2 = xMajor ? l.y2 : l.x2;
    // Starting at the smaller major coordinate makes the rounding of halves independent of the
    // order of the ends, so one ideal set serves both drawings.
    if (m2 < m1 || (m2 == m1 && n2 < n1)) {
        std::swap(m1, m2);
        std::swap(n1, n2);
    }
    Points p;
    for (long long m = m1; m <= m2; ++m) {
        long long n = n1;
        if (m2 != m1) {
            // n1 + (m - m1) * dn / dm rounded half up, with exact rationals.
            const long long num = 2 * (m - m1) * (n2 - n1) + (m2 - m1), den = 2 * (m2 - m1);
            // Integer division truncates towards zero, so a negative num needs its own form to
            // round down. From (100, 102) to (104, 100), m = 103 gives num = -8 and den = 8, so n
            // is 101: the exact 100.5 went up.
            n += num >= 0 ? num / den : -((-num + den - 1) / den);
        }
        const long long x = xMajor ? m : n, y = xMajor ? n : m;
        if (x >= x0 && x <= x1 && y >= y0 && y <= y1) p.insert({int(x), int(y)});
    }
    return p;
}

class Lines : public ::testing::TestWithParam<Line> {
protected:
    void SetUp() override { dos::_setvideomode(dos::modeVga640x480x16); }
};

}  // namespace

TEST_P(Lines, DrawsTheIdealPixelsClippedToTheScreenInEitherOrder) {
    const Line l = GetParam();
    dos::detail::drawLine(l.x1, l.y1, l.x2, l.y2);
    const Points forward = litPixels();
    EXPECT_EQ(forward, idealLine(l, 0, 0, 639, 479));

    clearScreen();
    dos::detail::drawLine(l.x2, l.y2, l.x1, l.y1);
    EXPECT_EQ(litPixels(), forward);
}

TEST_P(Lines, ClippedToAViewportKeepsExactlyTheUnclippedPixelsInside) {
    const Line l = GetParam();
    // Viewport (100, 50)-(399, 299): coordinates are relative to its corner.
    dos::_setviewport(100, 50, 399, 299);
    dos::detail::drawLine(l.x1 - 100, l.y1 - 50, l.x2 - 100, l.y2 - 50);
    // The pixels are read in screen coordinates, so the ideal line stays unshifted and only its
    // bounds change.
    EXPECT_EQ(litPixels(), idealLine(l, 100, 50, 399, 299));
}

INSTANTIATE_TEST_SUITE_P(Table, Lines, ::testing::ValuesIn(lines));

TEST(Pen, LinetoDrawsFromThePenAndMovesIt) {
    dos::_setvideomode(dos::modeVga320x200x256);
    dos::_setviewport(10, 20, 200, 150);
    dos::_setcolor(77);
    dos::_moveto(5, 5);
    EXPECT_EQ(dos::_lineto(15, 5), 1);
    const auto pen = dos::_getcurrentposition();
    EXPECT_EQ(pen.x, 15);
    EXPECT_EQ(pen.y, 5);
    // Pen (5, 5) plus the viewport corner (10, 20) is screen pixel (15, 25); both ends are drawn,
    // which makes 11 pixels.
    Points expected;
    for (int x = 15; x <= 25; ++x) expected.insert({x, 25});
    EXPECT_EQ(litPixels(), expected);
    EXPECT_EQ(pixel(15, 25), 77);

    const auto previous = dos::_moveto(-3, 4);
    EXPECT_EQ(previous.x, 15);
    EXPECT_EQ(previous.y, 5);
}

TEST(Pen, ColourIsMaskedToFourBitsInMode18AndClippedToTheViewport) {
    dos::_setvideomode(dos::modeVga640x480x16);
    EXPECT_EQ(dos::_getcolor(), 15);
    EXPECT_EQ(dos::_setcolor(0x1C), 15);
    EXPECT_EQ(dos::_getcolor(), 0x1C);
    // The colour is kept whole and cut only in the pixel: 0x1C & 0x0F = 0x0C.
    dos::detail::drawLine(0, 0, 3, 0);
    EXPECT_EQ(pixel(2, 0), 0x0C);

    dos::_setviewport(10, 10, 20, 20);
    // Unlike drawLine, plotScreen takes screen coordinates; x = 9 and x = 21 lie one pixel outside
    // the viewport.
    dos::detail::plotScreen(9, 15, 5);
    dos::detail::plotScreen(21, 15, 5);
    dos::detail::plotScreen(15, 15, 5);
    EXPECT_EQ(pixel(9, 15), 0);
    EXPECT_EQ(pixel(21, 15), 0);
    EXPECT_EQ(pixel(15, 15), 5);
}
