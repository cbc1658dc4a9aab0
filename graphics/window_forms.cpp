// The coordinate window forms of the calls: each point is taken to view
// coordinates (coordinate_window.cpp) and the view form does the rest.
#include <vector>

#include "graphics/internal/drawing.h"
#include <orvex/library.h>

namespace dos {
namespace {

// Lets callers draw, read pixels and move images with floating-point window coordinates. Each
// point goes through view(), which has windowToView do the mapping and narrows the result to the
// 16 bits the view forms take. The other arguments pass through unchanged, and whatever the view
// form returns is returned as it is. Nothing is kept between calls, so every call maps its points
// afresh.
PenPosition view(double x, double y) {
    int vx = 0, vy = 0;
    detail::windowToView(x, y, vx, vy);
    return {static_cast<int16_t>(vx), static_cast<int16_t>(vy)};
}

}  // namespace

int16_t _setpixel_w(double x, double y) {
    const PenPosition p = view(x, y);
    return _setpixel(p.x, p.y);
}

int16_t _getpixel_w(double x, double y) {
    const PenPosition p = view(x, y);
    return _getpixel(p.x, p.y);
}

// The corners are mapped separately and passed on in the order given, unsorted even if the mapping
// turns an axis over.
int16_t _rectangle_w(int16_t control, double x1, double y1, double x2, double y2) {
    const PenPosition a = view(x1, y1), b = view(x2, y2);
    return _rectangle(control, a.x, a.y, b.x, b.y);
}

int16_t _ellipse_w(int16_t control, double x1, double y1, double x2, double y2) {
    const PenPosition a = view(x1, y1), b = view(x2, y2);
    return _ellipse(control, a.x, a.y, b.x, b.y);
}

int16_t _arc_w(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    const PenPosition a = view(x1, y1), b = view(x2, y2), c = view(x3, y3), d = view(x4, y4);
    return _arc(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
}

int16_t _pie_w(int16_t control, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
               double y4) {
    const PenPosition a = view(x1, y1), b = view(x2, y2), c = view(x3, y3), d = view(x4, y4);
    return _pie(control, a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
}

// The count is of points, not numbers: 3 points read points[0] to points[5], x before y. A
// negative count must be turned away before it becomes a huge vector size.
int16_t _polygon_w(int16_t control, const double* points, int16_t count) {
    if (!points || count < 0) return 0;
    std::vector<PenPosition> p(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) p[static_cast<size_t>(i)] = view(points[2 * i], points[2 * i + 1]);
    return _polygon(control, p.data(), count);
}

int16_t _polygon_wxy(int16_t control, const CoordinateWindowPosition* points, int16_t count) {
    if (!points || count < 0) return 0;
    std::vector<PenPosition> p(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) p[static_cast<size_t>(i)] = view(points[i].x, points[i].y);
    return _polygon(control, p.data(), count);
}

int16_t _floodfill_w(double x, double y, int16_t boundary) {
    const PenPosition p = view(x, y);
    return _floodfill(p.x, p.y, boundary);
}

// The size follows from the mapped corners, so ask with the very corners that _getimage_w will
// get, under the same mapping.
int32_t _imagesize_w(double x1, double y1, double x2, double y2) {
    const PenPosition a = view(x1, y1), b = view(x2, y2);
    return _imagesize(a.x, a.y, b.x, b.y);
}

void _getimage_w(double x1, double y1, double x2, double y2, char* image) {
    const PenPosition a = view(x1, y1), b = view(x2, y2);
    _getimage(a.x, a.y, b.x, b.y, image);
}

// Only the position is mapped; the image is handed on as stored, with no scaling here.
void _putimage_w(double x, double y, const char* image, int16_t action) {
    const PenPosition p = view(x, y);
    _putimage(p.x, p.y, image, action);
}

// The result can go to the view forms: given to _setpixel, it names the same pixel as _setpixel_w
// would under an unchanged mapping.
PenPosition _getviewcoord_w(double x, double y) { return view(x, y); }

}  // namespace dos
