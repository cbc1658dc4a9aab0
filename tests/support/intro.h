// The intro's tests start from a fresh headless adapter and a fresh intro
// state with the generator at its program-start seed.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bbsintro/intro.h"
#include "graphics/headless.h"
#include "graphics/keyboard.h"
#include "graphics/vga.h"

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

// The animation's counters and directions are at their start values.
inline void expectAnimationAtStart() {
    const IntroState start{};
    EXPECT_EQ(intro.spinAngle, start.spinAngle);
    EXPECT_EQ(intro.spinDirection, start.spinDirection);
    EXPECT_EQ(intro.waveAmplitude, start.waveAmplitude);
    EXPECT_EQ(intro.amplitudeDirection, start.amplitudeDirection);
    EXPECT_EQ(intro.curveColour, start.curveColour);
    EXPECT_EQ(intro.curveDirection, start.curveDirection);
    EXPECT_EQ(intro.textColour, start.textColour);
    EXPECT_EQ(intro.textFade, start.textFade);
    EXPECT_EQ(intro.holdCount, start.holdCount);
    EXPECT_EQ(intro.lineIndex, start.lineIndex);
}

}  // namespace orvex::testing
