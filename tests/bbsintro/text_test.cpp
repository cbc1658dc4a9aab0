// Text lines: the fade cycle, the line table and what earlier lines leave
// on the bottom row.
#include <cstring>
#include <string>

#include "board_setting.h"
#include "graphics/internal/adapter.h"
#include "graphics/internal/text8x8.h"
#include <orvex/library.h>
#include "support/intro.h"
#include "support/screen_pixels.h"

using namespace orvex::testing;

TEST_F(IntroTest, TextFadeCycle) {
    int topFrames = 0;
    for (int f = 1; f <= 1200; ++f) {
        advanceText();
        const int colour = static_cast<int>(intro.textColour);
        const int g = (f - 1) % 150 + 1;  // frame within the cycle
        SCOPED_TRACE(testing::Message() << "frame " << f);
        ASSERT_EQ(intro.textColour, static_cast<float>(colour));
        ASSERT_EQ(dos::detail::adapter().textColour, colour);
        int expected;
        if (g <= 62) {
            expected = 100 + g;
        } else if (g <= 86) {
            expected = 162;
            ASSERT_EQ(intro.holdCount, g - 62);
        } else if (g == 87) {
            expected = 163;
        } else {
            expected = 162 - (g - 88);
        }
        ASSERT_EQ(colour, expected);
        topFrames += colour == 163;
        ASSERT_EQ(intro.lineIndex, (f / 150) % 8);
    }
    EXPECT_EQ(topFrames, 8);
    EXPECT_EQ(intro.lineIndex, 0);  // line 0 again at frame 1200
}

// Text row 25 is pixel rows 192 to 199; column 13 starts at x 96, and the
// 16 characters of line 0 end at x 223.
TEST_F(IntroTest, FirstFrameShowsLineZeroAtRow25Column13In101) {
    ASSERT_TRUE(runFrame());
    int lit = 0, firstCell = 0, lastCell = 0;
    for (int y = 192; y < 200; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            if (pixel(x, y) == 0) continue;
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            EXPECT_EQ(pixel(x, y), 101);
            EXPECT_GE(x, 96);
            EXPECT_LE(x, 223);
            ++lit;
            firstCell += x < 104;
            lastCell += x >= 216;
        }
    }
    EXPECT_GT(lit, 100);
    EXPECT_GT(firstCell, 0);
    EXPECT_GT(lastCell, 0);
    EXPECT_EQ(countLitRows(0, 191), 0);
}

TEST(IntroLines, PhoneNumberSpellingsAndColumns) {
    const std::string n = boardPhoneNumber;
    const std::string a = n.substr(0, 3), b = n.substr(3, 3), c = n.substr(6, 4);
    EXPECT_EQ(std::string(phoneSpaced.data()), a + " . " + b + " . " + c);
    EXPECT_EQ(std::string(phoneDotted.data()), a + "." + b + "." + c);
    EXPECT_EQ(std::string(introLines[6].text), phoneSpaced.data());
    for (const IntroLine& line : introLines) {
        EXPECT_LE(line.column + static_cast<int>(std::strlen(line.text)) - 1, 39) << line.text;
    }
}

// Line 1 -> line 2: line 1's characters in columns 2-10 and 30-39 stay in
// 101, the colour they were last drawn in; in line 2's columns 11-29 only
// line 2's characters show, in its first colour, 100 (the cells are drawn
// whole). The expected row is built cell by cell from the glyphs.
TEST_F(IntroTest, ShorterLineLeavesTheLongerOnesEnds) {
    for (int f = 1; f <= 300; ++f) {
        advanceText();
        showIntroLine(intro.lineIndex);
    }
    ASSERT_EQ(intro.lineIndex, 2);
    EXPECT_EQ(countLitRows(0, 191), 0);

    const IntroLine& longer = introLines[1];
    const IntroLine& shorter = introLines[2];
    ASSERT_EQ(longer.column, 2);
    ASSERT_EQ(shorter.column, 11);
    ASSERT_EQ(shorter.column + int(std::strlen(shorter.text)) - 1, 29);
    // The character shown in each column (from 1) and its colour.
    struct Cell {
        char c = ' ';
        int colour = 0;
    };
    Cell cells[41];
    for (int i = 0; longer.text[i]; ++i) cells[longer.column + i] = {longer.text[i], 101};
    for (int i = 0; shorter.text[i]; ++i) cells[shorter.column + i] = {shorter.text[i], 100};
    int kept = 0;
    for (int y = 192; y < 200; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            const Cell& cell = cells[x / 8 + 1];
            const bool set = dos::detail::glyphRow(static_cast<unsigned char>(cell.c), y - 192) & (0x80 >> (x % 8));
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            ASSERT_EQ(pixel(x, y), set ? cell.colour : 0);
            kept += set && cell.colour == 101;
        }
    EXPECT_GT(kept, 40);  // line 1's ends are there
}
