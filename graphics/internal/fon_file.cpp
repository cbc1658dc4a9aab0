// .FON container and FNT resource reader. All offsets are checked against
// the bytes given before they are read; sizes are computed in 64 bits so no
// sum can wrap.
#include "graphics/internal/fon_file.h"

#include <cstdio>
#include <memory>

namespace dos::fon {
namespace {

// A bounds-checked little-endian view of some bytes.
struct Bytes {
    const uint8_t* data;
    uint64_t size;

    bool has(uint64_t off, uint64_t len) const { return off <= size && len <= size - off; }
    uint8_t u8(uint64_t off) const { return data[off]; }
    uint16_t u16(uint64_t off) const { return static_cast<uint16_t>(data[off] | data[off + 1] << 8); }
    uint32_t u32(uint64_t off) const {
        return static_cast<uint32_t>(u16(off)) | static_cast<uint32_t>(u16(off + 2)) << 16;
    }
};

constexpr uint16_t typeFont = 0x8008;
constexpr uint64_t maxFileSize = 16u << 20;  // far beyond any real font file
// Decoded glyph data one file may expand to. Any number of FONT resources may
// point at the same bytes, so a small damaged file could otherwise claim far
// more memory than it holds; real font files decode to a tiny fraction of this.
constexpr uint64_t maxDecodedBytes = 64u << 20;

// Header offsets shared by all FNT versions.
constexpr int offType = 66, offPoints = 68, offAscent = 74, offItalic = 80, offWeight = 83,
              offCharSet = 85, offPixWidth = 86, offPixHeight = 88, offPitchAndFamily = 90,
              offAvgWidth = 91, offMaxWidth = 93, offFirstChar = 95, offLastChar = 96,
              offDefaultChar = 97, offFace = 105, offBitsOffset = 113;

uint64_t headerSize(uint16_t version) {
    switch (version) {
    case 0x100: return 117;
    case 0x200: return 118;
    case 0x300: return 148;
    default: return 0;
    }
}

// Vector strokes: per glyph, a run of (dx, dy) pairs; a lone marker value
// lifts the pen for the one pair after it. Coordinates are bytes unless the
// grid is larger than 128, then words.
int parseStrokes(const Bytes& fnt, uint64_t tableOff, uint64_t bitsOff, Font& font, uint64_t& budget) {
    const int chars = font.lastChar - font.firstChar + 1;
    const bool proportional = font.pixWidth == 0;
    const uint64_t entrySize = proportional ? 4 : 2;
    const bool wide = font.pixHeight > 128 || font.maxWidth > 128;
    const uint64_t coordSize = wide ? 2 : 1;
    if (!fnt.has(tableOff, entrySize * (chars + 1))) return errTruncated;
    if (!fnt.has(bitsOff, 0)) return errTruncated;

    font.glyphs.resize(chars);
    for (int i = 0; i < chars; ++i) {
        const uint64_t e = tableOff + entrySize * i;
        const uint64_t start = bitsOff + fnt.u16(e);
        const uint64_t end = bitsOff + fnt.u16(e + entrySize);
        if (end < start) return errInconsistent;
        if (!fnt.has(start, end - start)) return errTruncated;
        const uint64_t most = (end - start) / (2 * coordSize) * sizeof(StrokePoint);
        if (most > budget) return errTooLarge;
        Glyph& g = font.glyphs[i];
        g.advance = proportional ? fnt.u16(e + 2) : font.pixWidth;
        g.first = static_cast<uint32_t>(font.strokes.size());

        auto coord = [&](uint64_t at) -> int {
            return wide ? static_cast<int16_t>(fnt.u16(at)) : static_cast<int8_t>(fnt.u8(at));
        };
        const int marker = wide ? -32768 : -128;
        int x = 0, y = 0;
        bool penUp = false;
        for (uint64_t p = start; p < end;) {
            if (end - p < coordSize) return errInconsistent;
            if (coord(p) == marker) {
                penUp = true;
                p += coordSize;
                continue;
            }
            if (end - p < 2 * coordSize) return errInconsistent;
            x += coord(p);
            y += coord(p + coordSize);
            p += 2 * coordSize;
            if (x < -32768 || x > 32767 || y < -32768 || y > 32767) return errInconsistent;
            font.strokes.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), !penUp});
            penUp = false;
        }
        g.count = static_cast<uint32_t>(font.strokes.size()) - g.first;
        budget -= g.count * sizeof(StrokePoint);
    }
    return 0;
}

// Raster glyphs (versions 2 and 3): a table of (width, offset from the FNT's
// start); each bitmap is ceil(width / 8) byte columns of pixHeight rows. The
// FNT is kept whole and glyphs point into it.
int parseBitmaps(const Bytes& fnt, uint64_t tableOff, Font& font, uint64_t& budget) {
    const int chars = font.lastChar - font.firstChar + 1;
    const bool v3 = font.version == 0x300;
    const uint64_t entrySize = v3 ? 6 : 4;
    if (!fnt.has(tableOff, entrySize * chars)) return errTruncated;

    font.glyphs.resize(chars);
    for (int i = 0; i < chars; ++i) {
        const uint64_t e = tableOff + entrySize * i;
        const uint16_t width = fnt.u16(e);
        const uint64_t off = v3 ? fnt.u32(e + 2) : fnt.u16(e + 2);
        const uint64_t bytes = static_cast<uint64_t>((width + 7) / 8) * font.pixHeight;
        if (!fnt.has(off, bytes)) return errTruncated;
        font.glyphs[i].advance = width;
        font.glyphs[i].first = static_cast<uint32_t>(off);
    }
    if (fnt.size > budget) return errTooLarge;
    budget -= fnt.size;
    font.bits.assign(fnt.data, fnt.data + fnt.size);
    return 0;
}

// parseFnt, drawing the decoded glyph data from a budget shared by the fonts
// of one file.
int parseFntWithin(const uint8_t* data, size_t size, Font& font, uint64_t& budget) {
    Bytes all{data, size};
    if (!all.has(0, 6)) return errTruncated;
    const uint16_t version = all.u16(0);
    const uint64_t header = headerSize(version);
    if (header == 0) return errFormat;
    const uint64_t dfSize = all.u32(2);
    if (dfSize < header) return errInconsistent;
    if (dfSize > all.size) return errTruncated;
    const Bytes fnt{data, dfSize};

    font = Font{};
    font.version = version;
    const uint16_t type = fnt.u16(offType);
    if (type & 0x04) return errFormat;  // bitmaps at a memory address, not in the file
    font.vector = type & 0x01;
    font.points = fnt.u16(offPoints);
    font.ascent = fnt.u16(offAscent);
    font.italic = fnt.u8(offItalic);
    font.weight = fnt.u16(offWeight);
    font.charSet = fnt.u8(offCharSet);
    font.pixWidth = fnt.u16(offPixWidth);
    font.pixHeight = fnt.u16(offPixHeight);
    font.pitchAndFamily = fnt.u8(offPitchAndFamily);
    font.avgWidth = fnt.u16(offAvgWidth);
    font.maxWidth = fnt.u16(offMaxWidth);
    font.firstChar = fnt.u8(offFirstChar);
    font.lastChar = fnt.u8(offLastChar);
    if (font.pixHeight == 0 || font.lastChar < font.firstChar) return errInconsistent;
    if (font.vector && font.avgWidth == 0) return errInconsistent;
    const int defaultChar = font.firstChar + fnt.u8(offDefaultChar);
    font.defaultChar = static_cast<uint8_t>(defaultChar <= font.lastChar ? defaultChar : font.firstChar);

    const uint64_t faceOff = fnt.u32(offFace);
    if (faceOff < header || faceOff >= fnt.size) return errTruncated;
    for (uint64_t p = faceOff; p < fnt.size && fnt.u8(p) != 0; ++p) font.face.push_back(static_cast<char>(fnt.u8(p)));

    if (font.vector) return parseStrokes(fnt, header, fnt.u32(offBitsOffset), font, budget);
    if (version == 0x100) return errFormat;  // single-strike raster fonts are not read
    return parseBitmaps(fnt, header, font, budget);
}

}  // namespace

int parseFnt(const uint8_t* data, size_t size, Font& font) {
    uint64_t budget = maxDecodedBytes;
    return parseFntWithin(data, size, font, budget);
}

int parseFon(const uint8_t* data, size_t size, std::vector<Font>& out) {
    const Bytes file{data, size};
    if (file.has(0, 2) && file.u16(0) == 0x5A4D) {
        // MZ stub, then the NE header; the resource table offset is relative to it.
        if (!file.has(0x3C, 4)) return errTruncated;
        const uint64_t ne = file.u32(0x3C);
        if (!file.has(ne, 0x40)) return errTruncated;
        if (file.u16(ne) != 0x454E) return errFormat;
        const uint64_t table = ne + file.u16(ne + 0x24);
        if (!file.has(table, 2)) return errTruncated;
        const unsigned shift = file.u16(table);
        if (shift > 16) return errFormat;

        std::vector<Font> fonts;
        uint64_t budget = maxDecodedBytes;
        // The type list only runs forwards (each record is at least 8 bytes),
        // so it ends at its zero type or at the end of the file.
        for (uint64_t p = table + 2;;) {
            if (!file.has(p, 2)) return errTruncated;
            const uint16_t type = file.u16(p);
            if (type == 0) break;
            if (!file.has(p, 8)) return errTruncated;
            const uint64_t count = file.u16(p + 2);
            p += 8;
            if (!file.has(p, 12 * count)) return errTruncated;
            if (type == typeFont) {
                for (uint64_t k = 0; k < count; ++k) {
                    const uint64_t info = p + 12 * k;
                    const uint64_t off = static_cast<uint64_t>(file.u16(info)) << shift;
                    const uint64_t len = static_cast<uint64_t>(file.u16(info + 2)) << shift;
                    if (len == 0) return errInconsistent;
                    if (!file.has(off, len)) return errTruncated;
                    Font font;
                    if (int r = parseFntWithin(data + off, len, font, budget); r < 0) return r;
                    fonts.push_back(std::move(font));
                }
            }
            p += 12 * count;
        }
        if (fonts.empty()) return errNoFonts;
        const int n = static_cast<int>(fonts.size());
        for (Font& f : fonts) out.push_back(std::move(f));
        return n;
    }
    // A bare FNT resource.
    Font font;
    if (int r = parseFnt(data, size, font); r < 0) return r;
    out.push_back(std::move(font));
    return 1;
}

int readFonFile(const char* path, std::vector<Font>& out) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path, "rb"), std::fclose);
    if (!f) return errOpen;
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, f.get())) > 0;) {
        data.insert(data.end(), chunk, chunk + got);
        if (data.size() > maxFileSize) return errFormat;
    }
    return parseFon(data.data(), data.size(), out);
}

}  // namespace dos::fon
