// Field markers and input blanking, shared by the form and the closing page.
#include "appgen.h"
#include <orvex/library.h>

using namespace dos;

// The nested shapes in the marker's box at (x, y), step k one pixel inside
// step k - 1; from step 6 on the corners come in reverse order, which the
// library accepts.
static void drawMarker(int16_t x, int16_t y, int16_t (*shape)(int16_t, int16_t, int16_t, int16_t, int16_t)) {
    constexpr int16_t edge = markerSize - 1;  // the far side's offset
    for (int16_t k = 0; k < markerSteps; ++k) {
        _setcolor(markerRamp[k]);
        shape(shapeOutline, int16_t(x + k), int16_t(y + k), int16_t(x + edge - k), int16_t(y + edge - k));
    }
}

void drawSquareMarker(int16_t x, int16_t y) { drawMarker(x, y, _rectangle); }

void drawRoundMarker(int16_t x, int16_t y) { drawMarker(x, y, _ellipse); }

// Filled box in the erase colour, leaving the current colour as it was.
static void blank(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    int16_t saved = _getcolor();
    _setcolor(eraseColour);
    _rectangle(shapeFilled, x1, y1, x2, y2);
    _setcolor(saved);
}

void eraseMarker(int16_t x, int16_t y) { blank(x, y, int16_t(x + markerSize - 1), int16_t(y + markerSize - 1)); }

void clearInputArea(int16_t x, int16_t y, int16_t right) { blank(x, y, right, inputAreaBottom(y)); }
