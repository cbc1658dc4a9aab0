// The 8x8 character set of _outtext.
#pragma once

#include <cstdint>

namespace dos::detail {

// Row 0 to 7 of the glyph for a character code, bit 7 the leftmost pixel;
// other rows are blank.
uint8_t glyphRow(unsigned char code, int row);

}  // namespace dos::detail
