// The text screen: the console's teletype rules over 80x25 cells, and the
// cells drawn as the adapter's character generator draws them.
#include "graphics/internal/text_screen.h"

#include <algorithm>

#include "graphics/internal/cell_glyphs.h"
#include "graphics/internal/default_palettes.h"

namespace dos::detail {

namespace {

TextScreen& screen() {
    static TextScreen instance;
    return instance;
}

TextCell& cellAt(TextScreen& s, int row, int column) {
    return s.cells[static_cast<size_t>(row * textColumns + column)];
}

// Moves the cursor down a row, scrolling the screen up one row at the
// bottom; the new bottom row is blank.
void lineFeed(TextScreen& s) {
    if (s.cursorRow + 1 < textRows) {
        ++s.cursorRow;
        return;
    }
    std::copy(s.cells.begin() + textColumns, s.cells.end(), s.cells.begin());
    std::fill(s.cells.end() - textColumns, s.cells.end(), TextCell{});
}

void putCharacter(TextScreen& s, uint8_t code) {
    cellAt(s, s.cursorRow, s.cursorColumn).code = code;
    if (++s.cursorColumn == textColumns) {
        s.cursorColumn = 0;
        lineFeed(s);
    }
}

void writeByte(TextScreen& s, uint8_t byte) {
    switch (byte) {
    case '\a': ++s.bells; return;
    case '\b':
        if (s.cursorColumn > 0) --s.cursorColumn;
        return;
    case '\n':  // the C library's text streams make it a carriage return and line feed
        s.cursorColumn = 0;
        lineFeed(s);
        return;
    case '\r': s.cursorColumn = 0; return;
    case '\t':
        do putCharacter(s, ' ');
        while (s.cursorColumn % 8 != 0);
        return;
    default: putCharacter(s, byte);
    }
}

// The adapter's ninth column: the line-drawing characters repeat their
// eighth column so that their lines join; every other character has the
// background there.
bool repeatsEighthColumn(uint8_t code) { return code >= 0xC0 && code <= 0xDF; }

void drawCell(uint8_t* pixels, int index, const TextCell& cell, bool withCursor) {
    const int row = index / textColumns, column = index % textColumns;
    const uint8_t foreground = cell.attribute & 0x0F;
    const uint8_t background = (cell.attribute >> 4) & 0x07;
    const uint8_t* glyph = glyphs8x16[cell.code];
    const bool ninth = repeatsEighthColumn(cell.code);
    for (int line = 0; line < textCellHeight; ++line) {
        uint8_t* out =
            pixels + static_cast<size_t>(row * textCellHeight + line) * textScreenWidth + column * textCellWidth;
        const bool cursorLine = withCursor && line >= cursorFirstLine && line <= cursorLastLine;
        const uint8_t bits = cursorLine ? 0xFF : glyph[line];
        for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80 >> x)) ? foreground : background;
        out[8] = ninth && !cursorLine && (bits & 1) ? foreground : background;
    }
}

int cursorIndex(const TextScreen& s, bool cursorShown) {
    return cursorShown ? s.cursorRow * textColumns + s.cursorColumn : -1;
}

}  // namespace

void textScreenWrite(const char* bytes, size_t count) {
    if (adapter().mode != modeText80x25 || count == 0) return;
    TextScreen& s = screen();
    for (size_t i = 0; i < count; ++i) writeByte(s, static_cast<uint8_t>(bytes[i]));
}

void clearTextScreen() {
    screen() = TextScreen{};
}

const TextScreen& textScreen() { return screen(); }

const Dac& textPalette() {
    static const Dac dac{standard16Palette, 0, 0};
    return dac;
}

const uint8_t* textScreenPicture(bool cursorShown) {
    static std::array<uint8_t, textScreenWidth * textScreenHeight> picture{};
    static std::array<TextCell, textColumns * textRows> drawn{};
    static int drawnCursor = -1;
    static bool drawnOnce = false;
    const TextScreen& s = screen();
    const int cursor = cursorIndex(s, cursorShown);
    for (int i = 0; i < textColumns * textRows; ++i) {
        const TextCell& cell = s.cells[size_t(i)];
        if (drawnOnce && cell == drawn[size_t(i)] && (i == cursor) == (i == drawnCursor)) continue;
        drawCell(picture.data(), i, cell, i == cursor);
        drawn[size_t(i)] = cell;
    }
    drawnCursor = cursor;
    drawnOnce = true;
    return picture.data();
}

}  // namespace dos::detail
