// Small vector FNT resources built byte by byte, for the font tests and as
// seeds of the font-file fuzzer (fuzz/fon_seeds.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/internal/fon_file.h"

namespace orvex::testing {

// The fixed fields of a bare vector FNT of version 0x100 for the codes first
// to last, 10 grid units high, in b, which already holds the header and
// the glyph table.
inline void vectorHeader(std::vector<uint8_t>& b, int first, int last, int avgWidth, int pixWidth = 0) {
    namespace fnt = dos::fon::fnt;
    dos::fon::put16(b, fnt::version, 0x100);
    dos::fon::put32(b, fnt::size, static_cast<uint32_t>(b.size()));
    dos::fon::put16(b, fnt::type, fnt::typeVector);
    dos::fon::put16(b, fnt::pixWidth, static_cast<unsigned>(pixWidth));
    dos::fon::put16(b, fnt::pixHeight, 10);
    dos::fon::put16(b, fnt::avgWidth, static_cast<unsigned>(avgWidth));
    dos::fon::put8(b, fnt::firstChar, static_cast<unsigned>(first));
    dos::fon::put8(b, fnt::lastChar, static_cast<unsigned>(last));
}

// A bare vector FNT for the codes first to last, all with the same advance;
// the strokes are the last glyph's, the others are empty.
inline std::vector<uint8_t> vectorFnt(int first, int last, const std::vector<uint8_t>& strokes, int advance,
                                      int avgWidth) {
    namespace fnt = dos::fon::fnt;
    const int chars = last - first + 1;
    const size_t entry = fnt::vectorEntrySize(true);
    std::vector<uint8_t> b(fnt::headerSizeV1 + entry * (chars + 1), 0);
    const size_t bits = b.size();
    b.insert(b.end(), strokes.begin(), strokes.end());
    const size_t face = b.size();
    for (char c : std::string("bulk")) b.push_back(static_cast<uint8_t>(c));
    b.push_back(0);
    vectorHeader(b, first, last, avgWidth);
    dos::fon::put32(b, fnt::face, static_cast<uint32_t>(face));
    dos::fon::put32(b, fnt::bitsOffset, static_cast<uint32_t>(bits));
    for (int i = 0; i <= chars; ++i) {
        dos::fon::put16(b, fnt::headerSizeV1 + entry * i, i < chars ? 0 : static_cast<unsigned>(strokes.size()));
        dos::fon::put16(b, fnt::headerSizeV1 + entry * i + 2, static_cast<unsigned>(advance));
    }
    return b;
}

// The strokes of tableEndGlyph in fntEndingAtItsTable: a move to (2, 3) and
// a line to (5, 3).
inline const std::vector<uint8_t> tableEndStrokes = {dos::fon::fnt::penUp, 2, 3, 3, 0};
constexpr int tableEndFirst = 'A', tableEndLast = 'B', tableEndGlyph = 'B';
constexpr int tableEndAdvance = 9;  // 'B''s in the proportional form, every glyph's in the fixed one

// A bare vector FNT for 'A' and 'B' whose data ends exactly where its glyph
// table does: the table's last entry closes 'B', whose strokes lie in the
// header's copyright field (the strokes' base points there), and the face
// name is the empty string at the table's first byte. Proportional (offset
// and advance per entry) or fixed pitch (offset only).
inline std::vector<uint8_t> fntEndingAtItsTable(bool proportional) {
    namespace fnt = dos::fon::fnt;
    const int chars = tableEndLast - tableEndFirst + 1;
    const size_t entry = fnt::vectorEntrySize(proportional);
    std::vector<uint8_t> b(fnt::headerSizeV1 + entry * (chars + 1), 0);
    vectorHeader(b, tableEndFirst, tableEndLast, 8, proportional ? 0 : tableEndAdvance);
    std::copy(tableEndStrokes.begin(), tableEndStrokes.end(), b.begin() + fnt::copyright);
    dos::fon::put32(b, fnt::bitsOffset, fnt::copyright);
    dos::fon::put32(b, fnt::face, fnt::headerSizeV1);  // 'A''s offset, 0
    const unsigned ends[] = {0, 0, static_cast<unsigned>(tableEndStrokes.size())};  // 'A' empty, then 'B'
    for (int i = 0; i <= chars; ++i) {
        const size_t at = fnt::headerSizeV1 + entry * i;
        dos::fon::put16(b, at, ends[i]);
        if (proportional) dos::fon::put16(b, at + 2, i == chars ? 0 : tableEndAdvance - (i == 0 ? 4 : 0));
    }
    return b;
}

}  // namespace orvex::testing
