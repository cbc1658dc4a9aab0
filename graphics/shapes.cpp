// Rectangles and ellipses in the current colour, in viewport coordinates.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/internal/adapter.h"
#include <orvex/library.h>

namespace dos {
namespace {

__extension__ typedef __int128 Wide;

// The ellipse inscribed in a box of w by h pixels is the set of pixels whose
// centres lie inside the ellipse with semi-axes (w - 0.5) / 2 and
// (h - 0.5) / 2 about the box centre, a quarter pixel inside the box edges:
// small boxes come out round (3x3 is a plus) and 1-pixel boxes are lines.
// In coordinates doubled about the centre (X = 2x - (left + right)), with
// A = 2w - 1 and B = 2h - 1, a pixel is inside when
//   4 X^2 B^2 + 4 Y^2 A^2 <= A^2 B^2.
// Every row is a span symmetric about the centre; the rows at the top and
// bottom keep at least their centre pixel(s) and the middle rows the full
// width, so the ellipse always touches all four sides of its box.
struct EllipseBox {
    int64_t left, top, right, bottom;  // screen pixels, inclusive
    int64_t w, h;

    // Half-width of row y in doubled coordinates, or -1 outside the box.
    int64_t halfSpan(int64_t y) const {
        if (y < top || y > bottom) return -1;
        const int64_t Y = 2 * y - (top + bottom);
        const int64_t absY = Y < 0 ? -Y : Y;
        const int64_t parity = (w - 1) & 1;
        if (absY == ((h - 1) & 1)) return w - 1;
        const Wide A = 2 * w - 1, B = 2 * h - 1;
        const Wide rhs = A * A * B * B - Wide{4} * absY * absY * A * A;
        auto fits = [&](int64_t X) { return Wide{4} * X * X * B * B <= rhs; };
        int64_t X = static_cast<int64_t>(std::sqrt(static_cast<double>(rhs) /
                                                   (4.0 * static_cast<double>(B * B))));
        X = std::min(X, w - 1);
        if ((X & 1) != parity) --X;
        while (X > parity && !fits(X)) X -= 2;
        while (X + 2 <= w - 1 && fits(X + 2)) X += 2;
        return std::max(X, parity);
    }
};

void fillRow(int64_t x1, int64_t x2, int64_t y, int colour) {
    // Clamp into int range first; fillScreenRect clips to the screen.
    auto clampInt = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -1, 1 << 20)); };
    if (x1 > x2) return;
    detail::fillScreenRect(clampInt(x1), clampInt(y), clampInt(x2), clampInt(y), colour);
}

bool validControl(int16_t control) { return control == shapeOutline || control == shapeFilled; }

}  // namespace

int16_t _rectangle(int16_t control, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const detail::Adapter& a = detail::adapter();
    if (!validControl(control) || a.width == 0) return 0;
    const int ox = a.viewport.x1, oy = a.viewport.y1;
    const int left = std::min(x1, x2) + ox, right = std::max(x1, x2) + ox;
    const int top = std::min(y1, y2) + oy, bottom = std::max(y1, y2) + oy;
    if (control == shapeFilled) {
        detail::fillScreenRect(left, top, right, bottom, a.colour);
    } else {
        detail::fillScreenRect(left, top, right, top, a.colour);
        detail::fillScreenRect(left, bottom, right, bottom, a.colour);
        detail::fillScreenRect(left, top, left, bottom, a.colour);
        detail::fillScreenRect(right, top, right, bottom, a.colour);
    }
    return 1;
}

int16_t _ellipse(int16_t control, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const detail::Adapter& a = detail::adapter();
    if (!validControl(control) || a.width == 0) return 0;
    const int64_t ox = a.viewport.x1, oy = a.viewport.y1;
    EllipseBox e{};
    e.left = std::min(x1, x2) + ox;
    e.right = std::max(x1, x2) + ox;
    e.top = std::min(y1, y2) + oy;
    e.bottom = std::max(y1, y2) + oy;
    e.w = e.right - e.left + 1;
    e.h = e.bottom - e.top + 1;
    const int64_t sum = e.left + e.right;

    // Only the rows on screen are visited; each row's span is computed once
    // and kept for its neighbours.
    const int64_t yFirst = std::max<int64_t>(e.top, 0), yLast = std::min<int64_t>(e.bottom, a.height - 1);
    int64_t above = e.halfSpan(yFirst - 1), s = e.halfSpan(yFirst);
    for (int64_t y = yFirst; y <= yLast; ++y) {
        const int64_t below = e.halfSpan(y + 1);
        const int64_t l = (sum - s) / 2, r = (sum + s) / 2;
        // Outline: the pixels of the row with a horizontal or vertical
        // neighbour outside the ellipse. The ends always qualify; so do the
        // parts of the row that stick out past the rows above and below.
        const int64_t inner = std::min(above, below);
        if (control == shapeFilled || inner < 0) {
            fillRow(l, r, y, a.colour);
        } else {
            const int64_t il = (sum - inner) / 2, ir = (sum + inner) / 2;
            fillRow(l, std::max(l, il - 1), y, a.colour);
            fillRow(std::min(r, ir + 1), r, y, a.colour);
        }
        above = s;
        s = below;
    }
    return 1;
}

}  // namespace dos
