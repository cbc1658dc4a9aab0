// The scaler: 6-bit to 8-bit colour, the 4:3 letterboxed layout, sharp
// whole-number blocks with at most one blended line at each block edge, and
// the same bytes from every way through it.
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
    // The last rows too: the ones a whole conversion ends on.
    const Case cases[] = {{320, 200, 1280, 960, 37, 41},   {640, 480, 1280, 960, 0, 3},
                          {320, 200, 1000, 700, 190, 199}, {320, 200, 1280, 960, 198, 199},
                          {640, 480, 1920, 1080, 477, 479}};
    for (const Case& c : cases) {
        std::vector<uint8_t> before(size_t(c.sw) * c.sh), after;
        for (size_t i = 0; i < before.size(); ++i) before[i] = uint8_t(i * 7 % 5);
        after = before;
        for (int y = c.first; y <= c.last; ++y)
            for (int x = 0; x < c.sw; x += 3) after[size_t(y) * c.sw + x] = 4;
        Dac dac;
        for (int i = 0; i < 5; ++i) dac.entries[i] = {uint8_t(i * 15), uint8_t(63 - i * 10), uint8_t(i * 3)};

        for (bool vectorCode : {true, false}) {
            Scaler partial, whole;
            partial.vectorCode = whole.vectorCode = vectorCode;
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
}

// FNV-1a of an output's bytes.
uint64_t digest(const std::vector<uint32_t>& pixels) {
    uint64_t h = 0xcbf29ce484222325u;
    for (uint32_t p : pixels)
        for (int k = 0; k < 4; ++k) h = (h ^ ((p >> (8 * k)) & 0xFF)) * 0x100000001b3u;
    return h;
}

// Each mode's picture in the usual window, full screens of two shapes, a
// window of no whole factor and one smaller than the picture: the same
// bytes from the vector code and the portable code, after another picture.
TEST(Scaler, EachModeInEachWindowKeepsItsBytes) {
    const int sources[][2] = {{320, 200}, {640, 480}, {720, 400}};
    const int windows[][2] = {{1280, 960}, {1920, 1080}, {2560, 1600}, {1000, 700}, {400, 300}};
    const uint64_t expected[3][5] = {
        {0xf6fd8d8304ed0ef5u, 0x5d1da6162cd0dd25u, 0x527a8d57df1ee445u, 0x93ba58f82cca7e40u, 0xdb314b823a7465b2u},
        {0x9465e8f55ededc95u, 0x9d6c3b0b9c91489eu, 0xc897138a407e2fe3u, 0xfad5369cae87a317u, 0xedcc6d4b266dc8e7u},
        {0x7b7e139a6175e8e2u, 0x98e65df32f0e5b29u, 0x1feac8b3243f070du, 0x516e91168d5d6b86u, 0xd291501837a2bbbcu},
    };
    Dac dac;
    for (int i = 0; i < 256; ++i) dac.entries[size_t(i)] = {uint8_t(i % 64), uint8_t(i / 4), uint8_t((i * 7 + i / 64) % 64)};
    for (size_t s = 0; s < 3; ++s) {
        const int sw = sources[s][0], sh = sources[s][1];
        std::vector<uint8_t> pixels(size_t(sw) * size_t(sh));
        uint32_t x = 1;
        for (uint8_t& p : pixels) {
            x = x * 1103515245u + 12345u;
            p = uint8_t(x >> 23);
        }
        for (size_t w = 0; w < 5; ++w) {
            const int ow = windows[w][0], oh = windows[w][1];
            for (bool vectorCode : {true, false}) {
                Scaler scaler;
                scaler.vectorCode = vectorCode;
                dos::detail::configureScaler(scaler, sw, sh, ow, oh, {});
                std::vector<uint32_t> out(size_t(ow) * size_t(oh), 0xDEADBEEF);
                // After another picture, as when a program draws.
                const std::vector<uint8_t> other(pixels.size(), 1);
                dos::detail::scaleFrame(scaler, other.data(), dac, out.data(), ow);
                dos::detail::scaleFrame(scaler, pixels.data(), dac, out.data(), ow);
                EXPECT_EQ(digest(out), expected[s][w]) << sw << "x" << sh << " in " << ow << "x" << oh
                                                       << (vectorCode ? "" : ", portable code");
            }
        }
    }
}

}  // namespace
