// The text window of the graphics modes: where _outtext and _outmem draw,
// how they wrap and scroll, and the calls that set and read it.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphics/internal/adapter.h"
#include "graphics/internal/drawing.h"
#include "graphics/internal/text8x8.h"
#include "graphics/internal/video_modes.h"
#include <orvex/library.h>

namespace dos::detail {
namespace {

int windowRows() {
    const TextWindow& w = adapter().drawing.textWindow;
    return w.bottom - w.top + 1;
}

int windowColumns() {
    const TextWindow& w = adapter().drawing.textWindow;
    return w.right - w.left + 1;
}

// The 8x8 glyphs fill a cell of 8 rows as they are, of 16 with each row
// doubled, and of 14 doubled without the first and the last pixel row;
// each replaces its whole cell, as drawGlyphCell does.
void drawCellGlyph(unsigned char code, int left, int top, int colour) {
    const int cell = graphicsCellHeight();
    if (cell != 14) {
        drawGlyphCell(code, left, top, cell >= 16 ? 2 : 1, colour);
        return;
    }
    Adapter& a = adapter();
    const uint8_t ink = maskColour(colour), paper = maskColour(cellBackground);
    for (int row = 0; row < 14; ++row) {
        const int y = top + row;
        if (y < 0 || y >= a.height) continue;
        const uint8_t bits = glyphRow(code, (row + 1) / 2);
        for (int x = 0; x < 8; ++x)
            if (left + x >= 0 && left + x < a.width)
                a.pixels[static_cast<size_t>(y) * a.width + left + x] = (bits & (0x80 >> x)) ? ink : paper;
    }
}

// Moves the window's pixels up by `rows` text rows (down for a negative
// count) and clears the rows that come in to pixel value 0.
void scrollWindow(int rows) {
    Adapter& a = adapter();
    if (a.width == 0 || rows == 0) return;
    const TextWindow& w = a.drawing.textWindow;
    const int cell = graphicsCellHeight();
    const int top = (w.top - 1) * cell, bottom = std::min(w.bottom * cell, a.height);
    const int left = (w.left - 1) * 8, right = std::min(w.right * 8, a.width);
    if (top >= bottom || left >= right) return;
    const int shift = std::clamp(rows, -windowRows(), windowRows()) * cell;
    const size_t width = static_cast<size_t>(right - left);
    auto line = [&](int y) { return &a.pixels[static_cast<size_t>(y) * a.width + left]; };
    if (shift > 0) {
        for (int y = top; y + shift < bottom; ++y) std::memmove(line(y), line(y + shift), width);
        for (int y = std::max(top, bottom - shift); y < bottom; ++y) std::memset(line(y), 0, width);
    } else {
        for (int y = bottom - 1; y + shift >= top; --y) std::memmove(line(y), line(y + shift), width);
        for (int y = top; y < std::min(bottom, top - shift); ++y) std::memset(line(y), 0, width);
    }
}

}  // namespace

// The cursor may stand one column past the window's right edge, or one row
// below it after a newline: the next character drawn wraps (or is dropped
// with wrapping off) and scrolls the window then, so text that ends at the
// window's end leaves the picture as it is.
void outputText(const char* text, size_t length, bool controls) {
    Adapter& a = adapter();
    if (a.width == 0) {
        std::fwrite(text, 1, length, stdout);
        std::fflush(stdout);
        return;
    }
    const TextWindow& w = a.drawing.textWindow;
    const int cell = graphicsCellHeight();
    for (size_t i = 0; i < length; ++i) {
        const unsigned char code = static_cast<unsigned char>(text[i]);
        if (controls && code == '\n') {
            a.textColumn = 1;
            ++a.textRow;
            continue;
        }
        if (controls && code == '\r') {
            a.textColumn = 1;
            continue;
        }
        if (a.textColumn > windowColumns()) {
            if (!a.drawing.wrap) continue;
            a.textColumn = 1;
            ++a.textRow;
        }
        if (a.textRow > windowRows()) {
            scrollWindow(a.textRow - windowRows());
            a.textRow = static_cast<int16_t>(windowRows());
        }
        drawCellGlyph(code, (w.left - 1 + a.textColumn - 1) * 8, (w.top - 1 + a.textRow - 1) * cell, a.textColour);
        ++a.textColumn;
    }
}

}  // namespace dos::detail

namespace dos {

TextCursor _gettextposition() {
    const detail::Adapter& a = detail::adapter();
    return {a.textRow, a.textColumn};
}

int16_t _gettextcolor() { return detail::adapter().textColour; }

// Corners in either order, kept within the mode's grid; the cursor goes to
// the window's top left.
void _settextwindow(int16_t row1, int16_t column1, int16_t row2, int16_t column2) {
    detail::Adapter& a = detail::adapter();
    const int16_t rows = a.drawing.textRows, columns = static_cast<int16_t>(detail::currentVideoMode().textColumns);
    auto clampTo = [](int16_t v, int16_t most) { return std::clamp<int16_t>(v, 1, most); };
    detail::TextWindow& w = a.drawing.textWindow;
    w.top = clampTo(std::min(row1, row2), rows);
    w.bottom = clampTo(std::max(row1, row2), rows);
    w.left = clampTo(std::min(column1, column2), columns);
    w.right = clampTo(std::max(column1, column2), columns);
    a.textRow = a.textColumn = 1;
}

void _scrolltextwindow(int16_t rows) { detail::scrollWindow(rows); }

int16_t _wrapon(int16_t on) {
    detail::DrawingState& d = detail::adapter().drawing;
    const int16_t previous = d.wrap ? 1 : 0;
    d.wrap = on != 0;
    return previous;
}

int16_t _displaycursor(int16_t on) {
    detail::DrawingState& d = detail::adapter().drawing;
    const int16_t previous = d.cursorShown ? 1 : 0;
    d.cursorShown = on != 0;
    return previous;
}

void _outmem(const char* text, int16_t length) {
    if (text && length > 0) detail::outputText(text, static_cast<size_t>(length), false);
}

}  // namespace dos
