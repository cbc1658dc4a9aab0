// The text window: where _outtext and _outmem draw, wrapping, scrolling,
// and the calls that set and read it. Text is drawn as full blocks (code
// 0xDB) in a colour a line, and read one pixel a cell.
#include <gtest/gtest.h>

#include <string>

#include <orvex/headless.h>
#include <orvex/library.h>

#include "graphics/internal/text8x8.h"
#include "support/screen_pixels.h"
#include "support/mode_fixture.h"

using namespace orvex::testing;

namespace {

const char block[] = "\xDB";

// One character a cell of 8x8 (mode 19) for rows and columns from 1: the
// value of the cell's centre pixel, as picture() writes it.
std::string cells(int row1, int column1, int row2, int column2) {
    std::string s;
    for (int r = row1; r <= row2; ++r) {
        for (int c = column1; c <= column2; ++c) {
            const uint8_t v = pixel((c - 1) * 8 + 4, (r - 1) * 8 + 4);
            s += v == 0 ? '.' : "0123456789ABCDEF"[v & 15];
        }
        s += '\n';
    }
    return s;
}

// Blocks in colour `colour`, `count` of them.
void blocks(int colour, int count) {
    dos::_settextcolor(static_cast<int16_t>(colour));
    for (int i = 0; i < count; ++i) dos::_outtext(block);
}

class TextWindow : public orvex::testing::InMode<dos::modeVga320x200x256> {};

}  // namespace

TEST_F(TextWindow, TextStartsAtTheWindowsCornerAndWrapsAtItsEdge) {
    dos::_settextwindow(4, 6, 2, 3);  // corners in either order: rows 2-4, columns 3-6
    EXPECT_EQ(dos::_gettextposition().row, 1);
    blocks(1, 6);
    EXPECT_EQ(cells(1, 1, 5, 8),
              "........\n"
              "..1111..\n"
              "..11....\n"
              "........\n"
              "........\n");
    const dos::TextCursor t = dos::_gettextposition();
    EXPECT_EQ(t.row, 2);
    EXPECT_EQ(t.column, 3);
    EXPECT_EQ(dos::_gettextcolor(), 1);
}

TEST_F(TextWindow, PositionsAreRelativeToTheWindowAndKeptInIt) {
    dos::_settextwindow(2, 3, 4, 6);
    struct Case {
        int16_t row, column;
        int16_t keptRow, keptColumn;
    };
    const Case cases[] = {{1, 1, 1, 1}, {3, 4, 3, 4}, {9, 9, 3, 4}, {0, -5, 1, 1}};
    for (const Case& c : cases) {
        dos::_settextposition(c.row, c.column);
        const dos::TextCursor t = dos::_gettextposition();
        EXPECT_EQ(t.row, c.keptRow);
        EXPECT_EQ(t.column, c.keptColumn);
    }
    dos::_settextposition(3, 4);
    blocks(2, 1);
    EXPECT_EQ(pixel(5 * 8 + 4, 3 * 8 + 4), 2);  // screen row 4, column 6
    // The window is kept within the grid.
    dos::_settextwindow(20, 30, 99, 99);
    dos::_settextposition(99, 99);
    blocks(3, 1);
    EXPECT_EQ(pixel(39 * 8 + 4, 24 * 8 + 4), 3);
}

TEST_F(TextWindow, PastTheLastRowTheWindowScrollsAndTheRestStays) {
    dos::_setcolor(9);
    dos::_rectangle(dos::shapeFilled, 0, 0, 319, 199);  // outside the window stays 9
    dos::_settextwindow(2, 2, 3, 4);
    dos::_clearscreen(dos::clearTextWindow);
    blocks(1, 3);
    blocks(2, 3);  // fills the window: nothing scrolls yet
    EXPECT_EQ(cells(1, 1, 4, 5),
              "99999\n"
              "91119\n"
              "92229\n"
              "99999\n");
    blocks(3, 1);  // wraps below the last row: one row up
    EXPECT_EQ(cells(1, 1, 4, 5),
              "99999\n"
              "92229\n"
              "93..9\n"
              "99999\n");
    dos::_outtext("\n");
    blocks(4, 1);  // a newline from the last row scrolls when text comes
    EXPECT_EQ(cells(2, 2, 3, 4),
              "3..\n"
              "4..\n");
    dos::_outtext("\n\n");
    blocks(5, 1);  // two newlines, two rows
    EXPECT_EQ(cells(2, 2, 3, 4),
              "...\n"
              "5..\n");
}

TEST_F(TextWindow, WithWrappingOffTextPastTheEdgeIsDropped) {
    dos::_settextwindow(1, 1, 2, 3);
    EXPECT_EQ(dos::_wrapon(0), 1);
    blocks(5, 5);
    dos::_outtext("\n");
    blocks(6, 1);
    EXPECT_EQ(cells(1, 1, 3, 4),
              "555.\n"
              "6...\n"
              "....\n");
    EXPECT_EQ(dos::_wrapon(1), 0);
}

TEST_F(TextWindow, ScrollTextWindowUpAndDown) {
    struct Case {
        int16_t rows;
        const char* after;  // of a window of three rows 1, 2, 3 in columns 1-2
    };
    const Case cases[] = {
        {1, "22\n33\n..\n"},   {-1, "..\n11\n22\n"}, {2, "33\n..\n..\n"},
        {-7, "..\n..\n..\n"},  {0, "11\n22\n33\n"},
    };
    for (const Case& c : cases) {
        dos::_setvideomode(dos::modeVga320x200x256);
        dos::_settextwindow(1, 1, 3, 2);
        blocks(1, 2);
        blocks(2, 2);
        blocks(3, 2);
        blocks(9, 0);
        dos::_setcolor(7);
        dos::_rectangle(dos::shapeFilled, 16, 0, 23, 23);  // column 3, outside
        dos::_scrolltextwindow(c.rows);
        EXPECT_EQ(cells(1, 1, 3, 2), c.after) << "by " << c.rows;
        // Whole cells move: every pixel of a cell is its centre's.
        int stray = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 16; ++x) stray += pixel(x, y) != pixel(x / 8 * 8 + 4, y / 8 * 8 + 4);
        EXPECT_EQ(stray, 0) << "by " << c.rows;
        EXPECT_EQ(cells(1, 3, 3, 3), "7\n7\n7\n") << "by " << c.rows;
    }
}

TEST_F(TextWindow, OutmemDrawsEveryByteAsACharacter) {
    dos::_settextcolor(4);
    dos::_outmem("A\nB", 3);
    const dos::TextCursor t = dos::_gettextposition();
    EXPECT_EQ(t.row, 1);
    EXPECT_EQ(t.column, 4);
    Points expected;
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (dos::detail::glyphRow(static_cast<unsigned char>("A\nB"[i]), y) & (0x80 >> x))
                    expected.insert({i * 8 + x, y});
    EXPECT_EQ(litPixels(), expected);
    dos::_outmem("ZZ", 0);
    EXPECT_EQ(dos::_gettextposition().column, 4);
}

TEST_F(TextWindow, CellsOfFourteenRowsShowTheGlyphsMiddle) {
    dos::_setvideomode(dos::modeEga640x350x16);
    dos::_settextcolor(2);
    dos::_settextposition(2, 1);
    dos::_outtext("H");
    Points expected;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 8; ++x)
            if (dos::detail::glyphRow('H', (y + 1) / 2) & (0x80 >> x)) expected.insert({x, 14 + y});
    EXPECT_EQ(litPixels(), expected);
}

TEST_F(TextWindow, TheCursorOfTextModeShowsOnlyWhenAsked) {
    dos::_setvideomode(dos::modeText80x25);
    auto cursorLit = [] {
        const dos::detail::ScreenView v = dos::detail::screenView();
        return v.pixels[static_cast<size_t>(13) * v.width + 2] != 0;
    };
    EXPECT_TRUE(cursorLit());
    EXPECT_EQ(dos::_displaycursor(0), 1);
    EXPECT_FALSE(cursorLit());
    EXPECT_EQ(dos::_displaycursor(1), 0);
    EXPECT_TRUE(cursorLit());
}
