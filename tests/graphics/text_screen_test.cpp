// The text screen: the console's rules for what standard output shows, the
// mode switches that clear it and start its refreshes, and its picture with
// the blinking cursor.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <orvex/bios.h>
#include <orvex/headless.h>
#include "graphics/internal/cell_glyphs.h"
#include "graphics/internal/crt.h"
#include "graphics/internal/text_screen.h"
#include <orvex/library.h>
#include <orvex/pause.h>

namespace {

using namespace dos::detail;

// Row r's character codes, trailing blanks removed.
std::string rowText(int r) {
    std::string text;
    for (int c = 0; c < textColumns; ++c) text += char(textScreen().cells[size_t(r * textColumns + c)].code);
    // In a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
    // goes. Blanks written at a row's end vanish here too, so a test cannot tell them from
    // untouched cells.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Feeds the console directly, past standard output; the length goes along so that a zero byte is
// written as a character.
void write(const std::string& bytes) { textScreenWrite(bytes.data(), bytes.size()); }

class TextScreenTest : public ::testing::Test {
protected:
    void SetUp() override { dos::headless::reset(); }
};

TEST_F(TextScreenTest, ConsoleRulesForCharactersAndControlCodes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> rows;  // from the top; the rest stay blank
        // Counted from 0, while the case names count columns from 1.
        int cursorRow, cursorColumn;
        uint64_t bells;
    };
    const std::string fullRow(80, 'x');
    // Tab stops are every eight columns: after "a" the cursor is at 1, the tab takes it to 8 and
    // "b" leaves it at 9. From 72 the next stop is 80, past the row, so the cursor goes to the
    // next row's start. The 80th character wraps at once, which is why a newline after a full row
    // leaves an empty one.
    const Case cases[] = {
        {"characters at the cursor", "Zunk", {"Zunk"}, 0, 4, 0},
        {"backspace moves back without erasing", "abc\b\bX", {"aXc"}, 0, 2, 0},
        {"backspace, blank, backspace erases", "abc\b \b", {"ab"}, 0, 2, 0},
        {"backspace stops at column 1", "\b\bx", {"x"}, 0, 1, 0},
        {"backspace stays on its row", "ab\n\b\bc", {"ab", "c"}, 1, 1, 0},
        {"newline starts the next row", "ab\ncd", {"ab", "cd"}, 1, 2, 0},
        {"carriage return goes to column 1", "abc\rX", {"Xbc"}, 0, 1, 0},
        {"the bell leaves no mark", "a\ab\a", {"ab"}, 0, 2, 2},
        {"tab moves to the next multiple of 8", "a\tb", {"a       b"}, 0, 9, 0},
        {"tab at column 1 moves a whole stop", "\tb", {"        b"}, 0, 9, 0},
        {"tab at column 9 moves a whole stop", "12345678\tb", {"12345678        b"}, 0, 17, 0},
        {"tab at column 73 fills the row and wraps", std::string(72, 'x') + "\ty",
         {std::string(72, 'x'), "y"}, 1, 1, 0},
        {"column 80 wraps to the next row", fullRow + "y", {fullRow, "y"}, 1, 1, 0},
        {"a full row and a newline leave an empty row", fullRow + "\nz", {fullRow, "", "z"}, 2, 1, 0},
        {"other codes are characters", std::string("\0\xC4\x7F", 3), {std::string("\0\xC4\x7F", 3)}, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dos::headless::reset();
        write(c.bytes);
        for (int r = 0; r < textRows; ++r) EXPECT_EQ(rowText(r), r < int(c.rows.size()) ? c.rows[r] : "") << r;
        EXPECT_EQ(textScreen().cursorRow, c.cursorRow);
        EXPECT_EQ(textScreen().cursorColumn, c.cursorColumn);
        EXPECT_EQ(textScreen().bells, c.bells);
        // Written and untouched cells alike must have attribute 0x07, light grey on black. ASSERT
        // ends the test at the first wrong cell instead of reporting a whole screen of them.
        for (const TextCell& cell : textScreen().cells) ASSERT_EQ(cell.attribute, 0x07);
    }
}

TEST_F(TextScreenTest, ScrollsUpWhenTheCursorLeavesRowTwentyFive) {
    for (int i = 0; i <= 25; ++i) write("line " + std::to_string(i) + "\n");
    for (int r = 0; r < 24; ++r) EXPECT_EQ(rowText(r), "line " + std::to_string(r + 2));
    EXPECT_EQ(rowText(24), "");
    EXPECT_EQ(textScreen().cursorRow, 24);
    EXPECT_EQ(textScreen().cursorColumn, 0);

    // Wrapping at the end of the last row scrolls too.
    write(std::string(80, 'w'));
    EXPECT_EQ(rowText(22), "line 25");
    EXPECT_EQ(rowText(23), std::string(80, 'w'));
    EXPECT_EQ(rowText(24), "");
    EXPECT_EQ(textScreen().cursorRow, 24);
}

TEST_F(TextScreenTest, StandardOutputReachesTheScreenAndKeepsItsBytes) {
    ::testing::internal::CaptureStdout();
    std::fputs("Hello\n", stdout);
    std::fputc('!', stdout);
    std::printf("%d\b", 42);
    dos::_outtext("x");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Hello\n!42\bx");
    EXPECT_EQ(rowText(0), "Hello");
    // After "!42" the backspace steps back onto the '2' and the 'x' replaces it. The captured
    // bytes above still hold the backspace and both characters, in order across stdio and
    // _outtext.
    EXPECT_EQ(rowText(1), "!4x");
}

TEST_F(TextScreenTest, ShowsInOrderWhatAClosedStandardOutputCannotTake) {
    // Pending output is sent while the descriptor is still open. A duplicate is kept to restore it
    // before the first check, so that a failure can be printed.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    close(STDOUT_FILENO);
    std::printf("%s: %s \n", "The Marbled Keep", "555.555.0199");
    std::printf("Intro coded by Osmik/Orvex. 06.29.95 \n");
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_EQ(rowText(0), "The Marbled Keep: 555.555.0199");
    EXPECT_EQ(rowText(1), "Intro coded by Osmik/Orvex. 06.29.95");
    EXPECT_EQ(rowText(2), "");
    EXPECT_EQ(textScreen().cursorRow, 2);
    EXPECT_EQ(textScreen().cursorColumn, 0);
}

TEST_F(TextScreenTest, TextModeSetsClearItAndGraphicsModesLeaveItAlone) {
    write("before\nthe switch");
    dos::biosSetVideoMode(3);
    EXPECT_EQ(rowText(0), "");
    EXPECT_EQ(rowText(1), "");
    EXPECT_EQ(textScreen().cursorRow, 0);
    EXPECT_EQ(textScreen().cursorColumn, 0);

    write("abc");
    dos::_setvideomode(dos::modeVga320x200x256);
    // Text written in a graphics mode does not reach the text screen, not even later: the cells
    // hold "abc" until the return to text mode clears them.
    write("dropped");
    EXPECT_EQ(rowText(0), "abc");
    dos::_setvideomode(dos::modeAtStart);
    EXPECT_EQ(rowText(0), "");
    write("q");
    EXPECT_EQ(rowText(0), "q");
}

TEST_F(TextScreenTest, EveryWayIntoTextModeStartsTheSame) {
    struct Case {
        const char* way;
        void (*enter)();
    };
    const Case cases[] = {
        {"BIOS mode 3", [] { dos::biosSetVideoMode(3); }},
        {"_setvideomode(modeAtStart)", [] { dos::_setvideomode(dos::modeAtStart); }},
        {"_setvideomode(3)", [] { dos::_setvideomode(dos::modeText80x25); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        dos::headless::reset();
        write("before");
        dos::_setvideomode(dos::modeVga320x200x256);
        // Colours, text position and viewport are moved off their starting values, so the checks
        // after the switch can tell a reset from a value never touched.
        dos::_setcolor(4);
        dos::_settextcolor(5);
        dos::_settextposition(7, 9);
        dos::_setviewport(10, 10, 20, 20);
        // Moves the virtual clock on, so the switch does not fall at time zero, where a refresh
        // count that was not restarted could pass unseen.
        dos::pause(std::chrono::milliseconds(100));
        const auto switchedAt = dos::headless::virtualNow();
        const uint64_t framesBefore = dos::headless::framesPresented();

        c.enter();
        EXPECT_EQ(adapter().mode, dos::modeText80x25);
        EXPECT_EQ(rowText(0), "");
        EXPECT_EQ(textScreen().cursorRow, 0);
        EXPECT_EQ(textScreen().cursorColumn, 0);
        EXPECT_EQ(dos::_getcolor(), 15);
        // _settextcolor and _settextposition return the value they replace, so these calls read
        // the state left by the switch: 15, and (1,1) in place of (7,9).
        EXPECT_EQ(dos::_settextcolor(15), 15);
        const auto cursor = dos::_settextposition(1, 1);
        EXPECT_EQ(cursor.row, 1);
        EXPECT_EQ(cursor.column, 1);
        EXPECT_EQ(adapter().viewport.x2, -1);

        // The refresh under way at the switch is the first presented, at once,
        // with what the program wrote since.
        write("after");
        // Presents without letting time pass: one frame more, the clock still at the switch.
        // Refresh numbers restart there, so refresh 0 has been shown and 1 is next.
        presentAndPumpEvents();
        EXPECT_EQ(dos::headless::framesPresented(), framesBefore + 1);
        EXPECT_EQ(dos::headless::virtualNow(), switchedAt);
        EXPECT_EQ(adapter().nextRefreshToPresent, 1u);
        EXPECT_EQ(rowText(0), "after");
        // The next one a text mode refresh later.
        dos::pause(refreshPeriod() - std::chrono::nanoseconds(1));
        // One nanosecond short of a full period shows nothing new; the nanosecond after completes
        // it.
        EXPECT_EQ(dos::headless::framesPresented(), framesBefore + 1);
        dos::pause(std::chrono::nanoseconds(1));
        EXPECT_EQ(dos::headless::framesPresented(), framesBefore + 2);
    }
}

// Pixel (x, y) of the text picture as the monitor shows it now.
uint8_t shown(int x, int y) { return screenView().pixels[size_t(y) * textScreenWidth + x]; }

TEST_F(TextScreenTest, PictureDrawsCellsLightGreyOnBlackWithTheNinthColumn) {
    const uint8_t lineDrawing = 0xC4, letter = 'M';
    write(std::string{char(letter), char(lineDrawing)});
    const ScreenView v = screenView();
    EXPECT_EQ(v.mode, dos::modeText80x25);
    ASSERT_EQ(v.width, 720);
    ASSERT_EQ(v.height, 400);
    EXPECT_EQ(v.colours, 16);
    using Rgb = std::array<uint8_t, 3>;
    // Levels run from 0 to 63. Entry 6 is brown: its green is 21, half of the 42 that the plain
    // pattern of the low colours would give.
    EXPECT_EQ(v.dac->entries[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(v.dac->entries[1], (Rgb{0, 0, 42}));
    EXPECT_EQ(v.dac->entries[6], (Rgb{42, 21, 0}));
    EXPECT_EQ(v.dac->entries[7], (Rgb{42, 42, 42}));
    EXPECT_EQ(v.dac->entries[15], (Rgb{63, 63, 63}));

    // Counts of lit pixels: with glyph tables full of zeros the comparisons below would hold on a
    // black picture.
    int letterPixels = 0, joinedColumn = 0;
    for (int column = 0; column < 2; ++column) {
        const uint8_t code = column == 0 ? letter : lineDrawing;
        for (int line = 0; line < 16; ++line) {
            SCOPED_TRACE(::testing::Message() << "code " << int(code) << " line " << line);
            const int y = line, left = column * 9;
            for (int x = 0; x < 8; ++x) {
                // The highest bit is the leftmost pixel. After two characters the cursor is in the
                // third column, so it covers neither cell.
                const bool set = glyphs8x16[code][line] & (0x80 >> x);
                ASSERT_EQ(shown(left + x, y), set ? 7 : 0) << x;
                letterPixels += set && code == letter;
            }
            // Only the line-drawing character carries its eighth column on.
            ASSERT_EQ(shown(left + 8, y), code == lineDrawing ? shown(left + 7, y) : 0);
            joinedColumn += code == lineDrawing && shown(left + 8, y) != 0;
        }
    }
    EXPECT_GT(letterPixels, 20) << "the glyph tables hold the font";
    EXPECT_GT(joinedColumn, 0);
}

// The ninth column of every code: the eighth repeated for the line-drawing
// codes 0xC0 to 0xDF alone, blank for all others (the shades 0xB0 to 0xB2
// and the box corners past 0xDF have ink in their eighth column too).
TEST_F(TextScreenTest, OnlyTheLineDrawingCodesCarryTheirEighthColumnOn) {
    std::string codes;
    // Five codes are left out because the console acts on them. The other 251 fill three rows and
    // 11 cells of a fourth.
    for (int code = 0; code < 256; ++code)
        if (code != '\a' && code != '\b' && code != '\t' && code != '\n' && code != '\r') codes += char(code);
    write(codes);
    int repeated = 0, blankOutside = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        const auto code = uint8_t(codes[i]);
        const bool lineDrawing = code >= 0xC0 && code <= 0xDF;
        // For example 0xC4 is 196, and the five codes left out are all lower, so it has index 191:
        // row 2, column 31, its cell starting at pixel (279, 32).
        const int left = int(i % textColumns) * textCellWidth, top = int(i / textColumns) * textCellHeight;
        for (int line = 0; line < textCellHeight; ++line) {
            const uint8_t eighth = shown(left + 7, top + line), ninth = shown(left + 8, top + line);
            ASSERT_EQ(ninth, lineDrawing ? eighth : 0) << "code " << std::hex << int(code) << " line " << line;
            repeated += lineDrawing && ninth != 0;
            blankOutside += !lineDrawing && eighth != 0;
        }
    }
    EXPECT_GT(repeated, 0);
    EXPECT_GT(blankOutside, 0) << "codes outside the range with ink in the eighth column";
}

TEST_F(TextScreenTest, CursorUnderlinesTheWritePositionAndBlinksEveryEightRefreshes) {
    write("ab");
    auto& a = adapter();
    // The cursor cell is column 3: pixels 18 to 26, lines 13 and 14 lit in
    // light grey, the rest of the cell and the ninth column dark.
    auto cursorPixels = [] {
        // Two lines of eight pixels make 16 when the cursor is lit.
        int lit = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 18; x < 27; ++x) {
                const bool underline = y >= 13 && y <= 14 && x < 26;
                if (!underline) {
                    EXPECT_EQ(shown(x, y), 0) << x << "," << y;
                }
                lit += underline && shown(x, y) == 7;
            }
        return lit;
    };
    struct Case {
        uint64_t refresh;
        int lit;
    };
    // The cursor is lit while refresh / 8 is even: 0 to 7 give 0, 8 to 15 give 1 and it is dark,
    // 16 gives 2 and 31 gives 3.
    for (Case c : {Case{0, 16}, Case{7, 16}, Case{8, 0}, Case{15, 0}, Case{16, 16}, Case{31, 0}}) {
        // The monitor shows the refresh before the next one to present, hence the + 1. Setting the
        // number by hand replaces waiting.
        a.nextRefreshToPresent = c.refresh + 1;
        EXPECT_EQ(cursorPixels(), c.lit) << "refresh " << c.refresh;
    }

    // The cursor moves on with the text; the cell it left shows the character.
    a.nextRefreshToPresent = 1;
    write("c");
    for (int line = 0; line < 16; ++line)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(shown(18 + x, line), (glyphs8x16['c'][line] & (0x80 >> x)) ? 7 : 0);
    EXPECT_EQ(shown(27 + 3, 13), 7) << "cursor under column 4";
}

}  // namespace
