// The library's text output: the text cursor and colour, and _outtext.
// The text window and the drawing of cells are in text_window.cpp.
#include <algorithm>
#include <cstring>

#include "graphics/internal/adapter.h"
#include "graphics/internal/text_events.h"
#include "graphics/internal/drawing.h"
#include "graphics/internal/video_modes.h"
#include <orvex/library.h>

namespace dos {

TextCursor _settextposition(int16_t row, int16_t column) {
    detail::Adapter& a = detail::adapter();
    const TextCursor previous{a.textRow, a.textColumn};
    const detail::TextWindow& w = a.drawing.textWindow;
    a.textRow = std::clamp<int16_t>(row, 1, static_cast<int16_t>(w.bottom - w.top + 1));
    a.textColumn = std::clamp<int16_t>(column, 1, static_cast<int16_t>(w.right - w.left + 1));
    return previous;
}

int16_t _settextcolor(int16_t index) {
    detail::Adapter& a = detail::adapter();
    const int16_t previous = a.textColour;
    a.textColour = index;
    return previous;
}

// In the text window (text_window.cpp): mode 19 has 40 columns of 8x8
// cells, mode 18 80 columns of 8x16 cells (each glyph row doubled); each
// character replaces its whole cell. Past the window's last column the
// cursor moves to the start of the next row, scrolling the window past its
// last row; a newline moves to the next row, a carriage return to column 1.
// In text mode the bytes go to standard output at once.
void _outtext(const char* text) {
    if (!text) return;
    const detail::Adapter& a = detail::adapter();
    if (a.width > 0) {
        const detail::TextWindow& w = a.drawing.textWindow;
        const int cell = detail::graphicsCellHeight();
        detail::noteTextDrawn(text, a.textColour, (w.left - 1 + a.textColumn - 1) * 8,
                              (w.top - 1 + a.textRow - 1) * cell, 8 * int(std::strlen(text)), cell);
    }
    detail::outputText(text, std::strlen(text), true);
}

}  // namespace dos
