// The buffers' bookkeeping (wayland_buffer_pool.h).
#include "graphics/window/wayland_buffer_pool.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace dos::host::sdl {

namespace {

// Past this many parts the damage is told in as many bands of rows.
constexpr int mostDamageParts = 32;

}  // namespace

// Made buffers are searched first, so a second or third is made only while every made one is held.
int pickBuffer(const BufferPool& pool) {
    for (size_t i = 0; i < pool.buffers.size(); ++i)
        if (pool.buffers[i].pixels && !pool.buffers[i].busy) return int(i);
    for (size_t i = 0; i < pool.buffers.size(); ++i)
        if (!pool.buffers[i].pixels) return int(i);
    return -1;
}

// The reset leaves wholeStale true, so the first fill of a new buffer covers everything and no row
// of it is sent unwritten.
void madeBuffer(BufferPool& pool, int index, uint32_t* pixels) {
    pool.buffers[size_t(index)] = PoolBuffer{};
    pool.buffers[size_t(index)].pixels = pixels;
}

void allStale(BufferPool& pool) {
    for (PoolBuffer& b : pool.buffers) b.wholeStale = true;
}

BufferFill takeBuffer(BufferPool& pool, int index, bool whole, int first, int last) {
    PoolBuffer& b = pool.buffers[size_t(index)];
    for (PoolBuffer& other : pool.buffers) {
        if (&other == &b || !other.pixels || other.wholeStale) continue;
        if (whole) {
            other.wholeStale = true;
        } else if (first <= last) {
            // A buffer keeps one span, so changes merge: lacking rows 10 to 20, a change of 50 to
            // 60 makes it 10 to 60. The empty span 0 to -1 is tested for, or its 0 would pull the
            // start to the top row.
            other.staleFirst = other.staleFirst <= other.staleLast ? std::min(other.staleFirst, first) : first;
            other.staleLast = std::max(other.staleLast, last);
        }
    }
    BufferFill fill;
    fill.whole = whole || b.wholeStale;
    if (!fill.whole) {
        const RowSpan changed{first, last}, stale{b.staleFirst, b.staleLast};
        for (const RowSpan& s : {changed, stale})
            if (s.first <= s.last) fill.spans[size_t(fill.spanCount++)] = s;
        // Spans that overlap or touch are written as one.
        if (fill.spanCount == 2 && fill.spans[0].first <= fill.spans[1].last + 1 &&
            fill.spans[1].first <= fill.spans[0].last + 1) {
            // Rows are inclusive, so 10 to 19 and 20 to 30 join as 10 to 30, and no shared row is
            // scaled twice.
            fill.spans[0] = {std::min(fill.spans[0].first, fill.spans[1].first),
                             std::max(fill.spans[0].last, fill.spans[1].last)};
            fill.spanCount = 1;
        }
    }
    // What the buffer lacked is forgotten before its pixels are written, so the caller must write
    // the whole fill and then send it.
    b.wholeStale = false;
    b.staleFirst = 0;
    b.staleLast = -1;
    b.busy = true;
    return fill;
}

void damageFor(const std::vector<detail::PixelRect>& parts, int height, std::vector<detail::PixelRect>& damage) {
    if (parts.size() <= size_t(mostDamageParts)) {
        damage = parts;
        return;
    }
    // Rounded up so that the bands reach the last row: 1000 rows give bands of 32, while bands of
    // 31 would end at 992 and put row 995 past the array.
    const int bandHeight = (height + mostDamageParts - 1) / mostDamageParts;
    std::array<detail::PixelRect, mostDamageParts> bands;
    // These inside-out boxes take the first part's edges through min and max; a band that no part
    // touches keeps x1 below x0 and is left out at the end.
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

detail::PixelRect windowPart(const detail::ScaleLayout& l, const detail::PixelRect& r, int firstRow, int endRow) {
    // Less than two output pixels: the sharp step leaves the smooth one
    // less than half of the scaling.
    constexpr int blendReach = 2;
    // A start rounds down and an end rounds up, each widened by the reach: source columns 10 to 11
    // of 320, scaled to 800, give 23 to 30 before the offset. The clamp keeps the part out of the
    // bars.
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
