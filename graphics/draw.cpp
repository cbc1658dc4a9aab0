// PLACEHOLDER: replaced by the drawing implementation.
#include "graphics/adapter.h"
#include "graphics/library.h"

namespace dos {
PenPosition _moveto(int16_t, int16_t) { return {0, 0}; }
PenPosition _getcurrentposition() { return {0, 0}; }
int16_t _lineto(int16_t, int16_t) { return 0; }
int16_t _rectangle(int16_t, int16_t, int16_t, int16_t, int16_t) { return 0; }
int16_t _ellipse(int16_t, int16_t, int16_t, int16_t, int16_t) { return 0; }
int16_t _setcolor(int16_t) { return 0; }
int16_t _getcolor() { return 0; }
int32_t _remappalette(int16_t, int32_t) { return 0; }
int16_t _remapallpalette(const int32_t*) { return 0; }
void _setviewport(int16_t, int16_t, int16_t, int16_t) {}
int16_t _setwindow(int16_t, double, double, double, double) { return 0; }
WindowPosition _moveto_w(double, double) { return {0, 0}; }
int16_t _lineto_w(double, double) { return 0; }
int16_t _setvideomode(int16_t) { return 0; }
TextCursor _settextposition(int16_t, int16_t) { return {1, 1}; }
int16_t _settextcolor(int16_t) { return 0; }
void _outtext(const char*) {}
}  // namespace dos
namespace dos::detail {
void plotScreen(int, int, int) {}
void drawLine(int, int, int, int) {}
void fillScreenRect(int, int, int, int, int) {}
}  // namespace dos::detail
