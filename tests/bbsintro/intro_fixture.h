// Shared set-up for the intro's tests: a fresh headless adapter and a fresh
// intro state with the generator at its program-start seed.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bbsintro/intro.h"
#include "graphics/keyboard.h"
#include "graphics/vga.h"
#include "graphics/headless.h"

class IntroTest : public ::testing::Test {
protected:
    void SetUp() override {
        dos::headless::reset();
        dos::headless::setIdleLimit(std::chrono::hours(24));
        introSrand(1);
        setupIntro();
    }
    void TearDown() override { releaseWaveTable(); }

    static uint8_t pixel(int x, int y) { return dos::vgaFrameBuffer()[y * screenWidth + x]; }

    // Number of non-zero pixels in rows first to last.
    static int litPixels(int first = 0, int last = screenHeight - 1) {
        int n = 0;
        for (int y = first; y <= last; ++y)
            for (int x = 0; x < screenWidth; ++x) n += pixel(x, y) != 0;
        return n;
    }

    static std::vector<uint8_t> rows(int first, int last) {
        const uint8_t* fb = dos::vgaFrameBuffer();
        return {fb + first * screenWidth, fb + (last + 1) * screenWidth};
    }
};
