// The mouse driver: reset and its coordinates in each kind of mode, moves
// from the hosts, the area limits, presses and releases counted, and the
// cursor drawn over what the monitor shows, never into the frame buffer.
#include <gtest/gtest.h>

#include <string>

#include <orvex/headless.h>
#include <orvex/library.h>
#include <orvex/mouse.h>
#include "graphics/internal/adapter.h"
#include "graphics/internal/mouse.h"

namespace {

using dos::MouseRegisters;
using dos::detail::MouseButton;

MouseRegisters call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    return dos::mouseInterrupt({ax, bx, cx, dx});
}

class Mouse : public ::testing::Test {
protected:
    void SetUp() override { dos::headless::reset(); }
};

struct ModeCase {
    int16_t mode;
    uint16_t centreX, centreY, maxY;
};

// Driver coordinates: 640 across in every mode, the mode's rows down (200
// in text mode, in whole 8-by-8 cells).
const ModeCase modeCases[] = {
    {dos::modeVga640x480x16, 320, 240, 479},
    {dos::modeVga320x200x256, 320, 100, 199},
    {dos::modeText80x25, 320, 96, 199},
};

TEST_F(Mouse, ResetAnswersAndCentresInEachMode) {
    for (const ModeCase& c : modeCases) {
        SCOPED_TRACE(c.mode);
        dos::_setvideomode(c.mode);
        const MouseRegisters r = call(dos::mouseReset);
        EXPECT_EQ(r.ax, 0xFFFF);
        EXPECT_EQ(r.bx, 2);
        MouseRegisters s = call(dos::mouseStatus);
        EXPECT_EQ(s.cx, c.centreX);
        EXPECT_EQ(s.dx, c.centreY);
        EXPECT_EQ(s.bx, 0);
        // The far corner of the picture is the last driver coordinate.
        dos::detail::mouseMovedTo(1.0, 1.0);
        s = call(dos::mouseStatus);
        EXPECT_EQ(s.cx, dos::detail::adapter().width == 0 ? 632 : 639);
        EXPECT_EQ(s.dx, dos::detail::adapter().width == 0 ? 192 : c.maxY);
    }
}

TEST_F(Mouse, MovesStayInsideTheLimits) {
    dos::_setvideomode(dos::modeVga640x480x16);
    call(dos::mouseReset);
    struct Step {
        uint16_t ax, cx, dx;  // a limit or a set position
        int moveX, moveY;     // then a host move, in driver coordinates
        uint16_t x, y;        // the status after it
    };
    const Step steps[] = {
        {dos::mouseSetPosition, 10, 20, -1, -1, 10, 20},
        {dos::mouseLimitX, 100, 200, -1, -1, 100, 20},  // the pointer is brought inside at once
        {dos::mouseLimitY, 300, 50, 500, 400, 200, 300},  // limits given high to low
        {dos::mouseSetPosition, 0, 0, -1, -1, 100, 50},
        {dos::mouseLimitX, 0, 639, 639, 479, 639, 300},
    };
    for (const Step& s : steps) {
        call(s.ax, 0, s.cx, s.dx);
        if (s.moveX >= 0) dos::detail::mouseMovedToDriver(s.moveX, s.moveY);
        const MouseRegisters r = call(dos::mouseStatus);
        EXPECT_EQ(r.cx, s.x) << "after function " << s.ax;
        EXPECT_EQ(r.dx, s.y) << "after function " << s.ax;
    }
}

TEST_F(Mouse, PressesAndReleasesAreCountedPerButtonUntilRead) {
    dos::_setvideomode(dos::modeVga640x480x16);
    call(dos::mouseReset);
    dos::detail::mouseMovedToDriver(30, 40);
    dos::detail::mouseButtonChanged(MouseButton::left, true);
    dos::detail::mouseButtonChanged(MouseButton::left, true);  // no change: not a second press
    dos::detail::mouseMovedToDriver(50, 60);
    dos::detail::mouseButtonChanged(MouseButton::left, false);
    dos::detail::mouseButtonChanged(MouseButton::left, true);
    dos::detail::mouseButtonChanged(MouseButton::right, true);

    MouseRegisters s = call(dos::mouseStatus);
    EXPECT_EQ(s.bx, 0b011);
    MouseRegisters p = call(dos::mousePresses, 0);
    EXPECT_EQ(p.ax, 0b011);
    EXPECT_EQ(p.bx, 2);
    EXPECT_EQ(p.cx, 50);
    EXPECT_EQ(p.dx, 60);
    EXPECT_EQ(call(dos::mousePresses, 0).bx, 0) << "read counts start again";
    MouseRegisters r = call(dos::mouseReleases, 0);
    EXPECT_EQ(r.bx, 1);
    EXPECT_EQ(r.cx, 50);
    EXPECT_EQ(call(dos::mousePresses, 1).bx, 1);
    EXPECT_EQ(call(dos::mousePresses, 2).bx, 0);

    dos::detail::mouseMovedToDriver(60, 80);
    // Motion since the reset, from its centre, in mickeys (one a pixel).
    const MouseRegisters m = call(dos::mouseMotion);
    EXPECT_EQ(int16_t(m.cx), 60 - 320);
    EXPECT_EQ(int16_t(m.dx), 80 - 240);
    EXPECT_EQ(call(dos::mouseMotion).cx, 0);
}

// The arrow at the pointer, outline 0 and fill 15, only while shown; the
// frame buffer keeps the program's pixels.
TEST_F(Mouse, CursorIsDrawnOverThePictureWhileShown) {
    dos::_setvideomode(dos::modeVga320x200x256);
    dos::_setcolor(7);
    dos::_rectangle(dos::shapeFilled, 0, 0, 319, 199);
    call(dos::mouseReset);
    call(dos::mouseSetPosition, 0, 200, 50);  // pixel 100, 50
    auto pixel = [](int x, int y) {
        const dos::detail::ScreenView v = dos::detail::screenView();
        return v.pixels[y * v.width + x];
    };
    EXPECT_EQ(pixel(100, 50), 7) << "hidden after a reset";
    call(dos::mouseShowCursor);
    EXPECT_EQ(pixel(100, 50), 0);  // the tip's outline
    EXPECT_EQ(pixel(101, 53), 15);  // inside the arrow
    EXPECT_EQ(pixel(99, 53), 7);    // beside it
    EXPECT_EQ(dos::detail::adapter().pixels[50 * 320 + 100], 7) << "the frame buffer holds no cursor";
    call(dos::mouseHideCursor);
    call(dos::mouseHideCursor);
    call(dos::mouseShowCursor);
    EXPECT_EQ(pixel(100, 50), 7) << "two hides need two shows";
    call(dos::mouseShowCursor);
    call(dos::mouseShowCursor);  // the counter stops at shown
    EXPECT_EQ(pixel(100, 50), 0);
    call(dos::mouseHideCursor);
    EXPECT_EQ(pixel(100, 50), 7);
}

TEST_F(Mouse, TextModeCursorInvertsTheCell) {
    dos::_setvideomode(dos::modeText80x25);
    call(dos::mouseReset);
    call(dos::mouseSetPosition, 0, 8 * 3 + 5, 8 * 2 + 7);  // column 3, row 2 (from 0)
    const dos::detail::ScreenView before = dos::detail::screenView();
    const std::vector<uint8_t> plain(before.pixels, before.pixels + before.width * before.height);
    call(dos::mouseShowCursor);
    const dos::detail::ScreenView v = dos::detail::screenView();
    const int cellWidth = v.width / 80, cellHeight = v.height / 25;
    for (int y = 0; y < v.height; ++y) {
        for (int x = 0; x < v.width; ++x) {
            const bool inCell = x / cellWidth == 3 && y / cellHeight == 2;
            const uint8_t expected = uint8_t(inCell ? plain[y * v.width + x] ^ 7 : plain[y * v.width + x]);
            ASSERT_EQ(v.pixels[y * v.width + x], expected) << x << "," << y;
        }
    }
}

// Key scripts move the pointer and press its buttons when their keys are
// released; a program polling the driver sees them in order.
TEST_F(Mouse, KeyScriptsMoveAndClick) {
    dos::_setvideomode(dos::modeVga640x480x16);
    call(dos::mouseReset);
    std::string error;
    ASSERT_TRUE(dos::headless::queueScript("<move=100,50> <press> @frame=3 <move=200,60> @frame=6 <release> "
                                           "<press=right> <click=7,8>",
                                           error))
        << error;
    MouseRegisters s = call(dos::mouseStatus);
    EXPECT_EQ(s.bx, 1);
    EXPECT_EQ(s.cx, 100);
    EXPECT_EQ(s.dx, 50);
    bool sawDrag = false;
    for (int polls = 0; polls < 10000 && (s.bx & 1); ++polls) {
        s = call(dos::mouseStatus);
        sawDrag = sawDrag || (s.cx == 200 && (s.bx & 1));
    }
    EXPECT_TRUE(sawDrag) << "the move between the press and the release is seen held";
    EXPECT_EQ(s.bx, 0b10);
    EXPECT_EQ(s.cx, 7);
    const MouseRegisters presses = call(dos::mousePresses, 0);
    EXPECT_EQ(presses.bx, 2);
    EXPECT_EQ(presses.cx, 7);
    EXPECT_EQ(call(dos::mouseReleases, 0).bx, 2);
    EXPECT_EQ(call(dos::mousePresses, 1).bx, 1);
}

TEST_F(Mouse, BadMouseTokensAreRefused) {
    const char* const bad[] = {"<move=640,0>", "<move=1>", "<click=a,b>", "<press=thumb>", "<release=>"};
    for (const char* token : bad) {
        std::string error;
        EXPECT_FALSE(dos::headless::queueScript(token, error)) << token;
        EXPECT_NE(error.find(token), std::string::npos) << error;
    }
}

}  // namespace
