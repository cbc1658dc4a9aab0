// A copy of what the monitor showed, and its file form: an indexed-colour
// PNG whose pixel values are the palette indices, so a reader gets back
// exactly what the program drew. Internal to graphics/.
#pragma once

#include <cstdint>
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

// Pixel shape for the PNG's pHYs chunk: a pixel is xPerUnit wide for every
// yPerUnit high in pixels per unit (1:1 writes no chunk).
struct PixelAspect {
    uint32_t xPerUnit = 1, yPerUnit = 1;
};
// The shape that shows the picture at 4:3.
PixelAspect fourByThreeAspect(int width, int height);

// False if the file cannot be written completely.
bool writeIndexedPng(const std::string& path, const Picture& picture, PixelAspect aspect = {});

}  // namespace dos::detail
