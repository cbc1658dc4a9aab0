// The main menu: keys to choices, the lit entry, the frame's rings.
#include <gtest/gtest.h>

#include <string>

#include "appgen/appgen.h"
#include "graphics/internal/adapter.h"
#include <orvex/headless.h>
#include <orvex/library.h>
#include "support/fonts.h"
#include "support/screen_pixels.h"

using orvex::testing::modernFon;
using orvex::testing::pixel;

namespace {

class MainMenu : public ::testing::Test {
protected:
    void SetUp() override {
        dos::headless::reset();
        emblemState = EmblemState{};
        ASSERT_GE(dos::_registerfonts(modernFon.c_str()), 0);
        dos::_setvideomode(dos::modeVga640x480x16);
    }

    static int16_t choose(const std::string& keys) {
        dos::headless::queueKeys(keys);
        return mainMenu();
    }

    // Counts the pixels of a colour in one entry's two lines of text.
    static int entryPixels(int entry, int colour) {
        const int top = 70 + 60 * entry;
        int n = 0;
        for (int y = top; y < top + 60 && y < 472; ++y)
            for (int x = 14; x <= 156; ++x) n += pixel(x, y) == colour;
        return n;
    }
};

const std::string up("\0H", 2);
const std::string down("\0P", 2);

TEST_F(MainMenu, KeysToChoice) {
    struct Case {
        std::string keys;
        int16_t choice;
    };
    const Case cases[] = {
        {"\r", AnsiArtist},
        {up + "\r", Quit},                         // up from the first entry wraps to Quit
        {up + down + "\r", AnsiArtist},            // down from Quit wraps to the first
        {down + down + down + "\r", Coder},
        {down + down + down + down + down + down + down + "\r", AnsiArtist},
        {"P\r", VgaArtist},                        // capital P is down's scan code
        {"PPH\r", VgaArtist},                      // capital H is up's
        {"xhp\x1b" + std::string("\0K", 2) + "\r", AnsiArtist},  // other keys move nothing
        {down + "q" + down + "\r", Musician},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        EXPECT_EQ(choose(c.keys), c.choice);
    }
}

TEST_F(MainMenu, LitEntryInNineOthersInSeven) {
    EXPECT_EQ(choose(down + down + "x\r"), Musician);
    for (int entry = 0; entry < 7; ++entry) {
        SCOPED_TRACE(entry);
        const int lit = entryPixels(entry, 9);
        const int plain = entryPixels(entry, 7);
        if (entry == Musician) {
            EXPECT_GT(lit, 20);
            EXPECT_EQ(plain, 0);
        } else {
            EXPECT_GT(plain, 20);
            EXPECT_EQ(lit, 0);
        }
    }
}

TEST_F(MainMenu, TitleInWhiteAboveThePanels) {
    choose("\r");
    int white = 0;
    for (int y = 0; y < 55; ++y)
        for (int x = 0; x < 640; ++x) white += pixel(x, y) == 1;
    EXPECT_GT(white, 200);
}

TEST_F(MainMenu, FrameRingsRampAndClipAtTheScreenEdge) {
    choose("\r");
    const int ramp[9] = {6, 7, 8, 9, 10, 9, 8, 7, 6};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // Left panel: left, right and top sides.
        EXPECT_EQ(pixel(5 + i, 300), ramp[i]);
        EXPECT_EQ(pixel(165 - i, 300), ramp[i]);
        EXPECT_EQ(pixel(100, 55 + i), ramp[i]);
        // Right panel: the same ramp shifted to 11..15.
        EXPECT_EQ(pixel(170 + i, 300), ramp[i] + 5);
        EXPECT_EQ(pixel(400, 55 + i), ramp[i] + 5);
    }
    // The outermost rings end one pixel past the screen: x = 640 and y = 480
    // are clipped, so the screen's last column and row show ring 1.
    EXPECT_EQ(pixel(639, 300), 7 + 5);
    EXPECT_EQ(pixel(400, 479), 7 + 5);
    EXPECT_EQ(pixel(100, 479), 7);
    EXPECT_EQ(pixel(632, 300), 6 + 5);  // the innermost ring
    EXPECT_EQ(pixel(631, 300), 0);
    EXPECT_EQ(pixel(633, 300), 7 + 5);
}

TEST_F(MainMenu, FrameIsRedrawnOnlyWhileTheFirstEntryIsLit) {
    // Near angle 69.5 the emblem is three times as tall and its erase pass
    // blanks pixels of the right panel's innermost ring, on whose top and
    // left lines the emblem's panel lies. Both keys come together, so the
    // second read draws no frame and the screen shows the first key's redraw.
    struct Case {
        std::string keys;
        int16_t choice;
        bool ringWhole;
    };
    const Case cases[] = {
        {"x\r", AnsiArtist, true},  // first entry lit: the frame is drawn again
        {"P\r", VgaArtist, false},  // another entry lit: the entries alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        dos::headless::reset();
        dos::_setvideomode(dos::modeVga640x480x16);
        emblemState = EmblemState{};
        for (int i = 0; i < 1390; ++i) runEmblemFrame(Menu);
        dos::headless::queueKeysAt(dos::headless::virtualNow() + std::chrono::milliseconds(300), c.keys);
        EXPECT_EQ(mainMenu(), c.choice);
        int blanked = 0;
        for (int x = 178; x <= 632; ++x) blanked += pixel(x, 63) == 0;
        for (int y = 63; y <= 472; ++y) blanked += pixel(178, y) == 0;
        EXPECT_EQ(blanked == 0, c.ringWhole) << blanked << " ring pixels blank";
    }
}

TEST_F(MainMenu, EmblemTurnsInTheRightPanelWhileWaiting) {
    dos::headless::queueKeysAt(std::chrono::milliseconds(200), "\r");
    EXPECT_EQ(mainMenu(), AnsiArtist);
    EXPECT_GT(emblemState.angle, 0.0f);
    // The frame's erase pass leaves the panel's inside blank.
    for (int y = 64; y < 470; y += 7)
        for (int x = 179; x < 630; x += 7) ASSERT_EQ(pixel(x, y), 0) << x << "," << y;
}

}  // namespace
