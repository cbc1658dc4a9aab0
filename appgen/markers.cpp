// Field markers and input blanking, shared by the form and the closing page.
#include "appgen/appgen.h"
#include "graphics/library.h"

using namespace dos;

// One colour for each drawing step of a marker. Steps 6 to 9 redraw the
// rings of steps 4 to 1, so the rings end up 6, 9, 6, 7, 8 from the outside
// around a centre of 9, and colour 9 stays selected for typing.
const int16_t markerRamp[10] = {6, 7, 8, 9, 10, 9, 8, 7, 6, 9};

// Ten nested shapes in the 11x11 box at (x, y); from step 6 on the corners
// come in reverse order, which the library accepts.
static void drawMarker(int16_t x, int16_t y, int16_t (*shape)(int16_t, int16_t, int16_t, int16_t, int16_t)) {
    for (int16_t k = 0; k < 10; ++k) {
        _setcolor(markerRamp[k]);
        shape(shapeOutline, int16_t(x + k), int16_t(y + k), int16_t(x + 10 - k), int16_t(y + 10 - k));
    }
}

void drawSquareMarker(int16_t x, int16_t y) { drawMarker(x, y, _rectangle); }

void drawRoundMarker(int16_t x, int16_t y) { drawMarker(x, y, _ellipse); }

// Filled box in colour 0, leaving the current colour as it was.
static void blank(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    int16_t saved = _getcolor();
    _setcolor(0);
    _rectangle(shapeFilled, x1, y1, x2, y2);
    _setcolor(saved);
}

void eraseMarker(int16_t x, int16_t y) { blank(x, y, int16_t(x + 10), int16_t(y + 10)); }

void clearInputArea(int16_t x, int16_t y, int16_t right) { blank(x, y, right, int16_t(y + 14)); }
