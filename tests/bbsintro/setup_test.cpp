// Set-up: generator, start positions, wave table, palette and the VGA helpers.
#include <array>
#include <cstring>

#include "graphics/internal/adapter.h"
#include "graphics/internal/crt.h"
#include "support/intro.h"
#include "support/screen_pixels.h"

using namespace orvex::testing;

// Pins the generator's sequence for seed 1, since every start position and respawn that other
// tests expect follows from these draws in this order.
TEST(IntroRand, FirstDrawsFromProgramStart) {
    introSrand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int e : expected) EXPECT_EQ(introRand(), e);
}

// The expected values fit one draw order per index j: fast y, slow y, fast x, slow x, with y taken
// modulo 201 and x modulo 321. For j = 0 the draws 41, 18467, 6334 and 26500 give 41, 176, 235 and
// 178; the next four give point 1. Swapping two draws in the set-up would break this.
TEST_F(IntroTest, PointsStartAtTheFirstDraws) {
    EXPECT_EQ(intro.fastPoints[0].x, 235.0f);
    EXPECT_EQ(intro.fastPoints[0].y, 41.0f);
    EXPECT_EQ(intro.slowPoints[0].x, 178.0f);
    EXPECT_EQ(intro.slowPoints[0].y, 176.0f);
    EXPECT_EQ(intro.fastPoints[1].x, 243.0f);
    EXPECT_EQ(intro.fastPoints[1].y, 74.0f);
    EXPECT_EQ(intro.slowPoints[1].x, 147.0f);
    EXPECT_EQ(intro.slowPoints[1].y, 46.0f);
}

TEST_F(IntroTest, StartStateAndWaveTable) {
    EXPECT_NEAR(intro.waveTable[0], 0.7519, 5e-5);
    EXPECT_NEAR(intro.waveTable[1], -0.1400, 5e-5);
    EXPECT_NEAR(intro.waveTable[2], -0.7824, 5e-5);
    // t is summed in single precision and reaches 180.00107, not 180.
    EXPECT_NEAR(intro.waveTable[599], -0.97726, 5e-5);
    expectAnimationAtStart();
    EXPECT_EQ(dos::detail::adapter().mode, dos::modeVga320x200x256);
    EXPECT_EQ(countLit(), 0);
}

TEST_F(IntroTest, PutPixelWritesOnlyOnScreen) {
    struct Case {
        int16_t x, y;
        int offset;  // frame-buffer byte written, -1 for none
    };
    // An on-screen offset is y * 320 + x, so (17, 3) gives 977. Without a test on x, (320, 0)
    // would land on offset 320, the first pixel of row 1.
    const Case cases[] = {
        {0, 0, 0},     {319, 199, 63999}, {319, 0, 319},  {0, 199, 63680}, {17, 3, 977},
        {320, 0, -1},  {-1, 0, -1},       {0, 200, -1},   {0, -1, -1},     {320, 200, -1},
        {-32768, 5, -1}, {5, 32767, -1},
    };
    uint8_t* fb = dos::vgaFrameBuffer();
    for (const Case& c : cases) {
        // Cleared for each case, so a count of one lit pixel proves that nothing else was written.
        std::memset(fb, 0, 64000);
        putPixel(c.x, c.y, 77);
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        if (c.offset < 0) {
            EXPECT_EQ(countLit(), 0);
        } else {
            EXPECT_EQ(fb[c.offset], 77);
            EXPECT_EQ(countLit(), 1);
        }
    }
}

// Entry 100 + k holds (0, k, k), which ends at 63, the largest value a 6-bit DAC component can
// hold.
TEST_F(IntroTest, PaletteRampOverDefaultPalette) {
    const auto& dac = dos::detail::adapter().dac.entries;
    using Rgb = std::array<uint8_t, 3>;
    EXPECT_EQ(dac[100], (Rgb{0, 0, 0}));
    EXPECT_EQ(dac[101], (Rgb{0, 1, 1}));
    EXPECT_EQ(dac[131], (Rgb{0, 31, 31}));
    EXPECT_EQ(dac[163], (Rgb{0, 63, 63}));

    // A copy, not a reference: the mode set below reloads the entries that dac refers to.
    const auto afterSetup = dac;
    dos::_setvideomode(dos::modeVga320x200x256);  // the default palette again
    for (int i = 0; i < 256; ++i) {
        if (i >= 100 && i <= 163) continue;
        EXPECT_EQ(afterSetup[i], dac[i]) << "entry " << i;
    }
}

TEST_F(IntroTest, SetDacEntryWritesIndexThenComponents) {
    setDacEntry(7, 1, 2, 3);
    // Three component writes move the index from 7 to 8, so a call relying on that would fill
    // entry 8 instead of 9.
    setDacEntry(9, 63, 0, 40);  // index written afresh, not the auto-advanced 8
    const auto& dac = dos::detail::adapter().dac.entries;
    EXPECT_EQ(dac[7], (std::array<uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(dac[9], (std::array<uint8_t, 3>{63, 0, 40}));
}

TEST_F(IntroTest, WaitRetraceReturnsAtTheStartOfTheNextRetrace) {
    const auto period = dos::detail::refreshPeriod();
    // Refreshes are counted from the mode set, so the remainder modulo the period is the time
    // since the last retrace began.
    const auto sinceModeSet = [] { return dos::headless::virtualNow() - dos::detail::adapter().modeSetAt; };
    waitRetrace();
    EXPECT_LT(sinceModeSet() % period, period / 100);
    // Called inside that retrace it must wait a whole refresh, not return at once.
    const auto start = dos::headless::virtualNow();
    waitRetrace();
    const auto waited = dos::headless::virtualNow() - start;
    EXPECT_GT(waited, period * 9 / 10);
    EXPECT_LT(waited, period * 11 / 10);
    // The length of the wait alone would not show that it ended on a retrace start.
    EXPECT_LT(sinceModeSet() % period, period / 100);
}
