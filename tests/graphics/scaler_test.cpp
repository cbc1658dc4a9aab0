// The scaler: 6-bit to 8-bit colour, the 4:3 letterboxed layout, area
// sampling (sharp whole-number blocks, at most one blended line at each
// block edge, true averages below the source's size), and the same bytes
// from every way through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
    // 320x200 into 1280x960: columns are whole (x4); rows are x4.8, so a
    // block edge falls inside one output row at most.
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
    EXPECT_LE(firstFull - levels.begin(), 1) << "partial rows above";
    EXPECT_LE(lastFull - levels.rbegin(), 1) << "partial rows below";
    EXPECT_TRUE(std::all_of(firstFull, lastFull.base(), [](int v) { return v == 255; })) << "the block's inside is sharp";
    EXPECT_GE(lastFull.base() - firstFull, 3);
}

// Each output pixel takes each source pixel by the share of it that it
// covers: a white source column (or row) k shows in output pixel o, of the
// picture's length l, by the overlap of [o, o + 1) * n / l with [k, k + 1),
// over n / l. Where the picture is at least the source's size, no more than
// one pixel across each edge is a blend; below it, every source pixel keeps
// its share of the light (none is skipped).
TEST(Scaler, EachPixelTakesTheShareOfEachSourcePixelItCovers) {
    struct Case {
        int sw, sh, ow, oh;
    };
    // 1.6x, 1.95x, 2.25x, 4.8x rows with whole columns, 2x, and below 1x.
    const Case cases[] = {{640, 480, 1024, 768},  {640, 480, 1248, 936}, {640, 480, 1440, 1080},
                          {320, 200, 1280, 960},  {320, 200, 640, 480},  {640, 480, 400, 300},
                          {720, 400, 400, 300}, {320, 200, 300, 225}};
    Dac dac;
    dac.entries[1] = {63, 63, 63};
    for (const Case& c : cases)
        for (bool columns : {true, false}) {
            const int n = columns ? c.sw : c.sh;
            for (int k : {0, 1, n / 2 + 1, n - 1}) {
                std::vector<uint8_t> pixels(size_t(c.sw) * c.sh, 0);
                for (int i = 0; i < (columns ? c.sh : c.sw); ++i)
                    pixels[columns ? size_t(i) * c.sw + k : size_t(k) * c.sw + i] = 1;
                Scaler s;
                dos::detail::configureScaler(s, c.sw, c.sh, c.ow, c.oh, {});
                std::vector<uint32_t> out(size_t(c.ow) * c.oh);
                dos::detail::scaleFrame(s, pixels.data(), dac, out.data(), c.ow);
                const auto& l = s.layout;
                const int length = columns ? l.width : l.height;
                int blended = 0;
                for (int o = 0; o < length; ++o) {
                    const int x = columns ? l.x + o : l.x + l.width / 2, y = columns ? l.y + l.height / 2 : l.y + o;
                    const int level = int(out[size_t(y) * c.ow + x] & 0xFF);
                    const double from = double(o) * n / length, to = double(o + 1) * n / length;
                    const double share = std::max(0.0, std::min(to, k + 1.0) - std::max(from, double(k))) / (to - from);
                    EXPECT_NEAR(level, 255 * share, 1.5) << c.sw << "x" << c.sh << " in " << c.ow << "x" << c.oh
                                                         << (columns ? " column " : " row ") << k << ", pixel " << o;
                    blended += level > 0 && level < 255;
                }
                if (length >= n) {
                    EXPECT_LE(blended, 2) << c.sw << "x" << c.sh << " in " << c.ow << "x" << c.oh;
                }
            }
        }
}

// At whole multiples the picture is nearest neighbour alone, as it was
// under the earlier rule.
TEST(Scaler, WholeMultiplesKeepTheEarlierRulesBytes) {
    const int cases[][4] = {{640, 480, 1280, 960}, {640, 480, 1920, 1440}, {320, 200, 1600, 1200}, {640, 480, 640, 480}};
    Dac dac;
    for (int i = 0; i < 256; ++i) dac.entries[size_t(i)] = {uint8_t(i % 64), uint8_t(i / 4), uint8_t(63 - i % 64)};
    for (const auto& c : cases) {
        std::vector<uint8_t> pixels(size_t(c[0]) * c[1]);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 37 + i / 7);
        std::vector<uint32_t> outputs[2];
        for (bool area : {true, false}) {
            Scaler s;
            s.areaSampling = area;
            dos::detail::configureScaler(s, c[0], c[1], c[2], c[3], {});
            outputs[area].assign(size_t(c[2]) * c[3], 0xDEADBEEF);
            dos::detail::scaleFrame(s, pixels.data(), dac, outputs[area].data(), c[2]);
        }
        EXPECT_TRUE(outputs[0] == outputs[1]) << c[0] << "x" << c[1] << " in " << c[2] << "x" << c[3];
    }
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
                          {640, 480, 1920, 1080, 477, 479}, {640, 480, 400, 300, 100, 103},
                          {720, 400, 400, 300, 398, 399}};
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

// Every picture width from the source's to five times it, under both rules
// and through both codes: each pixel is its row's two lines blended, each
// line its columns' two source pixels blended, by the scaler's own taps.
TEST(Scaler, EveryWidthBlendsByItsTaps) {
    const int sw = 37, sh = 23;  // no multiple of four or eight
    std::vector<uint8_t> pixels(size_t(sw) * sh);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 97 + i / 5);
    Dac dac;
    for (int i = 0; i < 256; ++i) dac.entries[size_t(i)] = {uint8_t(i % 64), uint8_t((i * 5) % 64), uint8_t(63 - i / 4)};
    std::array<uint32_t, 256> colours;
    dos::detail::dacColours(dac, {}, colours);
    const auto mix = [](uint32_t a, uint32_t b, uint32_t w) {
        uint32_t out = 0;
        for (int c = 0; c < 32; c += 8)
            out |= (((a >> c & 0xFF) * (256 - w) + (b >> c & 0xFF) * w) >> 8) << c;
        return out;
    };
    for (int ow = sw; ow <= 5 * sw; ++ow) {
        const int oh = ow * 3 / 4 + 1;  // 4:3 at ow wide, the rows a little taller than the source
        for (bool area : {true, false})
            for (bool vectorCode : {true, false}) {
                Scaler s;
                s.areaSampling = area;
                s.vectorCode = vectorCode;
                dos::detail::configureScaler(s, sw, sh, ow, oh, {});
                const auto& l = s.layout;
                ASSERT_EQ(l.width, ow);
                std::vector<uint32_t> out(size_t(ow) * oh);
                dos::detail::scaleFrame(s, pixels.data(), dac, out.data(), ow);
                int wrong = 0;
                for (int y = 0; y < l.height; ++y)
                    for (int x = 0; x < l.width; ++x) {
                        const auto line = [&](int row) {
                            const auto& t = s.columns[size_t(x)];
                            const uint8_t* p = pixels.data() + size_t(row) * sw;
                            return mix(colours[p[t.first]], colours[p[t.second]], t.weight);
                        };
                        const auto& t = s.rows[size_t(y)];
                        wrong += out[size_t(y + l.y) * ow + x + l.x] != mix(line(t.first), line(t.second), t.weight);
                    }
                EXPECT_EQ(wrong, 0) << sw << "x" << sh << " in " << ow << "x" << oh << (area ? "" : ", earlier rule")
                                    << (vectorCode ? "" : ", portable code");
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
        {0xe66349296edf5a5du, 0x449f780b213a20e8u, 0xd4746ec2333feab5u, 0x8babd9c0a555a5feu, 0xb0160ee3b2991587u},
        {0x9465e8f55ededc95u, 0x50579f9829af368eu, 0x9bb065977a87c4ccu, 0xc0dce0f9d753bae7u, 0xdce14792c7aa372eu},
        {0x22ca5a9c8006e830u, 0x5e7d2de8422668c1u, 0x7a9ec20375556305u, 0xf751af3c6c56f632u, 0x89cdb2c7cd2a4aecu},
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
