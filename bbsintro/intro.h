// The intro's operations: set-up and hardware helpers, the frame loop and its
// steps, the text lines and the exit.
#pragma once

#include <cstdint>

#include "intro_state.h"

// Set-up and hardware helpers.
void setupIntro();
void putPixel(int16_t x, int16_t y, uint8_t colour);
void waitRetrace();
void setDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// The intro's own pseudo-random generator, 0 to 32767; starts from seed 1.
int introRand();
void introSrand(uint32_t seed);
void releaseWaveTable();

// Frame loop. runFrame does one whole frame and returns false, having done
// nothing, when a key is waiting.
void runFrameLoop();
bool runFrame();
void spinStep();
void amplitudeStep();
void curvePass(bool erase);
void movePoints();
void drawPoints(uint8_t fastColour, uint8_t slowColour);
// A frame's work around its retrace wait and line output: drawFrame does
// everything before the wait (the spin, text and amplitude steps, the
// coloured curve, the point movement and drawing), eraseFrame everything
// after the line is shown (the curve and the points drawn again in black).
void drawFrame();
void eraseFrame();

// Text lines and exit.
void advanceText();
void showIntroLine(int16_t n);
void finishIntro();
