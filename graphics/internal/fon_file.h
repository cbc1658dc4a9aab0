// Reading .FON font files (a resource-only NE executable holding FNT font
// resources) and single FNT resources into font records. Every read is
// bounds-checked against the data given; a damaged file is rejected whole.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dos::fon {

// One point of a vector glyph in grid units, origin at the top left of the
// character cell, y down. draw: a line from the previous point to this one;
// otherwise the pen moves here without drawing.
struct StrokePoint {
    int16_t x, y;
    bool draw;
};

struct Glyph {
    uint32_t first = 0;  // vector: first point in Font::strokes; raster: first byte in Font::bits
    uint32_t count = 0;  // vector: number of points
    uint16_t advance = 0;  // grid units (vector) or pixels (raster, also the bitmap width)
};

struct Font {
    std::string face;
    bool vector = false;
    uint16_t version = 0;
    uint16_t points = 0;
    uint16_t ascent = 0;
    uint16_t pixWidth = 0;
    uint16_t pixHeight = 0;
    uint16_t avgWidth = 0;
    uint16_t maxWidth = 0;
    uint16_t weight = 0;
    uint8_t italic = 0;
    uint8_t charSet = 0;
    uint8_t pitchAndFamily = 0;
    uint8_t firstChar = 0;
    uint8_t lastChar = 0;
    uint8_t defaultChar = 0;  // absolute code (the file stores it relative to firstChar)
    std::vector<Glyph> glyphs;  // firstChar .. lastChar
    std::vector<StrokePoint> strokes;  // vector points of all glyphs
    std::vector<uint8_t> bits;  // raster bitmaps: byte columns of pixHeight rows each

    // Glyph for a code, the default character for codes outside the range.
    const Glyph& glyphFor(uint8_t code) const {
        if (code < firstChar || code > lastChar) code = defaultChar;
        return glyphs[code - firstChar];
    }
};

// Results below 0 are failures.
constexpr int errTruncated = -1;   // a structure reaches past the end of the data
constexpr int errFormat = -2;      // not a font file, or an unknown version or form
constexpr int errNoFonts = -3;     // the container holds no FONT resource
constexpr int errInconsistent = -4;  // fields contradict each other (order, sizes, ranges)
constexpr int errOpen = -5;        // the file cannot be read
constexpr int errTooLarge = -6;    // shared data would decode to more than any font file holds

// Parses one FNT resource. Returns 0 and fills font, or an error.
int parseFnt(const uint8_t* data, size_t size, Font& font);
// Parses a .FON container (or a bare FNT) and appends its fonts. Returns the
// number of fonts appended, or an error (nothing appended then).
int parseFon(const uint8_t* data, size_t size, std::vector<Font>& out);
// Reads a file and parses it like parseFon.
int readFonFile(const char* path, std::vector<Font>& out);

// Pixels a vector advance of adv grid units takes at a given average width:
// adv * width / avgWidth, rounded to the nearest pixel. Shared by the renderer
// and the font builder so that the builder's width fit sees the same pixels.
inline int scaledAdvance(int adv, int width, int avgWidth) {
    return static_cast<int>(std::floor(static_cast<double>(adv) * width / avgWidth + 0.5));
}

}  // namespace dos::fon
