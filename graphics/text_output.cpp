// The library's text output: the text cursor and colour, and _outtext.
// The glyphs and their drawing are in internal/text8x8.cpp.
#include <cstdio>
#include <cstring>

#include "graphics/internal/adapter.h"
#include "graphics/internal/text_events.h"
#include "graphics/internal/text8x8.h"
#include <orvex/library.h>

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
    const int16_t previous = a.textColour;
    a.textColour = index;
    return previous;
}

// Mode 19 has 40 columns of 8x8 cells, mode 18 80 columns of 8x16 cells
// (each glyph row doubled); each character replaces its whole cell. Past the last column the cursor moves to the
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
    detail::noteTextDrawn(text, a.textColour, (a.textColumn - 1) * 8, (a.textRow - 1) * 8 * rowScale,
                          8 * int(std::strlen(text)), 8 * rowScale);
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
        detail::drawGlyphCell(code, (a.textColumn - 1) * 8, (a.textRow - 1) * 8 * rowScale, rowScale,
                              a.textColour);
        ++a.textColumn;
    }
}

}  // namespace dos
