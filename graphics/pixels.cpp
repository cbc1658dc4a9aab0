// Single pixels, the line style, the write mode and the pen in window
// coordinates.
#include "graphics/internal/adapter.h"
#include "graphics/internal/drawing.h"
#include <orvex/library.h>

namespace dos {
namespace {

// The frame-buffer index of a view point inside the clip region, or -1.
long clippedIndex(int x, int y) {
    const detail::Adapter& a = detail::adapter();
    const detail::Rect c = detail::clipBox();
    const long sx = long{x} + a.viewport.x1, sy = long{y} + a.viewport.y1;
    if (sx < c.x1 || sx > c.x2 || sy < c.y1 || sy > c.y2) return -1;
    return sy * a.width + sx;
}

}  // namespace

// The pixel takes the current colour whatever the write mode: the mode is
// for lines.
int16_t _setpixel(int16_t x, int16_t y) {
    detail::Adapter& a = detail::adapter();
    const long i = clippedIndex(x, y);
    if (i < 0) return -1;
    const int16_t previous = a.pixels[static_cast<size_t>(i)];
    a.pixels[static_cast<size_t>(i)] = detail::maskColour(a.colour);
    return previous;
}

int16_t _getpixel(int16_t x, int16_t y) {
    const long i = clippedIndex(x, y);
    return i < 0 ? int16_t{-1} : int16_t{detail::adapter().pixels[static_cast<size_t>(i)]};
}

void _setlinestyle(uint16_t mask) { detail::adapter().drawing.lineStyle = mask; }

uint16_t _getlinestyle() { return detail::adapter().drawing.lineStyle; }

int16_t _setwritemode(int16_t mode) {
    if (mode < actionOr || mode > actionXor) return -1;
    detail::DrawingState& d = detail::adapter().drawing;
    const int16_t previous = d.writeMode;
    d.writeMode = mode;
    return previous;
}

int16_t _getwritemode() { return detail::adapter().drawing.writeMode; }

// The pen is one point: the window position it was last moved to when that
// still maps onto it, otherwise its view position taken into the window.
CoordinateWindowPosition _getcurrentposition_w() {
    const detail::Adapter& a = detail::adapter();
    int vx = 0, vy = 0;
    detail::windowToView(a.penWX, a.penWY, vx, vy);
    if (vx == a.penX && vy == a.penY) return {a.penWX, a.penWY};
    CoordinateWindowPosition p{};
    detail::viewToWindow(a.penX, a.penY, p.x, p.y);
    return p;
}

}  // namespace dos
