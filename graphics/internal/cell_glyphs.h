// The CP437 character set in two sizes: 8x16 cells for the text
// screen and 8x8 cells for text in the graphics modes. The tables are
// generated at build time from console fonts (tools/mkglyphs). Internal to
// graphics/.
#pragma once

#include <cstdint>

namespace dos::detail {

// Row r of the glyph for character code c, bit 7 the leftmost pixel; a
// character the font lacks is blank.
extern const uint8_t glyphs8x16[256][16];
extern const uint8_t glyphs8x8[256][8];

// The Unicode character each code shows: the C library's CP437 table, with
// the PC's symbols for the control codes.
extern const char32_t codePage437Characters[256];

}  // namespace dos::detail
