// The built font, a link to it for a program's directory, and a clean
// 640x480 screen with it registered and nothing else.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <orvex/headless.h>
#include <orvex/library.h>

namespace orvex::testing {

// The font the build makes, which both programs load.
inline const std::string modernFon = ORVEX_BIN_DIR "/modern.fon";

// The built font linked into a directory, where the programs look first.
inline void linkModernFon(const std::filesystem::path& dir) {
    std::filesystem::create_symlink(modernFon, dir / "modern.fon");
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

}  // namespace orvex::testing
