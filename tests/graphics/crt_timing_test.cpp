// The virtual CRT: refresh rate by mode, one present per refresh with missed
// ones skipped, and the input status port's retrace bit and its wait loop
// in virtual time.
#include <gtest/gtest.h>

#include <orvex/vga.h>
#include <orvex/keyboard.h>
#include <orvex/pause.h>
#include <orvex/headless.h>
#include "graphics/internal/crt.h"
#include "graphics/internal/host.h"

using dos::detail::Duration;
using namespace std::chrono_literals;

namespace {

// Enters a mode at the current time as far as the CRT is concerned.
void enterMode(int16_t mode) {
    auto& a = dos::detail::adapter();
    a.mode = mode;
    a.width = mode == 19 ? 320 : mode == 18 ? 640 : 0;
    a.height = mode == 19 ? 200 : mode == 18 ? 480 : 0;
    a.modeSetAt = dos::host::now();
    a.nextRefreshToPresent = 0;
}

// The intro's retrace wait: out of any retrace in progress, then to the
// start of the next one.
void waitRetrace() {
    while (dos::inp(dos::vgaInputStatusPort) & dos::vgaStatusRetrace) {
    }
    while (!(dos::inp(dos::vgaInputStatusPort) & dos::vgaStatusRetrace)) {
    }
}

class Crt : public ::testing::Test {
protected:
    void SetUp() override { dos::headless::reset(); }
};

TEST_F(Crt, RefreshPeriodFollowsTheMode) {
    struct Case {
        int16_t mode;
        double hertz;
    };
    for (Case c : {Case{19, 70.086}, Case{18, 59.94}, Case{3, 70.086}}) {
        enterMode(c.mode);
        double period = std::chrono::duration<double>(dos::detail::refreshPeriod()).count();
        EXPECT_NEAR(1 / period, c.hertz, 1e-4) << "mode " << c.mode;
    }
}

TEST_F(Crt, SleepingPresentsEveryRefreshOnTheWay) {
    enterMode(19);
    Duration period = dos::detail::refreshPeriod();
    dos::detail::sleepPresentingUntil(period * 10 + period / 2);
    EXPECT_EQ(dos::headless::framesPresented(), 11u) << "refreshes 0 to 10";
    EXPECT_EQ(dos::headless::virtualNow(), period * 10 + period / 2);
    dos::pause(3ms);
    EXPECT_EQ(dos::headless::virtualNow(), period * 10 + period / 2 + 3ms);
}

TEST_F(Crt, MissedRefreshesArePresentedOnceAsTheLatest) {
    enterMode(19);
    Duration period = dos::detail::refreshPeriod();
    dos::detail::presentAndPumpEvents();
    dos::host::sleepWithoutPresentingUntil(period * 5 + 1ms);  // busy program: no service meanwhile
    dos::detail::presentAndPumpEvents();
    EXPECT_EQ(dos::headless::framesPresented(), 2u);
    EXPECT_EQ(dos::detail::adapter().nextRefreshToPresent, 6u);
}

TEST_F(Crt, RetraceBitIsSetForTheFirstScanLinesOfEachRefresh) {
    struct Case {
        const char* when;
        int64_t periods;
        Duration offset;
        uint8_t status;
    };
    enterMode(19);
    const Duration period = dos::detail::refreshPeriod();
    const Duration pulse = dos::detail::retraceLength();
    EXPECT_GT(pulse, 50us);
    EXPECT_LT(pulse, 80us);
    for (Case c : {Case{"refresh start", 0, 0ns, 8}, Case{"end of pulse", 0, pulse - 1ns, 8},
                   Case{"after pulse", 0, pulse, 0}, Case{"end of refresh", 0, period - 1ns, 0},
                   Case{"next refresh", 1, 0ns, 8}, Case{"much later", 1000, pulse / 2, 8}}) {
        dos::headless::reset();
        enterMode(19);
        dos::host::sleepWithoutPresentingUntil(period * c.periods + c.offset);
        EXPECT_EQ(dos::inp(dos::vgaInputStatusPort), c.status) << c.when;
    }
}

TEST_F(Crt, RetraceWaitReturnsAtEachRefreshStart) {
    enterMode(19);
    const Duration period = dos::detail::refreshPeriod();
    for (int k = 1; k <= 3; ++k) {
        waitRetrace();
        EXPECT_EQ(dos::headless::virtualNow(), period * k);
    }
    // Reading again in the same pulse can only give the same value: the
    // read rests until the pulse ends.
    EXPECT_EQ(dos::inp(dos::vgaInputStatusPort), 0);
    EXPECT_EQ(dos::headless::virtualNow(), period * 3 + dos::detail::retraceLength());
}

TEST_F(Crt, RetraceWaitFromInsideARetraceWaitsForTheNextOne) {
    enterMode(19);
    const Duration period = dos::detail::refreshPeriod();
    struct Case {
        const char* where;
        Duration at;
    };
    for (Case c : {Case{"mid retrace", period + dos::detail::retraceLength() / 2}, Case{"mid display", period + period / 2}}) {
        dos::headless::reset();
        enterMode(19);
        dos::host::sleepWithoutPresentingUntil(c.at);
        waitRetrace();
        EXPECT_EQ(dos::headless::virtualNow(), period * 2) << c.where;
    }
}

TEST_F(Crt, RetracePollingRestsBetweenReads) {
    // A program reading the status in a loop must not see the clock stand still.
    enterMode(19);
    for (int i = 0; i < 20; ++i) dos::inp(dos::vgaInputStatusPort);
    EXPECT_GE(dos::headless::virtualNow(), dos::detail::refreshPeriod() * 9);
}

// Unseen, as a hidden window's picture is, nothing is presented and the
// program's waits keep their lengths by its own clock, which is never behind
// the host's and less than a window ahead: waits shorter than the window
// are run through together, the host sleeping at most once a window; longer
// ones keep the host's time. Seen again, the two clocks meet at the next
// wait and every refresh is presented.
TEST_F(Crt, UnseenWaitsKeepThePaceWithFewerWakeUps) {
    using dos::detail::programNow;
    using dos::headless::virtualNow;
    struct Case {
        const char* what;
        int16_t mode;
        Duration pause;
        bool runsAhead;
    };
    for (Case c : {Case{"frames", 18, 15ms, true}, Case{"typing", 3, 75ms, false}}) {
        dos::headless::reset();
        enterMode(c.mode);
        const Duration window = dos::detail::unseenWindow();
        dos::headless::setPictureSeen(false);
        const Duration start = programNow();
        constexpr int pauses = 400;
        for (int i = 1; i <= pauses; ++i) {
            ASSERT_EQ(dos::kbhit(), 0);
            dos::pause(c.pause);
            ASSERT_EQ(programNow(), start + c.pause * i) << c.what << ", pause " << i;
            ASSERT_GE(programNow(), virtualNow());
            ASSERT_LT(programNow() - virtualNow(), c.runsAhead ? window : 1ns) << c.what << ", pause " << i;
        }
        EXPECT_EQ(dos::headless::framesPresented(), 0u) << c.what;
        if (c.runsAhead) {
            EXPECT_LE(dos::headless::sleepsTaken(), uint64_t(c.pause * pauses / window) + 1);
        }

        dos::headless::setPictureSeen(true);
        const Duration seenAt = programNow();
        dos::pause(15ms);
        EXPECT_EQ(virtualNow(), seenAt + 15ms) << c.what;
        EXPECT_EQ(virtualNow(), programNow()) << c.what;
        const uint64_t presented = dos::headless::framesPresented();
        dos::pause(1s);
        const double hertz = 1 / std::chrono::duration<double>(dos::detail::refreshPeriod()).count();
        EXPECT_NEAR(double(dos::headless::framesPresented() - presented), hertz, 1.0) << c.what << ": a present a refresh";
    }
}

TEST_F(Crt, UnseenRetraceWaitsSeeEveryRefreshInTurn) {
    enterMode(19);
    dos::headless::setPictureSeen(false);
    constexpr uint64_t frames = 140;
    for (uint64_t k = 1; k <= frames; ++k) {
        ASSERT_EQ(dos::kbhit(), 0);
        waitRetrace();
        ASSERT_EQ(dos::detail::programNow(), dos::detail::refreshStart(k)) << "refresh " << k;
        ASSERT_LE(dos::headless::virtualNow(), dos::detail::programNow());
    }
    EXPECT_EQ(dos::headless::framesPresented(), 0u);
    const uint64_t windowRefreshes = uint64_t(dos::detail::unseenWindow() / dos::detail::refreshPeriod());
    EXPECT_LE(dos::headless::sleepsTaken(), frames / windowRefreshes + 1);
}

}  // namespace
