// The intro's tests start from a fresh headless adapter and a fresh intro
// state with the generator at its program-start seed.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bbsintro/intro.h"
#include <orvex/headless.h>
#include <orvex/keyboard.h>
#include <orvex/vga.h>

namespace orvex::testing {

class IntroTest : public ::testing::Test {
protected:
    void SetUp() override {
        dos::headless::reset();
        dos::headless::setIdleLimit(std::chrono::hours(24));
        introSrand(1);
        setupIntro();
    }
    void TearDown() override { releaseWaveTable(); }
};

// The frame buffer's rows first to last, as the intro's 320-wide screen.
inline std::vector<uint8_t> introRows(int first, int last) {
    const uint8_t* fb = dos::vgaFrameBuffer();
    return {fb + first * screenWidth, fb + (last + 1) * screenWidth};
}

// The animation's counters and directions are at their start values: no
// spin or wave yet, the curve at its brightest colour counting down, the
// text at the ramp's black brightening, on line 0.
inline void expectAnimationAtStart() {
    EXPECT_EQ(intro.spinAngle, 0.0f);
    EXPECT_EQ(intro.spinDirection, 0);
    EXPECT_EQ(intro.waveAmplitude, 0.0f);
    EXPECT_EQ(intro.amplitudeDirection, 0);
    EXPECT_EQ(intro.curveColour, 32);
    EXPECT_EQ(intro.curveDirection, 0);
    EXPECT_EQ(intro.textColour, 100.0f);
    EXPECT_EQ(intro.textFade, 0);
    EXPECT_EQ(intro.holdCount, 0);
    EXPECT_EQ(intro.lineIndex, 0);
}

}  // namespace orvex::testing
