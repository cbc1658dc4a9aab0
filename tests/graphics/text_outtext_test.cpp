#include <gtest/gtest.h>

#include <string>

#include "support/screen_pixels.h"
#include "graphics/internal/text8x8.h"

using namespace orvex::testing;

namespace {

// The pixels a character's glyph sets in the cell with the given top left.
Points glyphPixels(unsigned char c, int left, int top, int rowScale) {
    Points p;
    for (int y = 0; y < 8 * rowScale; ++y)
        for (int x = 0; x < 8; ++x)
            if (dos::detail::glyphRow(c, y / rowScale) & (0x80 >> x)) p.insert({left + x, top + y});
    return p;
}

}  // namespace

TEST(Glyphs, EveryPrintableCharacterHasItsOwnGlyph) {
    for (int c = 33; c <= 126; ++c) {
        bool any = false;
        for (int row = 0; row < 8; ++row) any |= dos::detail::glyphRow(static_cast<unsigned char>(c), row) != 0;
        EXPECT_TRUE(any) << "code " << c;
        for (int d = 33; d < c; ++d) {
            bool same = true;
            for (int row = 0; row < 8; ++row)
                same &= dos::detail::glyphRow(static_cast<unsigned char>(c), row) ==
                        dos::detail::glyphRow(static_cast<unsigned char>(d), row);
            EXPECT_FALSE(same) << "codes " << c << " and " << d;
        }
    }
    for (int row = 0; row < 8; ++row) EXPECT_EQ(dos::detail::glyphRow(' ', row), 0);
}

TEST(Outtext, Mode19DrawsWholeCellsAndLeavesTheRestOfTheScreen) {
    dos::_setvideomode(dos::modeVga320x200x256);
    dos::_rectangle(dos::shapeFilled, 0, 0, 10, 10);  // a background in colour 255
    dos::_setviewport(0, 0, 10, 10);                  // text ignores the viewport
    dos::_settextcolor(163);
    EXPECT_EQ(dos::_settextposition(25, 38).row, 1);
    dos::_outtext("Hi!");  // ends in the last column: nothing wraps or scrolls yet
    Points expected = glyphPixels('H', 37 * 8, 192, 1);
    for (const Point& p : glyphPixels('i', 38 * 8, 192, 1)) expected.insert(p);
    for (const Point& p : glyphPixels('!', 39 * 8, 192, 1)) expected.insert(p);
    Points lit163;
    for (const Point& p : litPixels())
        if (pixel(p.first, p.second) == 163) lit163.insert(p);
    EXPECT_EQ(lit163, expected);
    // The filled square is untouched by the text.
    EXPECT_EQ(pixel(5, 5), 255);
    const auto cursor = dos::_settextposition(1, 1);
    EXPECT_EQ(cursor.row, 25);
    EXPECT_EQ(cursor.column, 41);

    // A character drawn over a cell replaces all of it: its glyph's clear
    // pixels take the background, index 0, whatever the cell showed; the
    // pixels beside the cell keep theirs.
    dos::_settextcolor(7);
    dos::_settextposition(1, 1);
    dos::_outtext("o");
    const Points o = glyphPixels('o', 0, 0, 1);
    for (int y = 0; y <= 10; ++y)
        for (int x = 0; x <= 10; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            if (x > 7 || y > 7)
                EXPECT_EQ(pixel(x, y), 255);
            else
                EXPECT_EQ(pixel(x, y), o.count({x, y}) ? 7 : 0);
        }
}

TEST(Outtext, Mode18UsesTallCellsMaskedToSixteenColours) {
    dos::_setvideomode(dos::modeVga640x480x16);
    dos::_settextcolor(0x19);
    dos::_settextposition(30, 80);
    dos::_outtext("g");
    Points lit = litPixels();
    EXPECT_EQ(lit, glyphPixels('g', 79 * 8, 29 * 16, 2));
    // 0x19 is 25, and its low four bits are 9.
    EXPECT_EQ(pixel(lit.begin()->first, lit.begin()->second), 9);
}

TEST(Outtext, TextModeWritesStandardOutput) {
    dos::_setvideomode(dos::modeAtStart);
    testing::internal::CaptureStdout();
    dos::_outtext("modern.fon must be");
    dos::_outtext(" here\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "modern.fon must be here\n");
}
