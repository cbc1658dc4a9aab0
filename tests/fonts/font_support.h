// Helpers for the font tests: the built font file, a clean 640x480 screen
// with the font registered, and the frame buffer as a set of lit pixels.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "graphics/internal/adapter.h"
#include "graphics/headless.h"
#include "graphics/library.h"

namespace fonttest {

inline const std::string modernFon = ORVEX_BIN_DIR "/modern.fon";

using Points = std::set<std::pair<int, int>>;

inline Points litPixels() {
    const auto& a = dos::detail::adapter();
    Points p;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.pixels[static_cast<size_t>(y) * a.width + x] != 0) p.insert({x, y});
    return p;
}

// Mode 18 with modern.fon registered and nothing else.
class ModernScreen : public ::testing::Test {
protected:
    void SetUp() override {
        dos::headless::reset();
        dos::_unregisterfonts();
        dos::_setvideomode(dos::modeVga640x480x16);
        ASSERT_EQ(dos::_registerfonts(modernFon.c_str()), 1);
    }
    void TearDown() override {
        dos::_unregisterfonts();
        dos::_setvideomode(dos::modeAtStart);
    }
};

}  // namespace fonttest
