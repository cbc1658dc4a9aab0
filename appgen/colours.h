// appgen's 16 colours: the palette loaded at start and the index each thing
// is drawn in. Plain constants only.
#pragma once

#include <cstdint>

#include "form_layout.h"

// 0x00BBGGRR, 6-bit components, for entries 0 to 15. Entry 1 is replaced by
// paletteWhite right after loading, so its value here never shows.
inline constexpr int32_t paletteTable[16] = {
    0x00000000, 0x000F0F00, 0x001F1F00, 0x00373700,
    0x00373717, 0x003F3F1F, 0x000F0000, 0x001F0101,
    0x00321313, 0x003F1F1F, 0x003F3232, 0x000F000F,
    0x001F001F, 0x00370037, 0x00371737, 0x003F1F3F,
};
constexpr int32_t paletteWhite = 0x003F3F3F;

// ---- Palette indices, by what they draw ------------------------------------

constexpr int16_t eraseColour = 0;    // the background; every erase fills in it
constexpr int16_t whiteColour = 1;    // set to paletteWhite
constexpr int16_t titleColour = whiteColour;
constexpr int16_t hintColour = whiteColour;  // the form's "+/- to switch feilds"
constexpr int16_t labelColour = 4;    // labels and questions
constexpr int16_t successColour = 5;  // the text after the file is written
constexpr int16_t entryColour = 7;    // menu entries not lit
constexpr int16_t answerColour = 9;   // typed answers
constexpr int16_t litEntryColour = answerColour;

// The emblem's three shapes.
constexpr int16_t squareColour = 3;
constexpr int16_t hexagonColour = 8;
constexpr int16_t triangleColour = 13;

// A framed box's nine rings, outermost first, rise through the blue ramp (6
// to 10) and fall back; the right-hand panels' rings take the same steps in
// the magenta ramp (11 to 15).
inline constexpr int16_t frameRamp[frameRings] = {6, 7, 8, 9, 10, 9, 8, 7, 6};
constexpr int16_t rightFrameShift = 5;

// One colour for each drawing step of a field marker. Steps 6 to 9 redraw
// the rings of steps 4 to 1, so the rings end up 6, 9, 6, 7, 8 from the
// outside around a centre of 9, and the answers' colour stays selected for
// typing.
inline constexpr int16_t markerRamp[markerSteps] = {6, 7, 8, 9, 10, 9, 8, 7, 6, answerColour};
