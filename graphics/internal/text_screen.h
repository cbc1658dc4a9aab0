// The 80x25 text screen of BIOS mode 3: cells of a character code and an
// attribute, written the way the console shows standard output, and their
// picture in 9x16-pixel cells. Internal to graphics/.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/internal/adapter.h"

namespace dos::detail {

constexpr int textColumns = 80, textRows = 25;
constexpr int textCellWidth = 9, textCellHeight = 16;
constexpr int textScreenWidth = textColumns * textCellWidth;   // 720
constexpr int textScreenHeight = textRows * textCellHeight;    // 400
constexpr int textScreenColours = 16;
// Light grey on black: what the mode set and the console use.
constexpr uint8_t textDefaultAttribute = 0x07;
// The cursor is on for this many refreshes, then off for as many.
constexpr uint64_t cursorBlinkRefreshes = 8;
// Scan lines of the cell that the underline cursor covers.
constexpr int cursorFirstLine = 13, cursorLastLine = 14;

struct TextCell {
    uint8_t code = ' ';
    uint8_t attribute = textDefaultAttribute;  // low nibble foreground, bits 4-6 background
    bool operator==(const TextCell&) const = default;
};

struct TextScreen {
    std::array<TextCell, textColumns * textRows> cells{};  // row-major
    int cursorRow = 0, cursorColumn = 0;                    // from 0; the write position
    uint64_t bells = 0;  // bell characters written since the last clear
};

// Console output in text mode, as the console shows it: each byte is a
// character at the cursor, which moves on and wraps to the next row after
// column 80; "\b" moves back one column (not past column 1), "\n" starts the
// next row, "\r" returns to column 1, "\t" moves to the next multiple of 8,
// the bell counts in `bells` and leaves no mark; moving below row 25 scrolls
// the screen up one row. Outside text mode the bytes are dropped: setting
// text mode clears the screen, so nothing written meanwhile could show.
// On glibc the layer feeds standard output here itself; other hosts call it
// with what the program writes to standard output.
void textScreenWrite(const char* bytes, size_t count);

// Blank cells in the default attribute, cursor at the top left: what a
// switch to text mode does.
void clearTextScreen();

const TextScreen& textScreen();

// Whether the cursor shows in refresh `refresh` since the mode was set.
constexpr bool textCursorShown(uint64_t refresh) { return (refresh / cursorBlinkRefreshes) % 2 == 0; }

// The 16 colours of text mode as DAC entries (6-bit components), entries
// 16 to 255 black.
const Dac& textPalette();

// The screen's picture now: textScreenWidth x textScreenHeight pixels, one
// byte a pixel (palette index 0 to 15), with the cursor if cursorShown. Only
// the cells that changed since the last call, and those the cursor left or
// reached, are drawn again. Valid until the next call.
const uint8_t* textScreenPicture(bool cursorShown);

}  // namespace dos::detail
