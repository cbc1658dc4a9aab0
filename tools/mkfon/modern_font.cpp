/*
 * Turns stroke glyphs into the bytes of a Windows font file in three steps: glyphs are scaled and
 * centred on a grid, encoded as an FNT resource, then wrapped in an NE executable behind an MZ
 * header. Both builders grow a single byte vector, reserving zeroed space for headers and tables
 * and filling in offsets once the later parts have their positions. The order of the appends
 * therefore fixes the layout, and an offset must be taken just before its part is appended. Glyphs
 * are held in code order starting at firstChar.
 */
#include "tools/mkfon/modern_font.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "graphics/internal/fon_file.h"

namespace mkfon {
namespace {

using dos::fon::put16;
using dos::fon::put32;
using dos::fon::put8;
namespace fnt = dos::fon::fnt;
namespace mz = dos::fon::mz;
namespace ne = dos::fon::ne;
namespace res = dos::fon::res;

// Adds zeros up to the next multiple of unit, none if already there: 35 bytes with unit 16 become
// 48.
void padTo(std::vector<uint8_t>& b, size_t unit) {
    while (b.size() % unit) b.push_back(0);
}
// Stores a signed step in one byte, so -3 becomes 0xFD. -128 is refused although it would fit,
// because that byte value is the pen-up marker in vector fonts.
void delta(std::vector<uint8_t>& b, int d) {
    if (d < -127 || d > 127) throw std::runtime_error("stroke delta out of range");
    b.push_back(static_cast<uint8_t>(static_cast<int8_t>(d)));
}

}  // namespace

// Needs at least glyphCount entries in both vectors. Pen flags are carried over unchanged; only
// coordinates are scaled and moved.
std::vector<GridGlyph> placeGlyphs(const std::vector<HersheyGlyph>& hershey, const std::vector<int>& advances) {
    std::vector<GridGlyph> out(glyphCount);
    for (int i = 0; i < glyphCount; ++i) {
        const HersheyGlyph& h = hershey[i];
        GridGlyph& g = out[i];
        g.advance = advances[i];
        const int natural = gridScale * (h.right - h.left);
        // Splits the spare width evenly: natural 36 in an advance of 40 shifts by 2, in an advance
        // of 30 by -3. An odd spare unit stays on the right.
        const int shift = (g.advance - natural) / 2;
        for (const HersheyPoint& p : h.points)
            g.points.push_back({gridScale * (p.x - h.left) + shift, marginTop + gridScale * (p.y - hersheyTop), p.draw});
    }
    return out;
}

// avgWidthCode is a character code, not an index into glyphs. Offsets written into the header
// count from the start of the resource.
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
        // Steps are relative to the last point even across a pen lift. A move to (4,10) and a line
        // to (4,20) give: pen-up, 4, 10, 0, 10.
        int x = 0, y = 0;
        for (const HersheyPoint& p : g.points) {
            if (!p.draw) strokes.push_back(fnt::penUp);
            delta(strokes, p.x - x);
            delta(strokes, p.y - y);
            x = p.x;
            y = p.y;
        }
    }
    // One extra offset marks the end of the last glyph's strokes, so each glyph's data runs up to
    // the next entry's offset.
    offsets.push_back(static_cast<int>(strokes.size()));
    // The glyph table holds these offsets in 16 bits.
    if (strokes.size() > 0xFFFF) throw std::runtime_error("stroke data too large");

    std::vector<uint8_t> b(fnt::headerSizeV1 + fnt::vectorEntrySize(true) * (glyphCount + 1), 0);
    padTo(b, 2);
    const size_t bitsOffset = b.size();
    b.insert(b.end(), strokes.begin(), strokes.end());
    const size_t faceOffset = b.size();
    b.insert(b.end(), face.begin(), face.end());
    b.push_back(0);

    put16(b, fnt::version, 0x100);
    // Taken after the face name is appended, so the size covers the whole resource.
    put32(b, fnt::size, static_cast<uint32_t>(b.size()));
    const std::string copyright = "Strokes from the public-domain Hershey Roman Simplex";
    std::copy(copyright.begin(), copyright.end(), b.begin() + fnt::copyright);
    put16(b, fnt::type, fnt::typeVector);
    put16(b, fnt::points, pixHeight * 72 / 96);  // at 96 dpi
    put16(b, fnt::vertRes, 96);
    put16(b, fnt::horizRes, 96);
    put16(b, fnt::ascent, ascent);
    put16(b, fnt::internalLeading, internalLeading);
    put16(b, fnt::externalLeading, 0);
    put16(b, fnt::weight, 400);  // regular
    put8(b, fnt::charSet, 0);    // ANSI character set
    put16(b, fnt::pixWidth, 0);  // 0: proportional table
    put16(b, fnt::pixHeight, pixHeight);
    put8(b, fnt::pitchAndFamily, 0x30 | 0x01);  // modern family, variable pitch
    put16(b, fnt::avgWidth, avgWidth);
    put16(b, fnt::maxWidth, maxWidth);
    put8(b, fnt::firstChar, firstChar);
    put8(b, fnt::lastChar, lastChar);
    // This and the break character are stored relative to firstChar; with firstChar 32, a space
    // would be stored as 0.
    put8(b, fnt::defaultChar, defaultChar - firstChar);
    put8(b, fnt::breakChar, ' ' - firstChar);
    put16(b, fnt::widthBytes, 0);
    put32(b, fnt::device, 0);
    put32(b, fnt::face, static_cast<uint32_t>(faceOffset));
    put32(b, fnt::bitsOffset, static_cast<uint32_t>(bitsOffset));
    const size_t entry = fnt::vectorEntrySize(true);
    // Runs one past the glyphs to write the end entry, whose width is 0.
    for (int i = 0; i <= glyphCount; ++i) {
        put16(b, fnt::headerSizeV1 + entry * i, offsets[i]);
        put16(b, fnt::headerSizeV1 + entry * i + 2, i < glyphCount ? glyphs[i].advance : 0);
    }
    return b;
}

// Expects a resource from buildFnt: its leading bytes are copied into the font directory, and face
// must be the same name for both to agree.
std::vector<uint8_t> buildFon(const std::vector<uint8_t>& resource, const std::string& face) {
    constexpr size_t neAt = 0x40;
    constexpr int shift = 4;
    // Resource positions and lengths are stored in units of 16 bytes, so both resources must start
    // on such a boundary.
    constexpr size_t unit = 1u << shift;
    std::vector<uint8_t> b;
    b.reserve(1024);  // the headers and tables; the resource itself is appended later
    b.resize(neAt + ne::headerSize, 0);
    put16(b, 0, mz::magic);
    put16(b, 2, static_cast<unsigned>(neAt + ne::headerSize));  // bytes in the last page
    put16(b, 4, 1);       // pages
    put16(b, 8, 4);       // header paragraphs
    put16(b, 0x0C, 0xFFFF);
    put16(b, 0x18, 0x40);
    put32(b, mz::neOffset, neAt);

    // Resource table: alignment, FONTDIR type, FONT type, end, names.
    const size_t table = b.size();
    constexpr size_t typeSize = res::typeRecordSize + res::nameRecordSize;  // one resource of each type
    const size_t dirType = table + res::firstType, fontType = dirType + typeSize;
    const size_t dirName = dirType + res::typeRecordSize, fontName = fontType + res::typeRecordSize;
    // After the two types: the end of the list, a zero type record and the names.
    const size_t fontdirName = res::firstType + 2 * typeSize + 2;
    // The extra 9 bytes are the length-prefixed type name (1 + 7) and the zero that ends the
    // names.
    b.resize(table + fontdirName + 8 + 1, 0);
    put16(b, table + res::alignShift, shift);
    put16(b, dirType + res::typeId, res::typeFontDirectory);
    put16(b, dirType + res::typeCount, 1);
    put16(b, fontType + res::typeId, res::typeFont);
    put16(b, fontType + res::typeCount, 1);
    // The literal is split because "\x07F" would be read as the single character 0x7F.
    const std::string fontdir = "\x07" "FONTDIR";
    std::copy(fontdir.begin(), fontdir.end(), b.begin() + table + fontdirName);

    // Resident name: the module name with ordinal 0.
    const size_t resident = b.size();
    std::string module;
    for (char c : face)
        if (std::isalnum(static_cast<unsigned char>(c))) module.push_back(static_cast<char>(std::toupper(c)));
    // Names here carry a length byte in front: "modern" is stored as 6 and "MODERN".
    b.push_back(static_cast<uint8_t>(module.size()));
    b.insert(b.end(), module.begin(), module.end());
    // Two bytes of ordinal, then a zero length that ends the name table.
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
    // Two 16-bit words: the number of fonts and the ordinal of the first, which matches the id
    // 0x8001 given to the font resource below.
    b.insert(b.end(), {1, 0, 1, 0});
    b.insert(b.end(), resource.begin(), resource.begin() + fnt::directoryCopy);
    b.insert(b.end(), {0, 0, 0, 0, 0});
    b.insert(b.end(), face.begin(), face.end());
    b.push_back(0);
    // Measured before padding, so the length written below has to round up: 125 bytes give (125 +
    // 15) >> 4 = 8 units. The font's size is measured after padding and divides exactly.
    const size_t dirSize = b.size() - dir;
    padTo(b, unit);
    const size_t font = b.size();
    b.insert(b.end(), resource.begin(), resource.end());
    padTo(b, unit);
    const size_t fontSize = b.size() - font;

    put16(b, dirName + res::nameOffset, static_cast<unsigned>(dir >> shift));
    put16(b, dirName + res::nameLength, static_cast<unsigned>((dirSize + unit - 1) >> shift));
    put16(b, dirName + res::nameFlags, 0x0050);
    // With the high bit clear, the id is an offset from the resource table to the name string;
    // 0x8001 below has it set and means the number 1.
    put16(b, dirName + res::nameId, static_cast<unsigned>(fontdirName));
    put16(b, fontName + res::nameOffset, static_cast<unsigned>(font >> shift));
    put16(b, fontName + res::nameLength, static_cast<unsigned>(fontSize >> shift));
    put16(b, fontName + res::nameFlags, 0x1030);
    put16(b, fontName + res::nameId, 0x8001);

    // NE header; its table offsets are relative to itself.
    auto fromNe = [&](size_t at) { return static_cast<unsigned>(at - neAt); };
    put16(b, neAt, ne::magic);
    put8(b, neAt + ne::linkerVersion, 5);
    put8(b, neAt + ne::linkerRevision, 1);
    put16(b, neAt + ne::entryTable, fromNe(modtab));
    put16(b, neAt + ne::entryTableSize, 0);
    put16(b, neAt + ne::flags, 0x8300);
    put16(b, neAt + ne::nonResidentSize, static_cast<unsigned>(nonResidentSize));
    // There are no segments, so the empty segment table shares its position with the resource
    // table.
    put16(b, neAt + ne::segmentTable, fromNe(table));
    put16(b, neAt + ne::resourceTable, fromNe(table));
    put16(b, neAt + ne::residentNames, fromNe(resident));
    put16(b, neAt + ne::moduleReferences, fromNe(modtab));
    put16(b, neAt + ne::importedNames, fromNe(modtab));
    // Unlike the other tables, this one is located from the start of the file, hence no fromNe.
    put32(b, neAt + ne::nonResidentNames, static_cast<uint32_t>(nonResident));
    put16(b, neAt + ne::alignShift, shift);
    put8(b, neAt + ne::targetSystem, 2);  // target system byte that font files carry
    put16(b, neAt + ne::expectedVersion, 0x0300);
    return b;
}

}  // namespace mkfon
