// The 8x8 character set that _outtext draws in the graphics modes.
// Internal to graphics/.
#pragma once

#include <cstdint>

namespace dos::detail {

// Row 0 to 7 of the glyph for a character code, bit 7 the leftmost pixel;
// other rows are blank.
uint8_t glyphRow(unsigned char code, int row);

// Draws one character cell with its top left at (left, top) in screen
// pixels: set pixels only, in the colour (masked as the frame buffer keeps
// it), clipped to the screen but not to the viewport. Each glyph row covers
// rowScale pixel rows.
void drawGlyphCell(unsigned char code, int left, int top, int rowScale, int colour);

}  // namespace dos::detail
