// The buffers' bookkeeping (wayland_buffer_pool.h).
#include "graphics/window/wayland_buffer_pool.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace dos::host::sdl {

namespace {

// Past this many parts a buffer lacks the box around them instead.
constexpr size_t mostStaleParts = 64;

void addStale(PoolBuffer& b, const std::vector<detail::PixelRect>& parts) {
    if (b.wholeStale) return;
    b.stale.insert(b.stale.end(), parts.begin(), parts.end());
    if (b.stale.size() <= mostStaleParts) return;
    detail::PixelRect box = b.stale.front();
    for (const detail::PixelRect& r : b.stale)
        box = {std::min(box.x0, r.x0), std::min(box.y0, r.y0), std::max(box.x1, r.x1), std::max(box.y1, r.y1)};
    b.stale.assign(1, box);
}

// Past this many parts the damage is told in as many bands of rows, each
// the box of the parts within it: the compositor is sent a few requests a
// picture however scattered its changes.
constexpr int mostDamageParts = 32;

void coarseDamage(const std::vector<detail::PixelRect>& parts, int height, std::vector<detail::PixelRect>& damage) {
    if (parts.size() <= size_t(mostDamageParts)) {
        damage = parts;
        return;
    }
    const int bandHeight = (height + mostDamageParts - 1) / mostDamageParts;
    std::array<detail::PixelRect, mostDamageParts> bands;
    bands.fill({INT32_MAX, INT32_MAX, -1, -1});
    for (const detail::PixelRect& r : parts) {
        for (int band = r.y0 / bandHeight; band * bandHeight < r.y1; ++band) {
            detail::PixelRect& b = bands[size_t(band)];
            b = {std::min(b.x0, r.x0), std::min(b.y0, std::max(r.y0, band * bandHeight)), std::max(b.x1, r.x1),
                 std::max(b.y1, std::min(r.y1, (band + 1) * bandHeight))};
        }
    }
    damage.clear();
    for (const detail::PixelRect& b : bands)
        if (b.x1 > b.x0) damage.push_back(b);
}

void copyPart(uint32_t* into, const uint32_t* from, int width, const detail::PixelRect& r) {
    const size_t span = size_t(r.x1 - r.x0) * sizeof(uint32_t);
    for (int y = r.y0; y < r.y1; ++y) {
        const size_t at = size_t(y) * size_t(width) + size_t(r.x0);
        std::memcpy(into + at, from + at, span);
    }
}

}  // namespace

int pickBuffer(const BufferPool& pool) {
    for (size_t i = 0; i < pool.buffers.size(); ++i)
        if (pool.buffers[i].pixels && !pool.buffers[i].busy) return int(i);
    for (size_t i = 0; i < pool.buffers.size(); ++i)
        if (!pool.buffers[i].pixels) return int(i);
    return -1;
}

void madeBuffer(BufferPool& pool, int index, uint32_t* pixels) {
    pool.buffers[size_t(index)] = PoolBuffer{};
    pool.buffers[size_t(index)].pixels = pixels;
}

bool fillBuffer(BufferPool& pool, int index, const uint32_t* pixels, const std::vector<detail::PixelRect>& changed,
                std::vector<detail::PixelRect>& damage) {
    PoolBuffer& b = pool.buffers[size_t(index)];
    for (PoolBuffer& other : pool.buffers)
        if (&other != &b && other.pixels) addStale(other, changed);
    const bool whole = b.wholeStale;
    if (whole) {
        std::memcpy(b.pixels, pixels, size_t(pool.width) * size_t(pool.height) * sizeof(uint32_t));
    } else {
        for (const detail::PixelRect& r : b.stale) copyPart(b.pixels, pixels, pool.width, r);
        for (const detail::PixelRect& r : changed) copyPart(b.pixels, pixels, pool.width, r);
    }
    b.wholeStale = false;
    b.stale.clear();
    b.busy = true;
    if (whole) damage.assign(1, detail::PixelRect{0, 0, pool.width, pool.height});
    else coarseDamage(changed, pool.height, damage);
    return whole;
}

detail::PixelRect windowPart(const detail::ScaleLayout& l, const detail::PixelRect& r, int firstRow, int endRow) {
    // Less than two output pixels: the sharp step leaves the smooth one
    // less than half of the scaling.
    constexpr int blendReach = 2;
    const auto place = [](int at, int from, int size, int source, bool end) {
        const int64_t scaled = int64_t(at) * size;
        const int64_t o = end ? (scaled + source - 1) / source + blendReach : scaled / source - blendReach;
        return from + int(std::clamp<int64_t>(o, 0, size));
    };
    return {place(r.x0, l.x, l.width, l.sourceWidth, false),
            std::max(place(r.y0, l.y, l.height, l.sourceHeight, false), firstRow),
            place(r.x1, l.x, l.width, l.sourceWidth, true),
            std::min(place(r.y1, l.y, l.height, l.sourceHeight, true), endRow)};
}

}  // namespace dos::host::sdl
