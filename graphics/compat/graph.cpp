// The C-linkage names of <graph.h>: each passes its arguments to the call of
// namespace dos and brings back the result in the period's records.
#include <graph.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <orvex/library.h>

namespace {

// The overloads are chosen by the dos record's type, so each wrapper just writes toC(...). Members
// are filled by position, not by name (x into xcoord, row first for the text cursor), so a
// reordered record would swap values without an error.
xycoord toC(dos::PenPosition p) { return {p.x, p.y}; }
_wxycoord toC(dos::CoordinateWindowPosition p) { return {p.x, p.y}; }
rccoord toC(dos::TextCursor c) { return {c.row, c.column}; }

}  // namespace

extern "C" {

short _setvideomode(short mode) { return dos::_setvideomode(mode); }
short _setvideomoderows(short mode, short rows) { return dos::_setvideomoderows(mode, rows); }
short _settextrows(short rows) { return dos::_settextrows(rows); }

videoconfig* _getvideoconfig(videoconfig* config) {
    // A null config is refused here because the result is copied out through it below.
    if (!config) return nullptr;
    dos::VideoConfig c{};
    // The dos call fills a local record, which is then copied by position, so the list below must
    // keep the member order of videoconfig.
    dos::_getvideoconfig(&c);
    *config = {c.numxpixels, c.numypixels, c.numtextcols, c.numtextrows, c.numcolors, c.bitsperpixel,
               c.numvideopages, c.mode, c.adapter, c.monitor, c.memory};
    return config;
}

void _clearscreen(short area) { dos::_clearscreen(area); }
long _setbkcolor(long colour) { return dos::_setbkcolor(static_cast<int32_t>(colour)); }
long _getbkcolor(void) { return dos::_getbkcolor(); }
long _remappalette(short index, long value) { return dos::_remappalette(index, static_cast<int32_t>(value)); }

// The caller's array holds longs while the dos call takes int32_t. Where long is 64 bits wide the
// pointer can't be passed through, so the values are narrowed one by one into a local array.
short _remapallpalette(const long* values) {
    if (!values) return 0;
    dos::VideoConfig c{};
    dos::_getvideoconfig(&c);
    // As many values as the call takes: the mode's colours, 16 in text mode.
    const int count = c.numxpixels == 0 ? 16 : c.numcolors;
    // Zeroed and sized for 256 entries, so the entries past the mode's count are defined.
    std::array<int32_t, 256> v{};
    // Reading stops at count because the caller's array may be no longer than that: with 16
    // colours only values[0] to values[15] are touched. The 256 limit protects v.
    for (int i = 0; i < count && i < 256; ++i) v[static_cast<size_t>(i)] = static_cast<int32_t>(values[i]);
    return dos::_remapallpalette(v.data());
}

// Corners may come in either order. The call also resets the clip region to the new viewport and
// the pen to (0, 0), so a narrower _setcliprgn has to come after it.
void _setviewport(short x1, short y1, short x2, short y2) { dos::_setviewport(x1, y1, x2, y2); }
void _setcliprgn(short x1, short y1, short x2, short y2) { dos::_setcliprgn(x1, y1, x2, y2); }
xycoord _setvieworg(short x, short y) { return toC(dos::_setvieworg(x, y)); }
// Returns 0 and keeps the former window if two opposite edges are equal or a value is not finite.
// The edges are sorted, so passing y1 > y2 does not flip the picture; only invert does.
short _setwindow(short invert, double x1, double y1, double x2, double y2) {
    return dos::_setwindow(invert, x1, y1, x2, y2);
}
xycoord _getviewcoord(short x, short y) { return toC(dos::_getviewcoord(x, y)); }
xycoord _getviewcoord_w(double x, double y) { return toC(dos::_getviewcoord_w(x, y)); }
// A null point gives (0, 0), which a caller can't tell from a real result of (0, 0).
xycoord _getviewcoord_wxy(const _wxycoord* p) { return p ? _getviewcoord_w(p->wx, p->wy) : xycoord{0, 0}; }
xycoord _getphyscoord(short x, short y) { return toC(dos::_getphyscoord(x, y)); }
_wxycoord _getwindowcoord(short x, short y) { return toC(dos::_getwindowcoord(x, y)); }

// Returns the previous colour, so a caller can restore it later. The value is stored as given and
// masked only when pixels are written.
short _setcolor(short colour) { return dos::_setcolor(colour); }
short _getcolor(void) { return dos::_getcolor(); }
xycoord _moveto(short x, short y) { return toC(dos::_moveto(x, y)); }
_wxycoord _moveto_w(double x, double y) { return toC(dos::_moveto_w(x, y)); }
xycoord _getcurrentposition(void) { return toC(dos::_getcurrentposition()); }
_wxycoord _getcurrentposition_w(void) { return toC(dos::_getcurrentposition_w()); }
// Draws from the pen and then moves it to (x, y), even if clipping hides the whole line. The
// result is 0 when there is no graphics screen.
short _lineto(short x, short y) { return dos::_lineto(x, y); }
short _lineto_w(double x, double y) { return dos::_lineto_w(x, y); }
short _setpixel(short x, short y) { return dos::_setpixel(x, y); }
short _setpixel_w(double x, double y) { return dos::_setpixel_w(x, y); }
short _getpixel(short x, short y) { return dos::_getpixel(x, y); }
short _getpixel_w(double x, double y) { return dos::_getpixel_w(x, y); }
// Lines use the style from bit 15 downwards, one bit a step from the start as given, repeating
// after 16: 0xFF00 draws eight pixels and skips eight.
void _setlinestyle(unsigned short mask) { dos::_setlinestyle(mask); }
unsigned short _getlinestyle(void) { return dos::_getlinestyle(); }
// The mode acts on styled lines such as _lineto's. With exclusive or, drawing twice restores the
// picture: 5 ^ 3 = 6, then 6 ^ 3 = 5. The pixels of _arc are written directly, whatever the mode.
short _setwritemode(short mode) { return dos::_setwritemode(mode); }
short _getwritemode(void) { return dos::_getwritemode(); }

short _rectangle(short control, short x1, short y1, short x2, short y2) {
    return dos::_rectangle(control, x1, y1, x2, y2);
}
short _rectangle_w(short control, double x1, double y1, double x2, double y2) {
    return dos::_rectangle_w(control, x1, y1, x2, y2);
}
short _rectangle_wxy(short control, const _wxycoord* a, const _wxycoord* b) {
    return a && b ? dos::_rectangle_w(control, a->wx, a->wy, b->wx, b->wy) : short{0};
}
short _ellipse(short control, short x1, short y1, short x2, short y2) {
    return dos::_ellipse(control, x1, y1, x2, y2);
}
short _ellipse_w(short control, double x1, double y1, double x2, double y2) {
    return dos::_ellipse_w(control, x1, y1, x2, y2);
}
short _ellipse_wxy(short control, const _wxycoord* a, const _wxycoord* b) {
    return a && b ? dos::_ellipse_w(control, a->wx, a->wy, b->wx, b->wy) : short{0};
}
// In the box (0, 0)-(100, 100), rays through (100, 50) and (50, 0) have angles 0 and 90 degrees
// and give the upper right quarter; swapping them gives the other three quarters.
short _arc(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4) {
    return dos::_arc(x1, y1, x2, y2, x3, y3, x4, y4);
}
short _arc_w(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    return dos::_arc_w(x1, y1, x2, y2, x3, y3, x4, y4);
}
// The first two points are the box's corners, the last two lie on the rays. If one is null,
// nothing is drawn and the result is 0.
short _arc_wxy(const _wxycoord* a, const _wxycoord* b, const _wxycoord* c, const _wxycoord* d) {
    if (!a || !b || !c || !d) return 0;
    return dos::_arc_w(a->wx, a->wy, b->wx, b->wy, c->wx, c->wy, d->wx, d->wy);
}
// A control other than shapeOutline or shapeFilled returns 0 and draws nothing. The two radii are
// left out when both rays have the same direction, as the whole ellipse is then drawn.
short _pie(short control, short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4) {
    return dos::_pie(control, x1, y1, x2, y2, x3, y3, x4, y4);
}
short _pie_w(short control, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
             double y4) {
    return dos::_pie_w(control, x1, y1, x2, y2, x3, y3, x4, y4);
}
short _pie_wxy(short control, const _wxycoord* a, const _wxycoord* b, const _wxycoord* c, const _wxycoord* d) {
    if (!a || !b || !c || !d) return 0;
    return dos::_pie_w(control, a->wx, a->wy, b->wx, b->wy, c->wx, c->wy, d->wx, d->wy);
}

short _polygon(short control, const xycoord* points, short count) {
    // The sign must be tested before the cast to size_t below, which would turn -1 into an
    // enormous vector size. A count of 0 goes on to the dos call.
    if (!points || count < 0) return 0;
    std::vector<dos::PenPosition> p(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) p[static_cast<size_t>(i)] = {points[i].xcoord, points[i].ycoord};
    return dos::_polygon(control, p.data(), count);
}
// The points are already plain doubles, so unlike its two neighbours this form needs no converted
// copy.
short _polygon_w(short control, const double* points, short count) { return dos::_polygon_w(control, points, count); }
short _polygon_wxy(short control, const _wxycoord* points, short count) {
    if (!points || count < 0) return 0;
    std::vector<dos::CoordinateWindowPosition> p(static_cast<size_t>(count));
    // Copied member by member, since _wxycoord and the dos record are separate types and an array
    // of one can't be passed as the other.
    for (int i = 0; i < count; ++i) p[static_cast<size_t>(i)] = {points[i].wx, points[i].wy};
    return dos::_polygon_wxy(control, p.data(), count);
}
short _floodfill(short x, short y, short boundary) { return dos::_floodfill(x, y, boundary); }
short _floodfill_w(double x, double y, short boundary) { return dos::_floodfill_w(x, y, boundary); }
// Filled lines pick the mask's row by y & 7 and its bit by x & 7, 0x80 being leftmost. These are
// screen coordinates, so the patterns of adjoining shapes line up.
void _setfillmask(const unsigned char* mask) { dos::_setfillmask(mask); }
unsigned char* _getfillmask(unsigned char* mask) { return dos::_getfillmask(mask); }

long _imagesize(short x1, short y1, short x2, short y2) { return dos::_imagesize(x1, y1, x2, y2); }
long _imagesize_w(double x1, double y1, double x2, double y2) { return dos::_imagesize_w(x1, y1, x2, y2); }
long _imagesize_wxy(const _wxycoord* a, const _wxycoord* b) {
    return a && b ? dos::_imagesize_w(a->wx, a->wy, b->wx, b->wy) : 0;
}
void _getimage(short x1, short y1, short x2, short y2, char* image) { dos::_getimage(x1, y1, x2, y2, image); }
void _getimage_w(double x1, double y1, double x2, double y2, char* image) {
    dos::_getimage_w(x1, y1, x2, y2, image);
}
// With a null corner the image buffer is left untouched, and no result tells the caller so.
void _getimage_wxy(const _wxycoord* a, const _wxycoord* b, char* image) {
    if (a && b) dos::_getimage_w(a->wx, a->wy, b->wx, b->wy, image);
}
void _putimage(short x, short y, const char* image, short action) { dos::_putimage(x, y, image, action); }
void _putimage_w(double x, double y, const char* image, short action) { dos::_putimage_w(x, y, image, action); }

rccoord _settextposition(short row, short column) { return toC(dos::_settextposition(row, column)); }
rccoord _gettextposition(void) { return toC(dos::_gettextposition()); }
short _settextcolor(short index) { return dos::_settextcolor(index); }
short _gettextcolor(void) { return dos::_gettextcolor(); }
void _settextwindow(short row1, short column1, short row2, short column2) {
    dos::_settextwindow(row1, column1, row2, column2);
}
void _scrolltextwindow(short rows) { dos::_scrolltextwindow(rows); }
short _wrapon(short on) { return dos::_wrapon(on); }
short _displaycursor(short on) { return dos::_displaycursor(on); }
void _outtext(const char* text) { dos::_outtext(text); }
void _outmem(const char* text, short length) { dos::_outmem(text, length); }

short _registerfonts(const char* path) { return dos::_registerfonts(path); }
void _unregisterfonts(void) { dos::_unregisterfonts(); }
short _setfont(const char* options) { return dos::_setfont(options); }
short _getfontinfo(_fontinfo* info) {
    if (!info) return -1;
    dos::FontInfo f{};
    // Any non-zero result becomes -1, and info is written only after success, so a failed call
    // leaves the caller's record as it was.
    if (dos::_getfontinfo(&f) != 0) return -1;
    info->type = f.type;
    info->ascent = f.ascent;
    info->pixwidth = f.pixwidth;
    info->pixheight = f.pixheight;
    info->avgwidth = f.avgwidth;
    // The size is that of the destination array, so the dos record's name arrays must be at least
    // as long as those of _fontinfo.
    std::memcpy(info->filename, f.filename, sizeof info->filename);
    std::memcpy(info->facename, f.facename, sizeof info->facename);
    return 0;
}
void _outgtext(const char* text) { dos::_outgtext(text); }
// Measures with the current font, so _setfont comes first. To centre text on x = 320, start at 320
// minus half the extent: an extent of 200 starts at 220.
short _getgtextextent(const char* text) { return dos::_getgtextextent(text); }
xycoord _setgtextvector(short x, short y) { return toC(dos::_setgtextvector(x, y)); }
xycoord _getgtextvector(void) { return toC(dos::_getgtextvector()); }

}  // extern "C"
