// Viewport (clipping box and origin) and coordinate window (real
// coordinates mapped onto the clip region).
#include <algorithm>
#include <cmath>

#include "graphics/internal/adapter.h"
#include "graphics/internal/drawing.h"
#include <orvex/library.h>

namespace dos {
namespace {

// Nearest pixel: floor(v + 0.5), halves round up. The value is clamped to
// +-1e6 first so far-off points stay in range; the map is a pure function of
// the point, so a point drawn and later erased hits the same pixel.
int roundPixel(double v) {
    if (std::isnan(v)) v = 0;
    v = std::clamp(v, -1e6, 1e6);
    return static_cast<int>(std::floor(v + 0.5));
}

}  // namespace

namespace detail {

// Coordinate window point to view coordinates, onto the whole clip region
// (the viewport's box unless _setcliprgn changed it), whose corner lies at
// (cx, cy) in view coordinates:
//   px = cx + round((x - x1) * (width - 1) / (x2 - x1))
//   py = cy + round((y - y1) * (height - 1) / (y2 - y1)), or with invert
//   py = cy + round((y2 - y) * (height - 1) / (y2 - y1)) so that y grows upwards.
// Without an active coordinate window the point is taken as view coordinates.
void windowToView(double x, double y, int& px, int& py) {
    const Adapter& a = adapter();
    const CoordinateWindow& w = a.coordinateWindow;
    if (!w.active) {
        px = roundPixel(x);
        py = roundPixel(y);
        return;
    }
    const DrawingState& d = a.drawing;
    const double spanX = static_cast<double>(d.clipX2) - d.clipX1;
    const double spanY = static_cast<double>(d.clipY2) - d.clipY1;
    px = d.clipX1 - a.viewport.x1 + roundPixel((x - w.x1) * spanX / (w.x2 - w.x1));
    py = d.clipY1 - a.viewport.y1 + roundPixel((w.invert ? w.y2 - y : y - w.y1) * spanY / (w.y2 - w.y1));
}

// The inverse map, without rounding; a clip region one pixel wide or high
// maps its one pixel to the window's first edge.
void viewToWindow(int px, int py, double& x, double& y) {
    const Adapter& a = adapter();
    const CoordinateWindow& w = a.coordinateWindow;
    if (!w.active) {
        x = px;
        y = py;
        return;
    }
    const DrawingState& d = a.drawing;
    const double spanX = static_cast<double>(d.clipX2) - d.clipX1;
    const double spanY = static_cast<double>(d.clipY2) - d.clipY1;
    const double fx = spanX > 0 ? (px - (d.clipX1 - a.viewport.x1)) / spanX : 0;
    const double fy = spanY > 0 ? (py - (d.clipY1 - a.viewport.y1)) / spanY : 0;
    x = w.x1 + fx * (w.x2 - w.x1);
    y = w.invert ? w.y2 - fy * (w.y2 - w.y1) : w.y1 + fy * (w.y2 - w.y1);
}

}  // namespace detail

void _setviewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    detail::Adapter& a = detail::adapter();
    a.viewport = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    a.drawing.clipX1 = a.viewport.x1;
    a.drawing.clipY1 = a.viewport.y1;
    a.drawing.clipX2 = a.viewport.x2;
    a.drawing.clipY2 = a.viewport.y2;
    a.penX = a.penY = 0;
}

int16_t _setwindow(int16_t invert, double x1, double y1, double x2, double y2) {
    if (x1 == x2 || y1 == y2 || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) ||
        !std::isfinite(y2))
        return 0;
    detail::CoordinateWindow& w = detail::adapter().coordinateWindow;
    w.active = true;
    w.invert = invert != 0;
    w.x1 = std::min(x1, x2);
    w.x2 = std::max(x1, x2);
    w.y1 = std::min(y1, y2);
    w.y2 = std::max(y1, y2);
    return 1;
}

CoordinateWindowPosition _moveto_w(double x, double y) {
    detail::Adapter& a = detail::adapter();
    const CoordinateWindowPosition previous{a.penWX, a.penWY};
    detail::windowToView(x, y, a.penX, a.penY);
    a.penWX = x;
    a.penWY = y;
    return previous;
}

int16_t _lineto_w(double x, double y) {
    detail::Adapter& a = detail::adapter();
    int px = 0, py = 0;
    detail::windowToView(x, y, px, py);
    detail::drawStyledLine(a.penX, a.penY, px, py);
    a.penX = px;
    a.penY = py;
    a.penWX = x;
    a.penWY = y;
    return a.width > 0 ? 1 : 0;
}

}  // namespace dos
