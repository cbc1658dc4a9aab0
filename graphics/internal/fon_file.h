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

// ---- The format's layout ---------------------------------------------------
// Byte offsets of the fields that the reader, the font builder and the tests
// use, and the one little-endian reader and writer of them.

namespace mz {  // the DOS stub at the start of a .FON
constexpr uint16_t magic = 0x5A4D;  // "MZ"
constexpr size_t neOffset = 0x3C;   // DWORD: file offset of the NE header
}  // namespace mz

namespace ne {  // the NE header; its table offsets are relative to its start
constexpr uint16_t magic = 0x454E;  // "NE"
constexpr size_t headerSize = 0x40;
constexpr size_t linkerVersion = 0x02, linkerRevision = 0x03, entryTable = 0x04, entryTableSize = 0x06,
                 flags = 0x0C, nonResidentSize = 0x20, segmentTable = 0x22, resourceTable = 0x24,
                 residentNames = 0x26, moduleReferences = 0x28, importedNames = 0x2A,
                 nonResidentNames = 0x2C,  // DWORD, a file offset
                 alignShift = 0x32, targetSystem = 0x36, expectedVersion = 0x3E;
}  // namespace ne

namespace res {  // the resource table: an alignment shift, then type records
constexpr size_t alignShift = 0;
constexpr size_t firstType = 2;
constexpr size_t typeRecordSize = 8;  // id, count, a reserved DWORD; then the count's name records
constexpr size_t typeId = 0, typeCount = 2;
constexpr size_t nameRecordSize = 12;
constexpr size_t nameOffset = 0, nameLength = 2, nameFlags = 4, nameId = 6;  // offset and length in alignment units
constexpr uint16_t typeFontDirectory = 0x8007, typeFont = 0x8008;
}  // namespace res

namespace fnt {  // the FNT header, shared by all versions up to bitsOffset
constexpr size_t version = 0, size = 2, copyright = 6, type = 66, points = 68, vertRes = 70, horizRes = 72,
                 ascent = 74, internalLeading = 76, externalLeading = 78, italic = 80, weight = 83,
                 charSet = 85, pixWidth = 86, pixHeight = 88, pitchAndFamily = 90, avgWidth = 91,
                 maxWidth = 93, firstChar = 95, lastChar = 96, defaultChar = 97, breakChar = 98,
                 widthBytes = 99, device = 101, face = 105, bitsPointer = 109, bitsOffset = 113;
constexpr size_t copyrightSize = 60;
constexpr size_t directoryCopy = 109;  // the header bytes a font directory entry repeats
constexpr size_t headerSizeV1 = 117, headerSizeV2 = 118, headerSizeV3 = 148;
constexpr uint16_t typeVector = 0x01, typeBitsInMemory = 0x04;
constexpr uint8_t penUp = 0x80;  // vector strokes with byte coordinates: the next pair moves
// The glyph table after the header: per code, then one more entry that ends
// the last glyph. Vector proportional entries are (offset, advance), fixed
// ones (offset); offsets count from bitsOffset.
constexpr size_t vectorEntrySize(bool proportional) { return proportional ? 4 : 2; }
// Raster tables (versions 2 and 3) have (advance, offset from the FNT's
// start), the offset a WORD in version 2 and a DWORD in version 3.
constexpr size_t rasterEntrySize(bool v3) { return v3 ? 6 : 4; }
}  // namespace fnt

inline uint16_t get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
inline uint32_t get32(const uint8_t* at) {
    return static_cast<uint32_t>(get16(at)) | static_cast<uint32_t>(get16(at + 2)) << 16;
}
inline void put8(std::vector<uint8_t>& b, size_t at, unsigned v) { b[at] = static_cast<uint8_t>(v); }
inline void put16(std::vector<uint8_t>& b, size_t at, unsigned v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// ---- Decoded fonts -----------------------------------------------------------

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
constexpr int errFormat = -2;      // not a font file (nor a regular file), or an unknown version or form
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

// The pixel offset of a stroke coordinate of v grid units at a scale of
// pixels per grid unit, to the nearest pixel. Shared in the same way, so the
// builder's ink fit sees the pixels the renderer draws.
inline int scaledCoordinate(int v, double scale) { return static_cast<int>(std::floor(v * scale + 0.5)); }

}  // namespace dos::fon
