// The PNG form of a picture, written with libpng (native builds only).
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <new>

#include "graphics/internal/picture.h"

namespace dos::detail {

namespace {

// libpng reports errors by longjmp, so this part holds no C++ objects.
bool writePngRows(FILE* f, int width, int height, png_colorp palette, int colours, png_bytepp rows,
                  PixelAspect aspect) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A libpng error in any call below jumps back here with a nonzero value, so failed creation
    // and failed writing share one cleanup. png and info are not assigned after setjmp, so they
    // still hold their values then.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, colours);
    // The palette and the pixel shape have to be set before png_write_info, which writes their
    // chunks ahead of the image data.
    if (aspect.xPerUnit != aspect.yPerUnit)
        png_set_pHYs(png, info, aspect.xPerUnit, aspect.yPerUnit, PNG_RESOLUTION_UNKNOWN);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writeIndexedPng(std::FILE* file, const Picture& p, PixelAspect aspect) try {
    if (p.width <= 0 || p.height <= 0 || p.colours <= 0) return false;
    std::vector<png_color> palette(size_t(p.colours));
    for (int i = 0; i < p.colours; ++i) {
        palette[i].red = dacTo8Bit(p.dac.entries[i][0]);
        palette[i].green = dacTo8Bit(p.dac.entries[i][1]);
        palette[i].blue = dacTo8Bit(p.dac.entries[i][2]);
    }
    std::vector<uint8_t> pixels(p.pixels);
    for (uint8_t& v : pixels) v = static_cast<uint8_t>(v % p.colours);
    std::vector<png_bytep> rows(size_t(p.height));
    for (int y = 0; y < p.height; ++y) rows[y] = pixels.data() + size_t(y) * size_t(p.width);
    return writePngRows(file, p.width, p.height, palette.data(), p.colours, rows.data(), aspect);
} catch (const std::bad_alloc&) {
    // No memory for the rows is a picture not written, as libpng's own.
    errno = ENOMEM;
    return false;
}

}  // namespace dos::detail
