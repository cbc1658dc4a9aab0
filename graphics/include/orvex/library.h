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
constexpr int16_t modeEga320x200x16 = 13;
constexpr int16_t modeEga640x200x16 = 14;
constexpr int16_t modeEga640x350x16 = 16;
constexpr int16_t modeVga640x480x2 = 17;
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

// What _getvideoconfig reports, field for field as the period's record.
struct VideoConfig {
    int16_t numxpixels, numypixels, numtextcols, numtextrows, numcolors, bitsperpixel, numvideopages,
        mode, adapter, monitor, memory;
};
constexpr int16_t adapterVga = 0x0010;
constexpr int16_t monitorAnalogColour = 0x0010;

// What _getfontinfo reports about the font in force.
struct FontInfo {
    int type;  // 1 vector, 0 raster
    int ascent, pixwidth, pixheight, avgwidth;
    char filename[81];
    char facename[32];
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
int16_t _remapallpalette(const int32_t* values);      // every entry of the mode: 16, 2 or 256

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

// Write modes of lines (_setwritemode) and actions of _putimage.
constexpr int16_t actionOr = 0, actionAnd = 1, actionPreset = 2, actionSet = 3, actionXor = 4;
// Areas of _clearscreen.
constexpr int16_t clearScreen = 0, clearViewport = 1, clearTextWindow = 2;
// _settextrows and _setvideomoderows: the most rows the mode offers.
constexpr int16_t maxTextRows = -1;

// Pixels, in view coordinates. _setpixel returns the previous value and
// _getpixel the value, both -1 outside the clip region.
int16_t _setpixel(int16_t x, int16_t y);
int16_t _getpixel(int16_t x, int16_t y);
int16_t _setpixel_w(double x, double y);
int16_t _getpixel_w(double x, double y);
// Line style: bit 15 first, repeating along each line from its start; a 1
// draws the pixel, a 0 leaves it. Used by _lineto, _rectangle and _polygon
// outlines, as is the write mode.
void _setlinestyle(uint16_t mask);
uint16_t _getlinestyle();
int16_t _setwritemode(int16_t mode);  // returns the previous mode, -1 for an unknown one
int16_t _getwritemode();
CoordinateWindowPosition _getcurrentposition_w();

// Shapes and fills. Filled shapes and _floodfill paint through the fill
// mask: 8 bytes, byte y & 7 for screen row y, bit 7 for screen column
// x & 7 == 0; a 1 paints the current colour, a 0 leaves the pixel.
int16_t _arc(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t x4, int16_t y4);
int16_t _pie(int16_t control, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t x4,
             int16_t y4);
int16_t _polygon(int16_t control, const PenPosition* points, int16_t count);
int16_t _floodfill(int16_t x, int16_t y, int16_t boundary);
void _setfillmask(const uint8_t* mask);  // nullptr: solid
// Copies the mask into mask and returns it; nullptr (and nothing copied)
// while fills are solid.
uint8_t* _getfillmask(uint8_t* mask);
// The same in coordinate window terms.
int16_t _rectangle_w(int16_t control, double x1, double y1, double x2, double y2);
int16_t _ellipse_w(int16_t control, double x1, double y1, double x2, double y2);
int16_t _arc_w(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
int16_t _pie_w(int16_t control, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
               double y4);
int16_t _polygon_w(int16_t control, const double* points, int16_t count);  // x, y pairs
int16_t _polygon_wxy(int16_t control, const CoordinateWindowPosition* points, int16_t count);
int16_t _floodfill_w(double x, double y, int16_t boundary);

// Images: a 4-byte header (width and height, 16 bits each, low byte first)
// and then each row's pixels packed at the mode's bits per pixel, high bits
// first, each row starting on a byte.
int32_t _imagesize(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void _getimage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, char* image);
void _putimage(int16_t x, int16_t y, const char* image, int16_t action);
int32_t _imagesize_w(double x1, double y1, double x2, double y2);
void _getimage_w(double x1, double y1, double x2, double y2, char* image);
void _putimage_w(double x, double y, const char* image, int16_t action);

// The screen.
void _clearscreen(int16_t area);
int32_t _setbkcolor(int32_t colour);  // graphics modes: the palette value shown by pixel value 0
int32_t _getbkcolor();
PenPosition _setvieworg(int16_t x, int16_t y);  // returns the previous origin
void _setcliprgn(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
PenPosition _getviewcoord(int16_t x, int16_t y);  // screen pixel to view coordinates
PenPosition _getphyscoord(int16_t x, int16_t y);  // view coordinates to screen pixel
PenPosition _getviewcoord_w(double x, double y);
CoordinateWindowPosition _getwindowcoord(int16_t x, int16_t y);  // view to window coordinates
VideoConfig* _getvideoconfig(VideoConfig* config);
int16_t _setvideomoderows(int16_t mode, int16_t rows);  // rows set, 0 on failure
int16_t _settextrows(int16_t rows);

// Text in the text window (rows and columns from 1, relative to it).
TextCursor _gettextposition();
int16_t _gettextcolor();
void _settextwindow(int16_t row1, int16_t column1, int16_t row2, int16_t column2);
void _scrolltextwindow(int16_t rows);  // up for a positive count, down for a negative one
int16_t _wrapon(int16_t on);           // returns the previous setting
int16_t _displaycursor(int16_t on);    // returns the previous setting
// As _outtext, for length bytes, every one drawn as a character.
void _outmem(const char* text, int16_t length);

// Fonts.
int16_t _getfontinfo(FontInfo* info);  // 0, or -1 with no font in force
// Direction of _outgtext: (1, 0) left to right, (0, 1) upwards, (-1, 0)
// upside down, (0, -1) downwards. Returns the previous direction; (0, 0)
// changes nothing.
PenPosition _setgtextvector(int16_t x, int16_t y);
PenPosition _getgtextvector();

}  // namespace dos
