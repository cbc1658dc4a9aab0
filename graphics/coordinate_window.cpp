// Viewport (clipping box and origin) and coordinate window (real
// coordinates mapped onto the viewport).
#include <algorithm>
#include <cmath>

#include "graphics/internal/adapter.h"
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

// Coordinate window point to viewport pixel, onto the whole viewport:
//   px = round((x - x1) * (width - 1) / (x2 - x1))
//   py = round((y - y1) * (height - 1) / (y2 - y1)), or with invert
//   py = round((y2 - y) * (height - 1) / (y2 - y1)) so that y grows upwards.
// Without an active coordinate window the point is taken as viewport coordinates.
void mapPoint(double x, double y, int& px, int& py) {
    const detail::Adapter& a = detail::adapter();
    const detail::CoordinateWindow& w = a.coordinateWindow;
    if (!w.active) {
        px = roundPixel(x);
        py = roundPixel(y);
        return;
    }
    const double spanX = static_cast<double>(a.viewport.x2) - a.viewport.x1;
    const double spanY = static_cast<double>(a.viewport.y2) - a.viewport.y1;
    px = roundPixel((x - w.x1) * spanX / (w.x2 - w.x1));
    py = roundPixel((w.invert ? w.y2 - y : y - w.y1) * spanY / (w.y2 - w.y1));
}

}  // namespace

void _setviewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    detail::Adapter& a = detail::adapter();
    a.viewport = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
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
    mapPoint(x, y, a.penX, a.penY);
    a.penWX = x;
    a.penWY = y;
    return previous;
}

int16_t _lineto_w(double x, double y) {
    detail::Adapter& a = detail::adapter();
    int px = 0, py = 0;
    mapPoint(x, y, px, py);
    detail::drawLine(a.penX, a.penY, px, py);
    a.penX = px;
    a.penY = py;
    a.penWX = x;
    a.penWY = y;
    return a.width > 0 ? 1 : 0;
}

}  // namespace dos
