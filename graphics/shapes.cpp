// Rectangles and ellipses in the current colour, in view coordinates;
// filled ones through the fill mask.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/internal/adapter.h"
#include "graphics/internal/drawing.h"
#include "graphics/internal/ellipse.h"
#include <orvex/library.h>

namespace dos {
namespace {

void fillRow(int64_t x1, int64_t x2, int64_t y, int colour) {
    // Clamp into int range first; fillScreenRect clips to the screen.
    auto clampInt = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -1, 1 << 20)); };
    if (x1 > x2) return;
    detail::fillScreenRect(clampInt(x1), clampInt(y), clampInt(x2), clampInt(y), colour);
}

// A row of a filled shape: through the fill mask.
void fillMaskedRow(int64_t x1, int64_t x2, int64_t y) {
    auto clampInt = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -1, 1 << 20)); };
    if (x1 <= x2) detail::fillSpan(clampInt(x1), clampInt(x2), clampInt(y));
}

bool validControl(int16_t control) { return control == shapeOutline || control == shapeFilled; }

}  // namespace

int16_t _rectangle(int16_t control, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const detail::Adapter& a = detail::adapter();
    if (!validControl(control) || a.width == 0) return 0;
    const int ox = a.viewport.x1, oy = a.viewport.y1;
    const int left = std::min(x1, x2) + ox, right = std::max(x1, x2) + ox;
    const int top = std::min(y1, y2) + oy, bottom = std::max(y1, y2) + oy;
    if (control == shapeFilled && detail::solidFill()) {
        detail::fillScreenRect(left, top, right, bottom, a.colour);
    } else if (control == shapeFilled) {
        for (int y = std::max(top, 0); y <= std::min(bottom, a.height - 1); ++y) detail::fillSpan(left, right, y);
    } else if (a.drawing.lineStyle != 0xFFFF || a.drawing.writeMode != detail::writeSet) {
        const int xs[] = {left - ox, right - ox, right - ox, left - ox};
        const int ys[] = {top - oy, top - oy, bottom - oy, bottom - oy};
        detail::drawOutline(xs, ys, 4);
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
    detail::EllipseBox e{};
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
        if (control == shapeFilled) {
            fillMaskedRow(l, r, y);
        } else if (inner < 0) {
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
