// Reading a picture of the 80x25 text screen back as text: each 9x16 cell is
// matched against the 8x16 glyphs, and the cell with the underline cursor
// is found when the cursor shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/internal/cell_glyphs.h"
#include "graphics/internal/text_screen.h"
#include "support/indexed_png.h"

namespace orvex::testing {

struct ScreenText {
    bool ok = false;                // the picture has the text screen's size
    std::vector<std::string> rows;  // 25 rows, trailing blanks removed; '?' for a cell no glyph matches
    int cursorRow = -1, cursorColumn = -1;  // -1 when no cursor shows
};

// pixels: 720 x 400 palette indices, 0 the background.
inline ScreenText readScreenText(const std::vector<uint8_t>& pixels, int width, int height) {
    using namespace dos::detail;
    ScreenText text;
    if (width != textScreenWidth || height != textScreenHeight || pixels.size() < size_t(width) * height) return text;
    text.ok = true;
    auto matches = [](const uint8_t (&cell)[16], int code, bool skipCursorLines) {
        for (int line = 0; line < textCellHeight; ++line) {
            if (skipCursorLines && line >= cursorFirstLine && line <= cursorLastLine) continue;
            if (cell[line] != glyphs8x16[code][line]) return false;
        }
        return true;
    };
    // Printable ASCII first, so that a glyph shared by several codes reads
    // as the plain character.
    std::vector<int> order;
    for (int code = 32; code < 127; ++code) order.push_back(code);
    for (int code = 0; code < 256; ++code)
        if (code < 32 || code >= 127) order.push_back(code);
    // The first code in that order whose glyph the cell shows; -1 for none.
    auto glyphOf = [&](const uint8_t (&cell)[16], bool skipCursorLines) {
        for (int code : order)
            if (matches(cell, code, skipCursorLines)) return code;
        return -1;
    };
    for (int row = 0; row < textRows; ++row) {
        std::string line;
        for (int column = 0; column < textColumns; ++column) {
            uint8_t cell[16] = {};
            for (int y = 0; y < textCellHeight; ++y)
                for (int x = 0; x < 8; ++x)
                    if (pixels[size_t(row * textCellHeight + y) * width + column * textCellWidth + x] != 0)
                        cell[y] |= uint8_t(0x80 >> x);
            int code = glyphOf(cell, false);
            if (code < 0 && cell[cursorFirstLine] == 0xFF && cell[cursorLastLine] == 0xFF) {
                code = glyphOf(cell, true);
                if (code >= 0) {
                    text.cursorRow = row;
                    text.cursorColumn = column;
                }
            }
            line += code < 0 ? '?' : char(code);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text.rows.push_back(line);
    }
    return text;
}

// The text of a snapshot file; not ok when it cannot be read.
inline ScreenText readScreenText(const std::filesystem::path& png) {
    const IndexedPng picture = readIndexedPng(png);
    return readScreenText(picture.pixels, picture.width, picture.height);
}

}  // namespace orvex::testing
