// A copy of what the monitor showed, how a later view differs from it, and
// its file form: an indexed-colour PNG whose pixel values are the palette
// indices, so a reader gets back exactly what the program drew. Every host
// keeps what it shows in a Picture. Internal to graphics/.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/internal/adapter.h"

namespace dos::detail {

struct Picture {
    int16_t mode = modeText80x25;
    int width = 0, height = 0;
    int colours = 0;              // palette entries in use: 16 or 256
    std::vector<uint8_t> pixels;  // width bytes a row
    Dac dac;
};

Picture copyPicture(const ScreenView& view);

// How a view differs from a picture shown before it: not at all (any is
// false), in rows firstRow to lastRow only, or wholly (whole, all rows): in
// size, in the number of colours or in the palette.
struct PictureChange {
    bool any = false;
    bool whole = false;
    int firstRow = 0, lastRow = -1;
};
PictureChange changeFrom(const Picture& shown, const ScreenView& view);
// The whole of a view, to draw again regardless of what was shown.
PictureChange wholeChange(const ScreenView& view);
// Makes shown hold the view, copying only what the change covers.
void takeChange(Picture& shown, const ScreenView& view, const PictureChange& change);

// Pixels [x0, x1) x [y0, y1) of a picture.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const PixelRect&) const = default;
};
// Rectangles that together hold every pixel in which rows firstRow to
// lastRow of the view differ from shown, which has the view's size: in each
// row the runs of differing pixels (a run takes in a gap of up to
// bridgedGap same pixels), a run with the same columns as one in the row
// above growing that one down. In row order, then column order of their
// first rows. For drawing only what changed where each pixel drawn costs,
// as on a software rasteriser: a few thousand scattered pixels stay a few
// thousand pixels.
void changedRects(const Picture& shown, const ScreenView& view, int firstRow, int lastRow, int bridgedGap,
                  std::vector<PixelRect>& rects);

// Rectangles that hold every pixel in which rows firstRow to lastRow of now
// differ from before (width pixels a row): in each row the span from its
// first differing pixel to its last, one with the columns of the row
// above's growing that one down. Coarser than the runs of changed pixels,
// and cheaper: a row is read only up to its first and from its last
// differing pixel.
void changedSpans(const uint8_t* before, const uint8_t* now, int width, int firstRow, int lastRow,
                  std::vector<PixelRect>& rects);

// Pixel shape for the PNG's pHYs chunk: a pixel is xPerUnit wide for every
// yPerUnit high in pixels per unit (1:1 writes no chunk).
struct PixelAspect {
    uint32_t xPerUnit = 1, yPerUnit = 1;
};
// The shape that shows the picture at 4:3.
PixelAspect fourByThreeAspect(int width, int height);

// False if the file cannot be written completely. Writes to an open file and
// leaves closing it to the caller. Not in the browser build.
bool writeIndexedPng(std::FILE* file, const Picture& picture, PixelAspect aspect = {});

}  // namespace dos::detail
