// Elliptical arcs and pie wedges: the pixels of _ellipse's outline (or of
// its inside) whose direction from the centre lies between two rays, going
// counterclockwise from the first ray to the second.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/internal/adapter.h"
#include "graphics/internal/drawing.h"
#include "graphics/internal/ellipse.h"
#include <orvex/library.h>

namespace dos {
namespace {

constexpr double turn = 6.283185307179586;

// A direction in doubled coordinates about the box centre, y upwards, as an
// angle in [0, 2 pi); the centre itself counts as 0.
double angleOf(int64_t X, int64_t Y) {
    if (X == 0 && Y == 0) return 0;
    const double t = std::atan2(static_cast<double>(Y), static_cast<double>(X));
    return t < 0 ? t + turn : t;
}

struct Wedge {
    detail::EllipseBox box{};
    int64_t sumX = 0, sumY = 0;  // left + right, top + bottom
    double start = 0, span = turn;
    int64_t startX = 0, startY = 0, endX = 0, endY = 0;  // the rays, doubled

    // Doubled coordinates of a screen pixel.
    int64_t X(int64_t x) const { return 2 * x - sumX; }
    int64_t Y(int64_t y) const { return sumY - 2 * y; }
    bool contains(int64_t x, int64_t y) const {
        const int64_t dx = X(x), dy = Y(y);
        if (dx == 0 && dy == 0) return true;
        double d = angleOf(dx, dy) - start;
        if (d < 0) d += turn;
        return d <= span;
    }
    // Where a ray leaves the ellipse, in screen pixels.
    void edgePoint(int64_t rx, int64_t ry, int& x, int& y) const {
        const double a = static_cast<double>(box.w) - 0.5, b = static_cast<double>(box.h) - 0.5;
        double px = 0, py = 0;
        if (rx != 0 || ry != 0) {
            const double t = 1 / std::sqrt((rx * rx) / (a * a) + (ry * ry) / (b * b));
            px = t * static_cast<double>(rx);
            py = t * static_cast<double>(ry);
        } else {
            px = a;
        }
        x = static_cast<int>(std::floor((px + static_cast<double>(sumX)) / 2 + 0.5));
        y = static_cast<int>(std::floor((static_cast<double>(sumY) - py) / 2 + 0.5));
    }
};

// The wedge of the box (x1, y1)-(x2, y2) from the ray through (x3, y3) to
// the ray through (x4, y4), all in view coordinates. Rays in the same
// direction give the whole ellipse.
Wedge wedgeFor(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    const detail::Adapter& a = detail::adapter();
    const int64_t ox = a.viewport.x1, oy = a.viewport.y1;
    Wedge w;
    w.box.left = std::min(x1, x2) + ox;
    w.box.right = std::max(x1, x2) + ox;
    w.box.top = std::min(y1, y2) + oy;
    w.box.bottom = std::max(y1, y2) + oy;
    w.box.w = w.box.right - w.box.left + 1;
    w.box.h = w.box.bottom - w.box.top + 1;
    w.sumX = w.box.left + w.box.right;
    w.sumY = w.box.top + w.box.bottom;
    w.startX = w.X(x3 + ox);
    w.startY = w.Y(y3 + oy);
    w.endX = w.X(x4 + ox);
    w.endY = w.Y(y4 + oy);
    w.start = angleOf(w.startX, w.startY);
    double span = angleOf(w.endX, w.endY) - w.start;
    if (span < 0) span += turn;
    w.span = span == 0 ? turn : span;
    return w;
}

// Calls put(x, y) for each outline pixel of the ellipse on screen rows.
template <class Put>
void forEachOutlinePixel(const Wedge& w, Put&& put) {
    const detail::Adapter& a = detail::adapter();
    const detail::EllipseBox& e = w.box;
    const int64_t yFirst = std::max<int64_t>(e.top, 0), yLast = std::min<int64_t>(e.bottom, a.height - 1);
    for (int64_t y = yFirst; y <= yLast; ++y) {
        const int64_t s = e.halfSpan(y), inner = std::min(e.halfSpan(y - 1), e.halfSpan(y + 1));
        const int64_t l = (w.sumX - s) / 2, r = (w.sumX + s) / 2;
        const int64_t lo = std::max<int64_t>(l, 0), hi = std::min<int64_t>(r, a.width - 1);
        if (inner < 0) {
            for (int64_t x = lo; x <= hi; ++x) put(x, y);
            continue;
        }
        const int64_t il = (w.sumX - inner) / 2, ir = (w.sumX + inner) / 2;
        for (int64_t x = lo; x <= std::min(hi, std::max(l, il - 1)); ++x) put(x, y);
        for (int64_t x = std::max(lo, std::min(r, ir + 1)); x <= hi; ++x) put(x, y);
    }
}

bool drawable() { return detail::adapter().width > 0; }

}  // namespace

// The pen does not move.
int16_t _arc(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t x4, int16_t y4) {
    if (!drawable()) return 0;
    const Wedge w = wedgeFor(x1, y1, x2, y2, x3, y3, x4, y4);
    const int colour = detail::adapter().colour;
    forEachOutlinePixel(w, [&](int64_t x, int64_t y) {
        if (w.contains(x, y)) detail::plotScreen(static_cast<int>(x), static_cast<int>(y), colour);
    });
    return 1;
}

// The arc and the two radii from the centre pixel to the arc's ends; filled,
// the wedge's inside too, through the fill mask.
int16_t _pie(int16_t control, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t x4,
             int16_t y4) {
    if (!drawable() || (control != shapeOutline && control != shapeFilled)) return 0;
    const detail::Adapter& a = detail::adapter();
    const Wedge w = wedgeFor(x1, y1, x2, y2, x3, y3, x4, y4);
    const int ox = a.viewport.x1, oy = a.viewport.y1;
    const int cx = static_cast<int>(std::floor(static_cast<double>(w.sumX) / 2)) - ox;
    const int cy = static_cast<int>(std::floor(static_cast<double>(w.sumY) / 2)) - oy;
    int sx = 0, sy = 0, ex = 0, ey = 0;
    w.edgePoint(w.startX, w.startY, sx, sy);
    w.edgePoint(w.endX, w.endY, ex, ey);
    const bool filled = control == shapeFilled;
    if (filled) {
        const detail::EllipseBox& e = w.box;
        const int64_t yFirst = std::max<int64_t>(e.top, 0), yLast = std::min<int64_t>(e.bottom, a.height - 1);
        for (int64_t y = yFirst; y <= yLast; ++y) {
            const int64_t s = e.halfSpan(y);
            const int64_t l = std::max<int64_t>((w.sumX - s) / 2, 0), r = std::min<int64_t>((w.sumX + s) / 2, a.width - 1);
            for (int64_t x = l; x <= r; ++x)
                if (w.contains(x, y)) detail::fillPixel(static_cast<int>(x), static_cast<int>(y));
        }
    } else {
        forEachOutlinePixel(w, [&](int64_t x, int64_t y) {
            if (w.contains(x, y)) detail::plotScreen(static_cast<int>(x), static_cast<int>(y), a.colour);
        });
    }
    if (w.span < turn) {
        auto radius = filled ? detail::fillLine : detail::drawLine;
        radius(cx, cy, sx - ox, sy - oy);
        radius(cx, cy, ex - ox, ey - oy);
    }
    return 1;
}

}  // namespace dos
