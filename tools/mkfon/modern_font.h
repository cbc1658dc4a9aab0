// The "modern" vector face: its grid, metrics and the writing of the FNT
// resource and the .FON container that holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkfon/hershey.h"

namespace mkfon {

constexpr int firstChar = 32;
constexpr int lastChar = 126;
constexpr int glyphCount = lastChar - firstChar + 1;
// Shown for codes the font lacks (below 32, 127 and above): a question mark.
constexpr int defaultChar = '?';

// Grid: two grid units per Hershey unit. The simplex set spans Hershey y -16
// (tops of brackets) to 16 (descenders); with a margin above and below, the
// strokes stay inside the cell's h rows at every height from 9 pixels up.
constexpr int gridScale = 2;
constexpr int hersheyTop = -16;
constexpr int hersheyBaseline = 9;
constexpr int hersheyCapTop = -12;
constexpr int marginTop = 2;
constexpr int pixHeight = 70;
constexpr int ascent = marginTop + gridScale * (hersheyBaseline - hersheyTop);
constexpr int internalLeading = marginTop + gridScale * (hersheyCapTop - hersheyTop);

struct GridGlyph {
    int advance = 0;
    std::vector<HersheyPoint> points;  // grid units, origin at the cell's top left
};

// Places each Hershey glyph in the grid, its margin box centred in the
// advance given for it (grid units).
std::vector<GridGlyph> placeGlyphs(const std::vector<HersheyGlyph>& hershey, const std::vector<int>& advances);

// The FNT resource (version 0x100, vector, proportional) for the glyphs;
// its average width is the advance of avgWidthCode.
std::vector<uint8_t> buildFnt(const std::vector<GridGlyph>& glyphs, const std::string& face, int avgWidthCode);
// A .FON container holding one FONTDIR and the one FNT.
std::vector<uint8_t> buildFon(const std::vector<uint8_t>& resource, const std::string& face);

}  // namespace mkfon
