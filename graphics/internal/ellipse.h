// The pixels of the ellipse inscribed in a box, shared by _ellipse, _arc
// and _pie. Internal to graphics/.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dos::detail {

__extension__ typedef __int128 EllipseWide;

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
        const EllipseWide A = 2 * w - 1, B = 2 * h - 1;
        const EllipseWide rhs = A * A * B * B - EllipseWide{4} * absY * absY * A * A;
        auto fits = [&](int64_t X) { return EllipseWide{4} * X * X * B * B <= rhs; };
        int64_t X = static_cast<int64_t>(std::sqrt(static_cast<double>(rhs) /
                                                   (4.0 * static_cast<double>(B * B))));
        X = std::min(X, w - 1);
        if ((X & 1) != parity) --X;
        while (X > parity && !fits(X)) X -= 2;
        while (X + 2 <= w - 1 && fits(X + 2)) X += 2;
        return std::max(X, parity);
    }
};

}  // namespace dos::detail
