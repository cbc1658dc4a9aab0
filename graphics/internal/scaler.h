// Turns the indexed frame buffer and the DAC into the window's 32-bit
// pixels: a 4:3 picture, scaled up sharply by whole numbers (nearest
// neighbour), then smoothly (linear) over the last step to the window's
// size, letterboxed in black. Independent of any windowing library.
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

// The picture's place in the output and the whole-number factors of the
// sharp step.
struct ScaleLayout {
    int sourceWidth = 0, sourceHeight = 0;
    int outputWidth = 0, outputHeight = 0;
    int x = 0, y = 0, width = 0, height = 0;  // 4:3 picture rectangle
    int scaleX = 1, scaleY = 1;
};

// One output column or row of the smooth step: a blend of two source
// columns or rows with weight/256 of the second (0: the first alone).
struct ScaleTap {
    int first = 0, second = 0;
    uint32_t weight = 0;
};

// Eight picture columns of the smooth step, as the vector code reads them:
// offsets of the two source columns from base, and the weight in each byte.
struct ColumnGroup {
    int base = 0;
    uint32_t first[8]{}, second[8]{}, weight[8]{};
};

struct Scaler {
    ScaleLayout layout;
    PixelFormat format;
    std::vector<ScaleTap> columns;  // one for each picture column
    std::vector<ScaleTap> rows;     // one for each picture row
    std::vector<ColumnGroup> columnGroups;  // the columns, when the smooth step blends them
    std::array<uint32_t, 256> colours{};
    // False: the portable code alone, even where the processor has vector
    // instructions for it (the output is the same either way).
    bool vectorCode = true;
    // Working rows: one source row through the palette, and two lines at the
    // picture's width, source row y in line y % 2, lineRow telling which.
    std::vector<uint32_t> sourceLine, lines;
    std::array<int, 2> lineRow{-1, -1};
};

// The DAC's 256 entries as 32-bit pixels of the format.
void dacColours(const Dac& dac, const PixelFormat& format, std::array<uint32_t, 256>& out);

ScaleLayout planLayout(int sourceWidth, int sourceHeight, int outputWidth, int outputHeight);

// Prepares the scaler for a source and output size; cheap to call again
// with the same arguments.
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
