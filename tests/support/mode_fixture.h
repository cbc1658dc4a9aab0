// A test that starts from the program's start in one video mode and leaves
// text mode behind it.
#pragma once

#include <gtest/gtest.h>

#include <orvex/headless.h>
#include <orvex/library.h>

namespace orvex::testing {

template <int16_t mode>
class InMode : public ::testing::Test {
protected:
    void SetUp() override {
        dos::headless::reset();
        dos::_setvideomode(mode);
    }
    void TearDown() override { dos::_setvideomode(dos::modeAtStart); }
};

}  // namespace orvex::testing
