// Reads a palette PNG, as the headless host saves them, back into its palette
// and one index byte a pixel.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace orvex::testing {

struct IndexedPng {
    bool ok = false;
    int width = 0, height = 0;
    int colourType = 0, bitDepth = 0;  // as stored in the file
    std::vector<png_color> palette;
    std::vector<uint8_t> pixels;  // row after row, one byte a pixel
};

// An image with ok false when the file is missing or not a readable PNG.
inline IndexedPng readIndexedPng(const std::filesystem::path& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    IndexedPng img;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        img.width = int(png_get_image_width(png, info));
        img.height = int(png_get_image_height(png, info));
        img.colourType = png_get_color_type(png, info);
        img.bitDepth = png_get_bit_depth(png, info);
        png_colorp palette = nullptr;
        int colours = 0;
        if (png_get_PLTE(png, info, &palette, &colours)) img.palette.assign(palette, palette + colours);
        // Indices narrower than a byte are widened to one byte each.
        png_set_packing(png);
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) == size_t(img.width)) {  // one channel of 8 bits
            img.pixels.resize(size_t(img.width) * size_t(img.height));
            for (int y = 0; y < img.height; ++y)
                png_read_row(png, img.pixels.data() + size_t(y) * size_t(img.width), nullptr);
            img.ok = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    if (!img.ok) return {};
    return img;
}

}  // namespace orvex::testing
