// The drawing primitives the library's calls share beyond adapter.h:
// styled lines, masked fills, the coordinate window's map and the text
// grid. Internal to graphics/.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/internal/adapter.h"

namespace dos::detail {

// The drawable box in screen pixels: the clip region within the screen;
// empty (x1 > x2) in text mode.
Rect clipBox();
// A line's pixels as _lineto draws them (view coordinates, clipped), in
// the current colour through the line style and the write mode, the style
// starting at (x1, y1). Without includeEnd the pixel at (x2, y2) is left
// out, so that a closed figure's corners are drawn once.
void drawStyledLine(int x1, int y1, int x2, int y2, bool includeEnd = true);
// Pixel value written by the write mode over a pixel.
uint8_t applyWriteMode(uint8_t old, uint8_t value, int16_t mode);
// Screen pixels x1..x2 of row y in the current colour through the fill
// mask, clipped.
void fillSpan(int x1, int x2, int y);
// The same for one screen pixel.
void fillPixel(int x, int y);
// A line's pixels through the fill mask (view coordinates), for the
// edges of filled shapes.
void fillLine(int x1, int y1, int x2, int y2);
// A closed outline through the view points, as _polygon draws it: each
// edge a styled line without its last pixel.
void drawOutline(const int* xs, const int* ys, int count);
// Whether fills are solid (no mask, or one of all ones).
bool solidFill();
// Coordinate window point to view coordinates (the point itself without a
// window), and view coordinates to the window.
void windowToView(double x, double y, int& vx, int& vy);
void viewToWindow(int vx, int vy, double& x, double& y);
// Draws len characters at the text cursor; controls: "\n" and "\r" move
// the cursor instead of showing a glyph.
void outputText(const char* text, size_t length, bool controls);
// The font in force as _getfontinfo reports it; false with none.
bool selectedFontInfo(FontInfo& info);

}  // namespace dos::detail
