// The 8x8 text face of the graphics modes: the CP437 set of the 8x8
// console font (cell_glyphs.h), drawn a cell at a time.
#include "graphics/internal/text8x8.h"

#include "graphics/internal/adapter.h"
#include "graphics/internal/cell_glyphs.h"

namespace dos::detail {

uint8_t glyphRow(unsigned char code, int row) {
    if (row < 0 || row > 7) return 0;
    return glyphs8x8[code][row];
}

void drawGlyphCell(unsigned char code, int left, int top, int rowScale, int colour) {
    Adapter& a = adapter();
    const uint8_t ink = maskColour(colour), paper = maskColour(cellBackground);
    for (int row = 0; row < 8 * rowScale; ++row) {
        const int y = top + row;
        if (y < 0 || y >= a.height) continue;
        const uint8_t bits = glyphRow(code, row / rowScale);
        for (int x = 0; x < 8; ++x)
            if (left + x >= 0 && left + x < a.width)
                a.pixels[static_cast<size_t>(y) * a.width + left + x] = (bits & (0x80 >> x)) ? ink : paper;
    }
}

}  // namespace dos::detail
