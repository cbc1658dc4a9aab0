// The graphics library both programs draw through: video modes, palette,
// pen and shapes, viewport and coordinate window, vector fonts and text
// output.
// Names keep the library's own spelling; they live in namespace dos because
// a leading underscore is reserved at global scope.
#pragma once

#include <cstdint>

namespace dos {

// Video modes accepted by _setvideomode.
constexpr int16_t modeAtStart = -1;      // the mode in force when the program started (text)
constexpr int16_t modeText80x25 = 3;     // colour text, the BIOS's mode 3
constexpr int16_t modeVga640x480x16 = 18;
constexpr int16_t modeVga320x200x256 = 19;

// Control argument of _rectangle and _ellipse.
constexpr int16_t shapeOutline = 2;
constexpr int16_t shapeFilled = 3;

struct PenPosition {
    int16_t x;
    int16_t y;
};

struct CoordinateWindowPosition {
    double x;
    double y;
};

struct TextCursor {
    int16_t row;
    int16_t column;
};

// Modes. A graphics mode clears the frame buffer to index 0; mode 19 installs
// the default 256-colour palette, mode 18 the default 16-colour one. Text
// mode clears the text screen. Every mode resets the pen, colours, viewport,
// coordinate window and text position. Returns the number of text rows of
// the new mode, 0 for an unknown mode (nothing changes then).
int16_t _setvideomode(int16_t mode);

// Fonts (.FON files). _registerfonts returns the number of fonts registered,
// below 0 on failure. _setfont returns the index of the selected font, below
// 0 when none matches.
int16_t _registerfonts(const char* path);
void _unregisterfonts();
int16_t _setfont(const char* options);
// Draws the strokes of each glyph from the pen, which is the top left of the
// character cell; the pen's x moves past each glyph by its advance.
void _outgtext(const char* text);
// Width in pixels that _outgtext would advance for text in the current font.
int16_t _getgtextextent(const char* text);

// Pen, in viewport coordinates.
PenPosition _moveto(int16_t x, int16_t y);  // returns the previous position
PenPosition _getcurrentposition();
int16_t _lineto(int16_t x, int16_t y);      // line in the current colour; the end becomes current

// Shapes: control is shapeOutline or shapeFilled; the box includes both
// corners, which may be given in either order.
int16_t _rectangle(int16_t control, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
int16_t _ellipse(int16_t control, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Colour.
int16_t _setcolor(int16_t colour);  // returns the previous colour
int16_t _getcolor();

// Palette values are 0x00BBGGRR with 6-bit components.
int32_t _remappalette(int16_t index, int32_t value);  // returns the previous value
int16_t _remapallpalette(const int32_t* values);      // entries 0 to 15

// Viewport: clipping box in screen pixels; its top left becomes the origin.
void _setviewport(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Coordinate window: real coordinates mapped linearly onto the whole
// viewport; with invert set, y grows upwards.
int16_t _setwindow(int16_t invert, double x1, double y1, double x2, double y2);
CoordinateWindowPosition _moveto_w(double x, double y);
int16_t _lineto_w(double x, double y);

// Text in the mode's character grid (rows and columns count from 1).
TextCursor _settextposition(int16_t row, int16_t column);
int16_t _settextcolor(int16_t index);  // returns the previous text colour
// In a graphics mode draws 8x8 characters at the text cursor in the text
// colour and advances the cursor; in text mode writes to standard output.
void _outtext(const char* text);

}  // namespace dos
