// The 8x8 character set that _outtext draws in the graphics modes.
// Internal to graphics/.
#pragma once

#include <cstdint>

namespace dos::detail {

// Row 0 to 7 of the glyph for a character code, bit 7 the leftmost pixel;
// other rows are blank.
uint8_t glyphRow(unsigned char code, int row);

// The colour of a character cell's clear pixels: the screen's background,
// index 0, as a mode set leaves it.
constexpr int cellBackground = 0;

// Draws one whole character cell with its top left at (left, top) in screen
// pixels: the glyph's set pixels in the colour (masked as the frame buffer
// keeps it), its clear ones in cellBackground, so the cell shows only this
// character; clipped to the screen but not to the viewport. Each glyph row
// covers rowScale pixel rows.
void drawGlyphCell(unsigned char code, int left, int top, int rowScale, int colour);

}  // namespace dos::detail
