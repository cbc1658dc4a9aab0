// The fill mask, masked spans, polygons and the flood fill.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/internal/adapter.h"
#include "graphics/internal/drawing.h"
#include <orvex/library.h>

namespace dos::detail {

bool solidFill() {
    const DrawingState& d = adapter().drawing;
    if (!d.fillMaskSet) return true;
    for (uint8_t row : d.fillMask)
        if (row != 0xFF) return false;
    return true;
}

// The mask is anchored to the screen, so neighbouring shapes' patterns meet
// without a seam.
void fillSpan(int x1, int x2, int y) {
    if (x1 > x2) std::swap(x1, x2);
    Adapter& a = adapter();
    if (solidFill()) {
        fillScreenRect(x1, y, x2, y, a.colour);
        return;
    }
    const Rect c = clipBox();
    if (y < c.y1 || y > c.y2) return;
    x1 = std::max(x1, c.x1);
    x2 = std::min(x2, c.x2);
    const uint8_t bits = a.drawing.fillMask[static_cast<size_t>(y & 7)];
    const uint8_t v = maskColour(a.colour);
    uint8_t* row = &a.pixels[static_cast<size_t>(y) * a.width];
    for (int x = x1; x <= x2; ++x)
        if (bits & (0x80 >> (x & 7))) row[x] = v;
}

void fillPixel(int x, int y) { fillSpan(x, x, y); }

void drawOutline(const int* xs, const int* ys, int count) {
    if (count == 2) {
        drawStyledLine(xs[0], ys[0], xs[1], ys[1]);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        drawStyledLine(xs[i], ys[i], xs[j], ys[j], false);
    }
}

}  // namespace dos::detail

namespace dos {
namespace {

int64_t floorDiv(int64_t n, int64_t d) { return n / d - ((n % d != 0) && ((n < 0) != (d < 0))); }
int64_t ceilDiv(int64_t n, int64_t d) { return -floorDiv(-n, d); }

// The inside of the polygon through screen points: on each row, the pixels
// whose centres lie between a pair of edge crossings (even-odd), an edge
// covering the rows from its upper end to just above its lower one.
void fillPolygonInside(const std::vector<int64_t>& xs, const std::vector<int64_t>& ys) {
    const detail::Rect c = detail::clipBox();
    const size_t n = xs.size();
    const int64_t top = std::max<int64_t>(*std::min_element(ys.begin(), ys.end()), c.y1);
    const int64_t bottom = std::min<int64_t>(*std::max_element(ys.begin(), ys.end()), c.y2);
    struct Crossing {
        int64_t num, den;  // x = num / den, den > 0
        double x;
    };
    std::vector<Crossing> crossings;
    for (int64_t y = top; y <= bottom; ++y) {
        crossings.clear();
        for (size_t i = 0; i < n; ++i) {
            int64_t x0 = xs[i], y0 = ys[i], x1 = xs[(i + 1) % n], y1 = ys[(i + 1) % n];
            if (y0 == y1) continue;
            if (y0 > y1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
            }
            if (y < y0 || y >= y1) continue;
            const int64_t den = y1 - y0, num = x0 * den + (y - y0) * (x1 - x0);
            crossings.push_back({num, den, static_cast<double>(num) / static_cast<double>(den)});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const int64_t l = std::max<int64_t>(ceilDiv(crossings[k].num, crossings[k].den), c.x1 - 1);
            const int64_t r = std::min<int64_t>(floorDiv(crossings[k + 1].num, crossings[k + 1].den), c.x2 + 1);
            if (l <= r) detail::fillSpan(static_cast<int>(l), static_cast<int>(r), static_cast<int>(y));
        }
    }
}

}  // namespace

void _setfillmask(const uint8_t* mask) {
    detail::DrawingState& d = detail::adapter().drawing;
    d.fillMaskSet = mask != nullptr;
    if (mask) std::memcpy(d.fillMask.data(), mask, d.fillMask.size());
}

uint8_t* _getfillmask(uint8_t* mask) {
    const detail::DrawingState& d = detail::adapter().drawing;
    if (!d.fillMaskSet || !mask) return nullptr;
    std::memcpy(mask, d.fillMask.data(), d.fillMask.size());
    return mask;
}

// A filled polygon is its inside and its edges, all through the fill mask;
// an outline is its edges in the line style and the write mode.
int16_t _polygon(int16_t control, const PenPosition* points, int16_t count) {
    const detail::Adapter& a = detail::adapter();
    if ((control != shapeOutline && control != shapeFilled) || !points || count < 2 || a.width == 0) return 0;
    std::vector<int> vx(static_cast<size_t>(count)), vy(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        vx[static_cast<size_t>(i)] = points[i].x;
        vy[static_cast<size_t>(i)] = points[i].y;
    }
    if (control == shapeOutline) {
        detail::drawOutline(vx.data(), vy.data(), count);
        return 1;
    }
    std::vector<int64_t> sx(vx.begin(), vx.end()), sy(vy.begin(), vy.end());
    for (size_t i = 0; i < sx.size(); ++i) {
        sx[i] += a.viewport.x1;
        sy[i] += a.viewport.y1;
    }
    fillPolygonInside(sx, sy);
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        detail::fillLine(vx[static_cast<size_t>(i)], vy[static_cast<size_t>(i)], vx[static_cast<size_t>(j)],
                         vy[static_cast<size_t>(j)]);
    }
    return 1;
}

// Fills the pixels 4-connected to the start that are not in the boundary
// colour, within the clip region, through the fill mask. Each pixel is
// taken once, so the fill colour may equal the boundary's or what lies
// inside, and a mask's gaps are no way out.
int16_t _floodfill(int16_t x, int16_t y, int16_t boundary) {
    detail::Adapter& a = detail::adapter();
    const detail::Rect c = detail::clipBox();
    const int sx = x + a.viewport.x1, sy = y + a.viewport.y1;
    if (c.x1 > c.x2 || sx < c.x1 || sx > c.x2 || sy < c.y1 || sy > c.y2) return 0;
    const uint8_t wall = detail::maskColour(boundary);
    const int w = a.width;
    // Local pointers: the flags' byte writes could otherwise alias the
    // adapter and force it to be read again at every pixel.
    const uint8_t* const screen = a.pixels.data();
    auto at = [screen, w](int px, int py) { return screen[static_cast<size_t>(py) * w + px]; };
    if (at(sx, sy) == wall) return 0;

    // Rows' runs already taken, one flag a pixel.
    static std::vector<uint8_t> seen;
    seen.assign(static_cast<size_t>(w) * a.height, 0);
    uint8_t* const taken = seen.data();
    struct Seed {
        int x, y;
    };
    std::vector<Seed> seeds{{sx, sy}};
    struct Run {
        int l, r, y;
    };
    std::vector<Run> runs;
    while (!seeds.empty()) {
        const Seed s = seeds.back();
        seeds.pop_back();
        const size_t base = static_cast<size_t>(s.y) * w;
        if (taken[base + s.x]) continue;
        int l = s.x, r = s.x;
        while (l > c.x1 && at(l - 1, s.y) != wall && !taken[base + l - 1]) --l;
        while (r < c.x2 && at(r + 1, s.y) != wall && !taken[base + r + 1]) ++r;
        std::memset(&taken[base + l], 1, static_cast<size_t>(r - l + 1));
        runs.push_back({l, r, s.y});
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < c.y1 || ny > c.y2) continue;
            const size_t nb = static_cast<size_t>(ny) * w;
            for (int px = l; px <= r; ++px) {
                if (at(px, ny) == wall || taken[nb + px]) continue;
                seeds.push_back({px, ny});
                while (px < r && at(px + 1, ny) != wall && !taken[nb + px + 1]) ++px;
            }
        }
    }
    // The region is found first, then painted run by run.
    for (const Run& run : runs) detail::fillSpan(run.l, run.r, run.y);
    return 1;
}

}  // namespace dos
