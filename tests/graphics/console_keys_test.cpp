// Key buffer behaviour: kbhit never consumes, getch hands bytes out in order
// (extended keys as 0 then the scan code), waiting costs virtual time rather
// than spinning, and a closed window can act as Esc.
#include <gtest/gtest.h>

#include <orvex/keyboard.h>
#include "graphics/internal/adapter.h"
#include <orvex/pause.h>
#include <orvex/window_close.h>
#include <orvex/headless.h>

using namespace std::chrono_literals;

namespace {

class ConsoleKeys : public ::testing::Test {
protected:
    void SetUp() override { dos::headless::reset(); }
};

TEST_F(ConsoleKeys, KbhitConsumesNothingAndGetchKeepsOrder) {
    dos::headless::queueKeys(std::string("a\0\x48\r", 4));
    for (int i = 0; i < 3; ++i) EXPECT_NE(dos::kbhit(), 0);
    EXPECT_EQ(dos::getch(), 'a');
    EXPECT_EQ(dos::getch(), 0);
    EXPECT_NE(dos::kbhit(), 0) << "the scan code of an extended key waits after its 0";
    EXPECT_EQ(dos::getch(), 0x48);
    EXPECT_EQ(dos::getch(), 13);
    EXPECT_EQ(dos::kbhit(), 0);
}

TEST_F(ConsoleKeys, TightPollingSleepsUntilTheNextRefresh) {
    // Empty polls closer than 1 ms apart sleep: the clock must move on.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(dos::kbhit(), 0);
    EXPECT_GT(dos::headless::virtualNow(), 1s) << "100 empty polls should span many refreshes";
    EXPECT_GT(dos::headless::framesPresented(), 40u);
}

TEST_F(ConsoleKeys, SpacedPollingDoesNotSleep) {
    // A program that does its own waiting between polls is not slowed down.
    for (int i = 0; i < 10; ++i) {
        dos::pause(2ms);
        ASSERT_EQ(dos::kbhit(), 0);
    }
    EXPECT_EQ(dos::headless::virtualNow(), 20ms);
}

TEST_F(ConsoleKeys, GetchWaitsForAScheduledKey) {
    dos::headless::queueKeysAt(500ms, "x");
    EXPECT_EQ(dos::getch(), 'x');
    auto now = dos::headless::virtualNow();
    EXPECT_GE(now, 500ms);
    EXPECT_LT(now, 500ms + 17ms) << "noticed within one refresh";
}

TEST_F(ConsoleKeys, ClosedWindowActsAsEscape) {
    dos::setWindowCloseAction(dos::WindowCloseAction::actAsKey);
    dos::headless::queueKeys("q");
    dos::detail::windowClosed();
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(dos::kbhit(), 0);
        EXPECT_EQ(dos::getch(), 27);
    }
}

TEST(ConsoleKeysDeath, ClosedWindowEndsTheProgramByDefault) {
    EXPECT_EXIT(
        {
            dos::headless::reset();
            dos::detail::windowClosed();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
