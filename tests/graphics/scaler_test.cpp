// The scaler: 6-bit to 8-bit colour, the 4:3 letterboxed layout, and sharp
// whole-number blocks with at most one blended line at each block edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/internal/scaler.h"

using dos::detail::Dac;
using dos::detail::PixelFormat;
using dos::detail::Scaler;

namespace {

TEST(Scaler, SixBitComponentsRoundToEightBits) {
    for (int v = 0; v < 64; ++v)
        EXPECT_EQ(dos::detail::dacTo8Bit(uint8_t(v)), std::lround(v * 255.0 / 63)) << v;
}

TEST(Scaler, LayoutIsFourByThreeCentredWithWholeScales) {
    struct Case {
        int sw, sh, ow, oh;
        int x, y, w, h, scaleX, scaleY;
    };
    const Case cases[] = {
        {320, 200, 1280, 960, 0, 0, 1280, 960, 4, 4},
        {640, 480, 1280, 960, 0, 0, 1280, 960, 2, 2},
        {320, 200, 1920, 1080, 240, 0, 1440, 1080, 4, 5},
        {320, 200, 800, 1000, 0, 200, 800, 600, 2, 3},
        {640, 480, 400, 300, 0, 0, 400, 300, 1, 1},
    };
    for (const Case& c : cases) {
        auto l = dos::detail::planLayout(c.sw, c.sh, c.ow, c.oh);
        EXPECT_EQ((std::vector<int>{l.x, l.y, l.width, l.height, l.scaleX, l.scaleY}),
                  (std::vector<int>{c.x, c.y, c.w, c.h, c.scaleX, c.scaleY}))
            << c.sw << "x" << c.sh << " in " << c.ow << "x" << c.oh;
    }
}

// A black frame with one white pixel, scaled; returns the output.
std::vector<uint32_t> scaleLitPixel(int sw, int sh, int px, int py, int ow, int oh, PixelFormat format = {}) {
    std::vector<uint8_t> pixels(size_t(sw) * sh, 0);
    pixels[size_t(py) * sw + px] = 1;
    Dac dac;
    dac.entries[1] = {63, 63, 63};
    Scaler s;
    dos::detail::configureScaler(s, sw, sh, ow, oh, format);
    std::vector<uint32_t> out(size_t(ow) * oh, 0xDEADBEEF);
    dos::detail::scaleFrame(s, pixels.data(), dac, out.data(), ow);
    return out;
}

TEST(Scaler, ExactDoublingGivesWholeBlocksWithNoBlending) {
    auto out = scaleLitPixel(640, 480, 10, 7, 1280, 960);
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 1280; ++x) {
            bool inBlock = x / 2 == 10 && y / 2 == 7;
            ASSERT_EQ(out[size_t(y) * 1280 + x], inBlock ? 0xFFFFFFu : 0u) << x << "," << y;
        }
}

TEST(Scaler, SmoothStepOnlySoftensTheEdgesOfEachBlock) {
    // 320x200 into 1280x960: columns are whole (x4); rows go x4 sharply,
    // then x1.2 smoothly, so a block edge spans at most two output rows.
    auto out = scaleLitPixel(320, 200, 100, 100, 1280, 960);
    std::vector<int> litRows, levels;  // rows with any light, their level
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 1280; ++x) {
            bool inColumns = x >= 400 && x < 404;
            if (!inColumns) {
                ASSERT_EQ(out[size_t(y) * 1280 + x], 0u) << "lit outside the 4 columns at " << x << "," << y;
            }
        }
        int level = (out[size_t(y) * 1280 + 401] >> 8) & 0xFF;
        if (level) {
            litRows.push_back(y);
            levels.push_back(level);
        }
    }
    ASSERT_FALSE(litRows.empty());
    EXPECT_EQ(litRows.back() - litRows.front() + 1, int(litRows.size())) << "lit rows are one run";
    auto firstFull = std::find(levels.begin(), levels.end(), 255);
    auto lastFull = std::find(levels.rbegin(), levels.rend(), 255);
    ASSERT_NE(firstFull, levels.end());
    EXPECT_LE(firstFull - levels.begin(), 2) << "partial rows above";
    EXPECT_LE(lastFull - levels.rbegin(), 2) << "partial rows below";
    EXPECT_TRUE(std::all_of(firstFull, lastFull.base(), [](int v) { return v == 255; })) << "the block's inside is sharp";
    EXPECT_GE(lastFull.base() - firstFull, 3);
}

TEST(Scaler, BarsAreBlackAndChannelsFollowTheFormat) {
    // Red at the low byte, blue at the third.
    std::vector<uint8_t> pixels(320 * 200, 2);
    Dac dac;
    dac.entries[2] = {63, 0, 0};
    Scaler s;
    dos::detail::configureScaler(s, 320, 200, 1920, 1080, PixelFormat{0, 8, 16});
    std::vector<uint32_t> out(1920 * 1080, 0xDEADBEEF);
    dos::detail::scaleFrame(s, pixels.data(), dac, out.data(), 1920);
    for (int y : {0, 539, 1079})
        for (int x : {0, 239, 240, 1000, 1679, 1680, 1919}) {
            bool picture = x >= 240 && x < 1680;
            EXPECT_EQ(out[size_t(y) * 1920 + x], picture ? 0x0000FFu : 0u) << x << "," << y;
        }
}

// Rewriting only the changed rows over an earlier output must give exactly
// the output of a whole conversion, in a sharp and a smoothed layout.
TEST(Scaler, ChangedRowsAloneGiveTheWholeFrame) {
    struct Case {
        int sw, sh, ow, oh, first, last;
    };
    const Case cases[] = {{320, 200, 1280, 960, 37, 41}, {640, 480, 1280, 960, 0, 3}, {320, 200, 1000, 700, 190, 199}};
    for (const Case& c : cases) {
        std::vector<uint8_t> before(size_t(c.sw) * c.sh), after;
        for (size_t i = 0; i < before.size(); ++i) before[i] = uint8_t(i * 7 % 5);
        after = before;
        for (int y = c.first; y <= c.last; ++y)
            for (int x = 0; x < c.sw; x += 3) after[size_t(y) * c.sw + x] = 4;
        Dac dac;
        for (int i = 0; i < 5; ++i) dac.entries[i] = {uint8_t(i * 15), uint8_t(63 - i * 10), uint8_t(i * 3)};

        Scaler partial, whole;
        dos::detail::configureScaler(partial, c.sw, c.sh, c.ow, c.oh, {});
        dos::detail::configureScaler(whole, c.sw, c.sh, c.ow, c.oh, {});
        std::vector<uint32_t> outPartial(size_t(c.ow) * c.oh), outWhole(outPartial.size());
        dos::detail::scaleFrame(partial, before.data(), dac, outPartial.data(), c.ow);
        auto rows = dos::detail::scaleRows(partial, after.data(), dac, outPartial.data(), c.ow, c.first, c.last);
        dos::detail::scaleFrame(whole, after.data(), dac, outWhole.data(), c.ow);
        EXPECT_TRUE(outPartial == outWhole) << c.sw << "x" << c.sh << " in " << c.ow << "x" << c.oh;
        EXPECT_LE(rows.first, rows.last);
        EXPECT_LT(rows.last - rows.first, c.oh / 4);
    }
}

}  // namespace
