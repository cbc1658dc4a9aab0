// PLACEHOLDER: replaced by the form page and markers.
#include "appgen/appgen.h"
const int16_t frameRamp[9] = {6, 7, 8, 9, 10, 9, 8, 7, 6};
const int16_t markerRamp[10] = {6, 7, 8, 9, 10, 9, 8, 7, 6, 9};
void formPage() {}
void drawFormFrame() {}
void drawTradeLabels(int16_t) {}
void drawSquareMarker(int16_t, int16_t) {}
void drawRoundMarker(int16_t, int16_t) {}
void eraseMarker(int16_t, int16_t) {}
void clearInputArea(int16_t, int16_t, int16_t) {}
