// The Wayland surface's buffers, against a compositor that holds each
// buffer it was sent until it releases it, in an order of its own: no held
// buffer is written, and every buffer sent gets every row it lacks. The
// changed spans of the picture, the damage for scattered parts, and the OS
// window's pixels that a changed part of the picture reaches through the
// scaler, at sharp and smooth scales.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "graphics/internal/picture.h"
#include "graphics/internal/scaler.h"
#include "graphics/window/wayland_buffer_pool.h"

using dos::detail::PixelRect;
using namespace dos::host::sdl;

namespace {

bool inside(const std::vector<PixelRect>& rects, int x, int y) {
    for (const PixelRect& r : rects)
        if (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1) return true;
    return false;
}

// A buffer is written as the scaler would write it: one value a row, the
// row's latest; whole also writes the bars (here one row more).
void write(std::vector<uint32_t>& into, const std::vector<uint32_t>& latest, const BufferFill& fill) {
    if (fill.whole) {
        into = latest;
        return;
    }
    for (int k = 0; k < fill.spanCount; ++k)
        for (int y = fill.spans[size_t(k)].first; y <= fill.spans[size_t(k)].last; ++y) into[size_t(y)] = latest[size_t(y)];
}

TEST(WaylandBufferPool, HeldBuffersStayUntouchedAndSentOnesGetEveryRowTheyLack) {
    constexpr int rows = 40;  // the bars' row, rows, is written only whole
    std::mt19937 random(25);
    BufferPool pool;
    std::vector<std::vector<uint32_t>> memory(pool.buffers.size());
    std::vector<uint32_t> latest(rows + 1, 7);
    bool whole = false;
    int first = rows, last = -1;  // changed since the last buffer was sent
    std::set<int> held;  // the compositor's
    int sends = 0, allHeld = 0, twoSpans = 0;
    for (int step = 0; step < 3000; ++step) {
        // Some rows change, the picture now and then wholly, or it moves.
        if (step % 97 == 0) {
            allStale(pool);
            latest[rows] = uint32_t(random());
        }
        if (step % 41 == 0) whole = true;
        for (int n = int(random() % 3); n > 0; --n) {
            const int y0 = int(random() % rows), y1 = std::min(rows - 1, y0 + int(random() % 4));
            for (int y = y0; y <= y1; ++y) latest[size_t(y)] = uint32_t(random());
            first = std::min(first, y0);
            last = std::max(last, y1);
        }
        // The compositor lets go of some buffers.
        for (auto it = held.begin(); it != held.end();)
            if (random() % 3 == 0) {
                pool.buffers[size_t(*it)].busy = false;
                it = held.erase(it);
            } else {
                ++it;
            }
        const int i = pickBuffer(pool);
        if (i < 0) {
            ++allHeld;
            EXPECT_EQ(held.size(), pool.buffers.size()) << "step " << step << ": a free buffer was not taken";
            continue;
        }
        ASSERT_FALSE(held.count(i)) << "step " << step << ": buffer " << i << " written while the compositor holds it";
        if (!pool.buffers[size_t(i)].pixels) {
            memory[size_t(i)].assign(latest.size(), 0xDEADBEEF);
            madeBuffer(pool, i, memory[size_t(i)].data());
        }
        const BufferFill fill = takeBuffer(pool, i, whole, first, last);
        if (fill.spanCount == 2) ++twoSpans;
        write(memory[size_t(i)], latest, fill);
        ++sends;
        ASSERT_EQ(memory[size_t(i)], latest) << "step " << step << ": buffer " << i << " sent with stale rows";
        held.insert(i);
        whole = false;
        first = rows;
        last = -1;
    }
    EXPECT_GT(sends, 1000);
    EXPECT_GT(allHeld, 10);  // the case of every buffer held came up
    EXPECT_GT(twoSpans, 10);  // and that of a buffer lacking rows apart from the changed ones
}

TEST(WaylandBufferPool, ChangedSpansRunFromEachRowsFirstToLastDifferenceAndGrowDown) {
    std::mt19937 random(3);
    for (int width : {1, 7, 8, 9, 16, 17, 320}) {
        constexpr int height = 30;
        std::vector<uint8_t> before(size_t(width * height)), now;
        for (uint8_t& p : before) p = uint8_t(random());
        now = before;
        for (int y = 0; y < height; ++y) {
            // Rows 10 to 13 alike; others at random: none, one or a few pixels.
            const int copies = y >= 10 && y < 14 ? std::min(width, 2) : int(random() % 4);
            for (int n = 0; n < copies; ++n) {
                const int x = y >= 10 && y < 14 ? (n == 0 ? 0 : width - 1) : int(random() % width);
                now[size_t(y * width + x)] ^= uint8_t(1 + random() % 255);
            }
        }
        std::vector<PixelRect> rects;
        dos::detail::changedSpans(before.data(), now.data(), width, 2, height - 1, rects);
        const auto differs = [&](int x, int y) { return before[size_t(y * width + x)] != now[size_t(y * width + x)]; };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (differs(x, y)) {
                    EXPECT_EQ(inside(rects, x, y), y >= 2) << width << " wide: " << x << "," << y;
                }
            }
        for (const PixelRect& r : rects) {
            for (int y = r.y0; y < r.y1; ++y)
                EXPECT_TRUE(differs(r.x0, y) && differs(r.x1 - 1, y)) << width << " wide: row " << y << " not tight";
            for (const PixelRect& o : rects)
                EXPECT_FALSE(o.y0 == r.y1 && o.x0 == r.x0 && o.x1 == r.x1) << width << " wide: row " << o.y0 << " not grown into";
        }
    }
}

TEST(WaylandBufferPool, DamageHoldsEveryPartInAFewRequests) {
    constexpr int width = 100, height = 90;
    std::mt19937 random(9);
    for (int count : {1, 32, 33, 500}) {
        std::vector<PixelRect> parts, damage;
        for (int n = 0; n < count; ++n) {
            const int x0 = int(random() % width), y0 = int(random() % height);
            parts.push_back({x0, y0, std::min(width, x0 + 1 + int(random() % 5)), std::min(height, y0 + 1 + int(random() % 7))});
        }
        damageFor(parts, height, damage);
        EXPECT_LE(damage.size(), 32u) << count << " parts";
        for (const PixelRect& r : parts)
            for (int y = r.y0; y < r.y1; ++y)
                for (int x = r.x0; x < r.x1; ++x) ASSERT_TRUE(inside(damage, x, y)) << count << " parts: " << x << "," << y;
    }
}

TEST(WaylandBufferPool, WindowPartHoldsEveryOutputPixelAChangedPartReaches) {
    struct Case {
        int sourceWidth, sourceHeight, outputWidth, outputHeight;
    };
    const Case cases[] = {{320, 200, 640, 480}, {320, 200, 1280, 960}, {320, 200, 1000, 700},
                          {640, 480, 1023, 769}, {320, 200, 330, 250}, {640, 480, 2000, 1500}};
    std::mt19937 random(16);
    dos::detail::Dac dac;
    for (int i = 0; i < 256; ++i) dac.entries[size_t(i)] = {uint8_t(i % 64), uint8_t(i / 4), uint8_t((i * 7) % 64)};
    for (const Case& c : cases) {
        dos::detail::Scaler scaler;
        dos::detail::configureScaler(scaler, c.sourceWidth, c.sourceHeight, c.outputWidth, c.outputHeight, {});
        std::vector<uint8_t> picture(size_t(c.sourceWidth * c.sourceHeight));
        for (uint8_t& p : picture) p = uint8_t(random());
        std::vector<uint32_t> before(size_t(c.outputWidth * c.outputHeight)), after;
        dos::detail::scaleFrame(scaler, picture.data(), dac, before.data(), c.outputWidth);
        for (int n = 0; n < 20; ++n) {
            const int x0 = int(random() % c.sourceWidth), y0 = int(random() % c.sourceHeight);
            const PixelRect part{x0, y0, std::min(c.sourceWidth, x0 + 1 + int(random() % 4)),
                                 std::min(c.sourceHeight, y0 + 1 + int(random() % 2))};
            std::vector<uint8_t> changed = picture;
            for (int y = part.y0; y < part.y1; ++y)
                for (int x = part.x0; x < part.x1; ++x) changed[size_t(y * c.sourceWidth + x)] ^= 0x5A;
            after.assign(before.size(), 0);
            dos::detail::scaleFrame(scaler, changed.data(), dac, after.data(), c.outputWidth);
            const PixelRect shown = windowPart(scaler.layout, part, 0, c.outputHeight);
            for (int y = 0; y < c.outputHeight; ++y)
                for (int x = 0; x < c.outputWidth; ++x) {
                    if (before[size_t(y * c.outputWidth + x)] == after[size_t(y * c.outputWidth + x)]) continue;
                    ASSERT_TRUE(x >= shown.x0 && x < shown.x1 && y >= shown.y0 && y < shown.y1)
                            << c.outputWidth << "x" << c.outputHeight << ": part " << part.x0 << "," << part.y0
                            << " changes output pixel " << x << "," << y << " outside " << shown.x0 << ","
                            << shown.y0 << "-" << shown.x1 << "," << shown.y1;
                }
        }
    }
}

}  // namespace
