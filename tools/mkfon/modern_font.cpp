#include "tools/mkfon/modern_font.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace mkfon {
namespace {

void put8(std::vector<uint8_t>& b, size_t at, int v) { b[at] = static_cast<uint8_t>(v); }
void put16(std::vector<uint8_t>& b, size_t at, int v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put16(b, at, static_cast<int>(v & 0xFFFF));
    put16(b, at + 2, static_cast<int>(v >> 16));
}
void padTo(std::vector<uint8_t>& b, size_t unit) {
    while (b.size() % unit) b.push_back(0);
}
void delta(std::vector<uint8_t>& b, int d) {
    if (d < -127 || d > 127) throw std::runtime_error("stroke delta out of range");
    b.push_back(static_cast<uint8_t>(static_cast<int8_t>(d)));
}

constexpr size_t fntHeaderSize = 117;  // version 0x100
constexpr int penUp = 0x80;

}  // namespace

std::vector<GridGlyph> placeGlyphs(const std::vector<HersheyGlyph>& hershey, const std::vector<int>& advances) {
    std::vector<GridGlyph> out(glyphCount);
    for (int i = 0; i < glyphCount; ++i) {
        const HersheyGlyph& h = hershey[i];
        GridGlyph& g = out[i];
        g.advance = advances[i];
        const int natural = gridScale * (h.right - h.left);
        const int shift = (g.advance - natural) / 2;
        for (const HersheyPoint& p : h.points)
            g.points.push_back({gridScale * (p.x - h.left) + shift, marginTop + gridScale * (p.y - hersheyTop), p.draw});
    }
    return out;
}

std::vector<uint8_t> buildFnt(const std::vector<GridGlyph>& glyphs, const std::string& face, int avgWidthCode) {
    std::vector<int> advances;
    for (const GridGlyph& g : glyphs) advances.push_back(g.advance);
    const int avgWidth = glyphs[avgWidthCode - firstChar].advance;
    const int maxWidth = *std::max_element(advances.begin(), advances.end());

    // Strokes: each run starts with the pen-up marker and a move from the
    // previous point (the cell origin at the glyph's start).
    std::vector<uint8_t> strokes;
    std::vector<int> offsets;
    for (const GridGlyph& g : glyphs) {
        offsets.push_back(static_cast<int>(strokes.size()));
        int x = 0, y = 0;
        for (const HersheyPoint& p : g.points) {
            if (!p.draw) strokes.push_back(penUp);
            delta(strokes, p.x - x);
            delta(strokes, p.y - y);
            x = p.x;
            y = p.y;
        }
    }
    offsets.push_back(static_cast<int>(strokes.size()));
    if (strokes.size() > 0xFFFF) throw std::runtime_error("stroke data too large");

    std::vector<uint8_t> b(fntHeaderSize + 4 * (glyphCount + 1), 0);
    padTo(b, 2);
    const size_t bitsOffset = b.size();
    b.insert(b.end(), strokes.begin(), strokes.end());
    const size_t faceOffset = b.size();
    b.insert(b.end(), face.begin(), face.end());
    b.push_back(0);

    put16(b, 0, 0x100);  // dfVersion
    put32(b, 2, static_cast<uint32_t>(b.size()));
    const std::string copyright = "Strokes from the public-domain Hershey Roman Simplex";
    std::copy(copyright.begin(), copyright.end(), b.begin() + 6);
    put16(b, 66, 1);  // dfType: vector
    put16(b, 68, pixHeight * 72 / 96);  // dfPoints at 96 dpi
    put16(b, 70, 96);
    put16(b, 72, 96);
    put16(b, 74, ascent);
    put16(b, 76, internalLeading);
    put16(b, 78, 0);
    put16(b, 83, 400);  // dfWeight: regular
    put8(b, 85, 0);     // ANSI character set
    put16(b, 86, 0);    // dfPixWidth 0: proportional table
    put16(b, 88, pixHeight);
    put8(b, 90, 0x30 | 0x01);  // modern family, variable pitch
    put16(b, 91, avgWidth);
    put16(b, 93, maxWidth);
    put8(b, 95, firstChar);
    put8(b, 96, lastChar);
    put8(b, 97, defaultChar - firstChar);
    put8(b, 98, ' ' - firstChar);
    put16(b, 99, 0);
    put32(b, 101, 0);
    put32(b, 105, static_cast<uint32_t>(faceOffset));
    put32(b, 113, static_cast<uint32_t>(bitsOffset));
    for (int i = 0; i <= glyphCount; ++i) {
        put16(b, fntHeaderSize + 4 * i, offsets[i]);
        put16(b, fntHeaderSize + 4 * i + 2, i < glyphCount ? glyphs[i].advance : 0);
    }
    return b;
}

std::vector<uint8_t> buildFon(const std::vector<uint8_t>& fnt, const std::string& face) {
    constexpr size_t neAt = 0x40;
    constexpr int shift = 4;
    constexpr size_t unit = 1u << shift;
    std::vector<uint8_t> b(neAt + 0x40, 0);
    put16(b, 0, 0x5A4D);  // "MZ"
    put16(b, 2, static_cast<int>(neAt + 0x40));  // bytes in the last page
    put16(b, 4, 1);       // pages
    put16(b, 8, 4);       // header paragraphs
    put16(b, 0x0C, 0xFFFF);
    put16(b, 0x18, 0x40);
    put32(b, 0x3C, neAt);

    // Resource table: alignment, FONTDIR type, FONT type, end, names.
    const size_t table = b.size();
    const size_t tableSize = 2 + (8 + 12) * 2 + 2 + 8 + 1;
    b.resize(table + tableSize, 0);
    const size_t fontdirName = 2 + (8 + 12) * 2 + 2;
    put16(b, table, shift);
    put16(b, table + 2, 0x8007);
    put16(b, table + 4, 1);
    put16(b, table + 22, 0x8008);
    put16(b, table + 24, 1);
    const std::string fontdir = "\x07" "FONTDIR";
    std::copy(fontdir.begin(), fontdir.end(), b.begin() + table + fontdirName);

    // Resident name: the module name with ordinal 0.
    const size_t resident = b.size();
    std::string module;
    for (char c : face)
        if (std::isalnum(static_cast<unsigned char>(c))) module.push_back(static_cast<char>(std::toupper(c)));
    b.push_back(static_cast<uint8_t>(module.size()));
    b.insert(b.end(), module.begin(), module.end());
    b.insert(b.end(), {0, 0, 0});
    const size_t modtab = b.size();
    b.insert(b.end(), {0, 0});  // empty imported-names and entry tables
    const size_t nonResident = b.size();
    const std::string description = "FONTRES 100,96,96 : " + face;
    b.push_back(static_cast<uint8_t>(description.size()));
    b.insert(b.end(), description.begin(), description.end());
    b.insert(b.end(), {0, 0, 0});
    const size_t nonResidentSize = b.size() - nonResident;
    padTo(b, unit);

    // FONTDIR: one entry, the FNT header through dfFace, a reserved DWORD,
    // an empty device name and the face name.
    const size_t dir = b.size();
    b.insert(b.end(), {1, 0, 1, 0});
    b.insert(b.end(), fnt.begin(), fnt.begin() + 109);
    b.insert(b.end(), {0, 0, 0, 0, 0});
    b.insert(b.end(), face.begin(), face.end());
    b.push_back(0);
    const size_t dirSize = b.size() - dir;
    padTo(b, unit);
    const size_t font = b.size();
    b.insert(b.end(), fnt.begin(), fnt.end());
    padTo(b, unit);
    const size_t fontSize = b.size() - font;

    put16(b, table + 10, static_cast<int>(dir >> shift));
    put16(b, table + 12, static_cast<int>((dirSize + unit - 1) >> shift));
    put16(b, table + 14, 0x0050);
    put16(b, table + 16, static_cast<int>(fontdirName));
    put16(b, table + 30, static_cast<int>(font >> shift));
    put16(b, table + 32, static_cast<int>(fontSize >> shift));
    put16(b, table + 34, 0x1030);
    put16(b, table + 36, 0x8001);

    // NE header; its table offsets are relative to itself.
    const size_t ne = neAt;
    b[ne] = 'N';
    b[ne + 1] = 'E';
    put8(b, ne + 2, 5);
    put8(b, ne + 3, 1);
    put16(b, ne + 0x04, static_cast<int>(modtab - ne));
    put16(b, ne + 0x06, 0);
    put16(b, ne + 0x0C, 0x8300);
    put16(b, ne + 0x20, static_cast<int>(nonResidentSize));
    put16(b, ne + 0x22, static_cast<int>(table - ne));
    put16(b, ne + 0x24, static_cast<int>(table - ne));
    put16(b, ne + 0x26, static_cast<int>(resident - ne));
    put16(b, ne + 0x28, static_cast<int>(modtab - ne));
    put16(b, ne + 0x2A, static_cast<int>(modtab - ne));
    put32(b, ne + 0x2C, static_cast<uint32_t>(nonResident));
    put16(b, ne + 0x32, shift);
    put8(b, ne + 0x36, 2);  // target system byte that font files carry
    put16(b, ne + 0x3E, 0x0300);
    return b;
}

}  // namespace mkfon
