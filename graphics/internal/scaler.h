// Turns the indexed frame buffer and the DAC into the window's 32-bit
// pixels: a 4:3 picture letterboxed in black, each output pixel the average
// of the source pixels it covers, by the share of each it covers (area
// sampling). At a whole multiple that is nearest neighbour; in between, at
// most one pixel across each edge of a source pixel is a blend; below the
// source's size a pixel averages all it covers. Independent of any
// windowing library.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/internal/adapter.h"

namespace dos::detail {

// Where the 8-bit red, green and blue channels sit in a 32-bit pixel.
struct PixelFormat {
    int redShift = 16, greenShift = 8, blueShift = 0;
    bool operator==(const PixelFormat&) const = default;
};

// The picture's place in the output and the largest whole-number factors
// that fit in it.
struct ScaleLayout {
    int sourceWidth = 0, sourceHeight = 0;
    int outputWidth = 0, outputHeight = 0;
    int x = 0, y = 0, width = 0, height = 0;  // 4:3 picture rectangle
    int scaleX = 1, scaleY = 1;
};

// One output column or row where the picture is at least as large as the
// source: a blend of two source columns or rows with weight/256 of the
// second (0: the first alone).
struct ScaleTap {
    int first = 0, second = 0;
    uint32_t weight = 0;
};

// One output column or row where the picture is smaller than the source:
// the count source columns or rows from first, each by its weight/256 (the
// weights add up to 256), from Scaler::spanWeights[weights] on.
struct AreaSpan {
    int first = 0, count = 0, weights = 0;
};

// Eight picture columns that blend, as the vector code reads them: offsets
// of the two source columns from base, and the weight in each byte.
struct ColumnGroup {
    int base = 0;
    uint32_t first[8]{}, second[8]{}, weight[8]{};
};

struct Scaler {
    ScaleLayout layout;
    PixelFormat format;
    // Each picture column and row, as taps where the picture is at least the
    // source's size on that axis, else as spans (the taps then unused).
    std::vector<ScaleTap> columns, rows;
    std::vector<AreaSpan> columnSpans, rowSpans;
    std::vector<uint32_t> spanWeights;
    // The columns eight at a time, when some blend and the picture is at
    // least the source's width; near: each eight within eight source
    // columns of their base, as the vector code needs.
    std::vector<ColumnGroup> columnGroups;
    bool columnGroupsNear = false;
    // The same columns for the portable code under area sampling: each
    // source edge's blend (of pixel k and k + 1, by edgeWeights[k] in each
    // byte) is made once, and each picture column picks its colour from the
    // source row's colours followed by the edges' blends.
    std::vector<uint32_t> edgeWeights, columnPicks;
    // Where each pixel is two to four columns: the columns made four at a
    // time instead, each edge's blend stored with the run after it from
    // the column in edgeColumns (empty where the picks are needed).
    std::vector<uint32_t> edgeColumns;
    std::array<uint32_t, 256> colours{};
    // The colours' bytes, byte 0 of all 256 first, for the widest vector code.
    std::array<uint8_t, 1024> colourBytes{};
    // False: the portable code alone, even where the processor has vector
    // instructions for it (the output is the same either way).
    bool vectorCode = true;
    // False: the earlier rule, for comparison in the benchmarks: nearest to
    // the largest whole multiple, then linear over the rest of the way (and
    // below the source's size, linear between two source pixels).
    bool areaSampling = true;
    // Working rows: one source row through the palette (and its edges'
    // blends), and two lines at the
    // picture's width, source row y in line y % 2, lineRow telling which;
    // channel sums of a picture row where the rows shrink.
    std::vector<uint32_t> sourceLine, lines;
    std::array<int, 2> lineRow{-1, -1};
    std::vector<uint16_t> rowSums;
    bool plannedArea = true;  // the rule the plan was made for
};

// The DAC's 256 entries as 32-bit pixels of the format.
void dacColours(const Dac& dac, const PixelFormat& format, std::array<uint32_t, 256>& out);

ScaleLayout planLayout(int sourceWidth, int sourceHeight, int outputWidth, int outputHeight);

// Prepares the scaler for a source and output size; cheap to call again
// with the same arguments (areaSampling is read here).
void configureScaler(Scaler& s, int sourceWidth, int sourceHeight, int outputWidth, int outputHeight,
                     PixelFormat format);

// Writes the whole output, bars included. pitch counts 32-bit pixels a row.
void scaleFrame(Scaler& s, const uint8_t* pixels, const Dac& dac, uint32_t* output, int pitch);

// Output rows first to last (inclusive); empty when first > last.
struct OutputRows {
    int first, last;
};

// Rewrites only the output rows that show source rows first to last, over an
// output that scaleFrame wrote before with the same layout; the rest of the
// output is left as it is. Returns the output rows written.
OutputRows scaleRows(Scaler& s, const uint8_t* pixels, const Dac& dac, uint32_t* output, int pitch, int first,
                     int last);

}  // namespace dos::detail
