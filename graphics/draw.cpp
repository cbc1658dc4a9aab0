// Pixels, lines, the pen and the drawing colour. Everything is clipped to
// the intersection of the clip region and the screen.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "graphics/internal/adapter.h"
#include "graphics/internal/drawing.h"
#include <orvex/library.h>

namespace dos::detail {
namespace {

uint8_t pixelValue(int colour) {
    return maskColour(colour);
}

// Wide enough for 2 * t * dMinor with 32-bit endpoints.
__extension__ typedef __int128 Wide;

// Floor division for a positive divisor.
int64_t floorDiv(Wide n, int64_t d) {
    Wide q = n / d;
    if (n % d != 0 && n < 0) --q;
    return static_cast<int64_t>(q);
}

}  // namespace

Rect clipBox() {
    const Adapter& a = adapter();
    const DrawingState& d = a.drawing;
    return Rect{std::max(d.clipX1, 0), std::max(d.clipY1, 0), std::min(d.clipX2, a.width - 1),
                std::min(d.clipY2, a.height - 1)};
}

void plotScreen(int x, int y, int colour) {
    const Rect c = clipBox();
    if (x < c.x1 || x > c.x2 || y < c.y1 || y > c.y2) return;
    Adapter& a = adapter();
    a.pixels[static_cast<size_t>(y) * a.width + x] = pixelValue(colour);
}

void fillScreenRect(int x1, int y1, int x2, int y2, int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const Rect c = clipBox();
    x1 = std::max(x1, c.x1);
    y1 = std::max(y1, c.y1);
    x2 = std::min(x2, c.x2);
    y2 = std::min(y2, c.y2);
    if (x1 > x2 || y1 > y2) return;
    Adapter& a = adapter();
    const uint8_t v = pixelValue(colour);
    for (int y = y1; y <= y2; ++y)
        std::memset(&a.pixels[static_cast<size_t>(y) * a.width + x1], v, static_cast<size_t>(x2 - x1 + 1));
}

// The line's pixels are defined along its major axis from a canonical start
// (the end with the smaller major coordinate), so both endpoint orders give
// the same pixels: at step t the minor coordinate is
//   start + floor((2 * t * dMinor + dMajor) / (2 * dMajor)),
// the exact line rounded to nearest with halves going up. Clipping finds the
// range of t that lies inside the box (the minor coordinate is monotonic in
// t) and walks only that range, so far-off endpoints cost nothing.
// putScreen(index, t) gets each pixel's frame-buffer index and its step t
// from the start as given.
template <bool includeEnd, class Put>
static void walkLine(int x1, int y1, int x2, int y2, Put&& putScreen) {
    Adapter& a = adapter();
    const Rect c = clipBox();
    if (c.x1 > c.x2 || c.y1 > c.y2) return;
    const int64_t ox = a.viewport.x1, oy = a.viewport.y1;
    int64_t sx1 = x1 + ox, sy1 = y1 + oy, sx2 = x2 + ox, sy2 = y2 + oy;

    const bool xMajor = (sx2 > sx1 ? sx2 - sx1 : sx1 - sx2) >= (sy2 > sy1 ? sy2 - sy1 : sy1 - sy2);
    // Work in (major, minor) coordinates.
    int64_t m1 = xMajor ? sx1 : sy1, n1 = xMajor ? sy1 : sx1;
    int64_t m2 = xMajor ? sx2 : sy2, n2 = xMajor ? sy2 : sx2;
    const bool swapped = m2 < m1 || (m2 == m1 && n2 < n1);
    if (swapped) {
        std::swap(m1, m2);
        std::swap(n1, n2);
    }
    const int64_t mLo = xMajor ? c.x1 : c.y1, mHi = xMajor ? c.x2 : c.y2;
    const int64_t nLo = xMajor ? c.y1 : c.x1, nHi = xMajor ? c.y2 : c.x2;
    const int64_t dm = m2 - m1, dn = n2 - n1;
    auto put = [&](int64_t m, int64_t n) {
        const int64_t x = xMajor ? m : n, y = xMajor ? n : m;
        const int64_t t = swapped ? dm - (m - m1) : m - m1;
        if constexpr (!includeEnd) {
            if (t == dm && dm > 0) return;
        }
        putScreen(static_cast<size_t>(y * a.width + x), t);
    };

    if (dm == 0) {  // a single point
        if (m1 >= mLo && m1 <= mHi && n1 >= nLo && n1 <= nHi) put(m1, n1);
        return;
    }
    const int64_t den = 2 * dm;
    auto minorAt = [&](int64_t t) { return n1 + floorDiv(Wide{2} * t * dn + dm, den); };

    // Steps whose major coordinate is inside the box.
    int64_t tLo = std::max<int64_t>(0, mLo - m1), tHi = std::min<int64_t>(dm, mHi - m1);
    if (tLo > tHi) return;
    // Narrow to the steps whose minor coordinate is inside; binary searches
    // over the monotonic minor coordinate.
    const bool rising = dn >= 0;
    auto inFront = [&](int64_t t) {  // minor has not yet reached the box
        const int64_t n = minorAt(t);
        return rising ? n < nLo : n > nHi;
    };
    auto beyond = [&](int64_t t) {  // minor has passed the box
        const int64_t n = minorAt(t);
        return rising ? n > nHi : n < nLo;
    };
    {
        int64_t lo = tLo, hi = tHi + 1;  // first t not in front
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (inFront(mid)) lo = mid + 1; else hi = mid;
        }
        tLo = lo;
    }
    {
        int64_t lo = tLo, hi = tHi + 1;  // first t beyond
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (beyond(mid)) hi = mid; else lo = mid + 1;
        }
        tHi = lo - 1;
    }
    if (tLo > tHi) return;

    // Walk with an incremental remainder: minor = n1 + q, numerator = q*den + r.
    const Wide num = Wide{2} * tLo * dn + dm;
    int64_t q = floorDiv(num, den);
    int64_t r = static_cast<int64_t>(num - Wide{q} * den);
    const int64_t step = 2 * dn;
    for (int64_t t = tLo; t <= tHi; ++t) {
        put(m1 + t, n1 + q);
        r += step;
        if (r >= den) { r -= den; ++q; }
        else if (r < 0) { r += den; --q; }
    }
}

void drawLine(int x1, int y1, int x2, int y2) {
    Adapter& a = adapter();
    const uint8_t v = pixelValue(a.colour);
    walkLine<true>(x1, y1, x2, y2, [&](size_t i, int64_t) { a.pixels[i] = v; });
}

void fillLine(int x1, int y1, int x2, int y2) {
    Adapter& a = adapter();
    if (solidFill()) {
        drawLine(x1, y1, x2, y2);
        return;
    }
    const uint8_t v = pixelValue(a.colour);
    const auto& mask = a.drawing.fillMask;
    walkLine<true>(x1, y1, x2, y2, [&](size_t i, int64_t) {
        const size_t x = i % static_cast<size_t>(a.width), y = i / static_cast<size_t>(a.width);
        if (mask[y & 7] & (0x80 >> (x & 7))) a.pixels[i] = v;
    });
}

uint8_t applyWriteMode(uint8_t old, uint8_t value, int16_t mode) {
    switch (mode) {
    case writeOr: return old | value;
    case writeAnd: return old & value;
    case writeXor: return old ^ value;
    case writePreset: return static_cast<uint8_t>(~value & maskColour(0xFF));
    default: return value;
    }
}

// A single point (both ends the same) is drawn even without includeEnd.
void drawStyledLine(int x1, int y1, int x2, int y2, bool includeEnd) {
    Adapter& a = adapter();
    const uint8_t v = pixelValue(a.colour);
    const uint16_t style = a.drawing.lineStyle;
    const int16_t mode = a.drawing.writeMode;
    if (style == 0xFFFF && mode == writeSet) {
        if (includeEnd)
            drawLine(x1, y1, x2, y2);
        else
            walkLine<false>(x1, y1, x2, y2, [&](size_t i, int64_t) { a.pixels[i] = v; });
        return;
    }
    auto put = [&](size_t i, int64_t t) {
        if (style & (0x8000u >> (t & 15))) a.pixels[i] = applyWriteMode(a.pixels[i], v, mode);
    };
    if (includeEnd)
        walkLine<true>(x1, y1, x2, y2, put);
    else
        walkLine<false>(x1, y1, x2, y2, put);
}

}  // namespace dos::detail

namespace dos {

PenPosition _moveto(int16_t x, int16_t y) {
    detail::Adapter& a = detail::adapter();
    const PenPosition previous{static_cast<int16_t>(a.penX), static_cast<int16_t>(a.penY)};
    a.penX = x;
    a.penY = y;
    return previous;
}

PenPosition _getcurrentposition() {
    const detail::Adapter& a = detail::adapter();
    return {static_cast<int16_t>(a.penX), static_cast<int16_t>(a.penY)};
}

int16_t _lineto(int16_t x, int16_t y) {
    detail::Adapter& a = detail::adapter();
    detail::drawStyledLine(a.penX, a.penY, x, y);
    a.penX = x;
    a.penY = y;
    return a.width > 0 ? 1 : 0;
}

int16_t _setcolor(int16_t colour) {
    detail::Adapter& a = detail::adapter();
    const int16_t previous = a.colour;
    a.colour = colour;
    return previous;
}

int16_t _getcolor() { return detail::adapter().colour; }

}  // namespace dos
