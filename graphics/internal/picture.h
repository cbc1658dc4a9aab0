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
