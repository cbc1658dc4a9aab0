// The 8x8 text face and _outtext. The glyphs are the code page 437 set of
// the 8x8 console font (cell_glyphs.h).
#include "graphics/internal/text8x8.h"

#include <cstdio>

#include "graphics/internal/adapter.h"
#include "graphics/internal/cell_glyphs.h"
#include "graphics/library.h"

namespace dos::detail {
namespace {

// Draws one character cell; set pixels only, clipped to the screen but not
// to the viewport. Each glyph row covers rowScale pixel rows.
void drawCell(unsigned char code, int left, int top, int rowScale, int colour) {
    Adapter& a = adapter();
    const uint8_t value = maskColour(colour);
    for (int row = 0; row < 8 * rowScale; ++row) {
        const int y = top + row;
        if (y < 0 || y >= a.height) continue;
        const uint8_t bits = glyphRow(code, row / rowScale);
        for (int x = 0; x < 8; ++x)
            if ((bits & (0x80 >> x)) && left + x >= 0 && left + x < a.width)
                a.pixels[static_cast<size_t>(y) * a.width + left + x] = value;
    }
}

}  // namespace

uint8_t glyphRow(unsigned char code, int row) {
    if (row < 0 || row > 7) return 0;
    return glyphs8x8[code][row];
}

}  // namespace dos::detail

namespace dos {

TextCursor _settextposition(int16_t row, int16_t column) {
    detail::Adapter& a = detail::adapter();
    const TextCursor previous{a.textRow, a.textColumn};
    a.textRow = row < 1 ? int16_t{1} : row;
    a.textColumn = column < 1 ? int16_t{1} : column;
    return previous;
}

int16_t _settextcolor(int16_t index) {
    detail::Adapter& a = detail::adapter();
    const int16_t previous = a.textColor;
    a.textColor = index;
    return previous;
}

// Mode 19 has 40 columns of 8x8 cells, mode 18 80 columns of 8x16 cells
// (each glyph row doubled). Past the last column the cursor moves to the
// start of the next row; a newline does the same, a carriage return goes to
// column 1. In text mode the bytes go to standard output at once.
void _outtext(const char* text) {
    if (!text) return;
    detail::Adapter& a = detail::adapter();
    if (a.width == 0) {
        std::fputs(text, stdout);
        std::fflush(stdout);
        return;
    }
    const int columns = a.width / 8;
    const int rowScale = a.mode == modeVga640x480x16 ? 2 : 1;
    for (const char* p = text; *p; ++p) {
        const unsigned char code = static_cast<unsigned char>(*p);
        if (code == '\n') {
            a.textColumn = 1;
            ++a.textRow;
            continue;
        }
        if (code == '\r') {
            a.textColumn = 1;
            continue;
        }
        if (a.textColumn > columns) {
            a.textColumn = 1;
            ++a.textRow;
        }
        detail::drawCell(code, (a.textColumn - 1) * 8, (a.textRow - 1) * 8 * rowScale, rowScale, a.textColor);
        ++a.textColumn;
    }
}

}  // namespace dos
