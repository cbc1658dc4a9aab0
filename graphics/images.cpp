// Screen images: _imagesize, _getimage and _putimage with its actions.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "graphics/internal/adapter.h"
#include "graphics/internal/drawing.h"
#include "graphics/internal/video_modes.h"
#include <orvex/library.h>

namespace dos {
namespace {

constexpr int32_t headerBytes = 4;

int32_t rowBytes(int width) { return (width * detail::currentVideoMode().bitsPerPixel + 7) / 8; }

// Pixel i of a packed row, high bits first.
uint8_t packedPixel(const uint8_t* row, int i, int bits) {
    const int bit = i * bits;
    const int shift = 8 - bits - bit % 8;
    return static_cast<uint8_t>((row[bit / 8] >> shift) & ((1 << bits) - 1));
}

void setPackedPixel(uint8_t* row, int i, int bits, uint8_t value) {
    const int bit = i * bits;
    const int shift = 8 - bits - bit % 8;
    const uint8_t mask = static_cast<uint8_t>(((1 << bits) - 1) << shift);
    row[bit / 8] = static_cast<uint8_t>((row[bit / 8] & ~mask) | ((value << shift) & mask));
}

}  // namespace

// Nothing is kept in text mode: the size is 0 there. A box too large for
// the size's 32 bits (wider and taller than 46000 pixels) gives the largest
// size.
int32_t _imagesize(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (detail::adapter().width == 0) return 0;
    const int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    return static_cast<int32_t>(std::min<int64_t>(headerBytes + int64_t{rowBytes(w)} * h, INT32_MAX));
}

// Pixels of the box off the screen are stored as 0; the clip region does
// not limit what is read.
void _getimage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, char* image) {
    const detail::Adapter& a = detail::adapter();
    if (!image || a.width == 0) return;
    const int left = std::min(x1, x2) + a.viewport.x1, top = std::min(y1, y2) + a.viewport.y1;
    const int w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    const int bits = detail::currentVideoMode().bitsPerPixel;
    auto* out = reinterpret_cast<uint8_t*>(image);
    out[0] = static_cast<uint8_t>(w & 0xFF);
    out[1] = static_cast<uint8_t>(w >> 8);
    out[2] = static_cast<uint8_t>(h & 0xFF);
    out[3] = static_cast<uint8_t>(h >> 8);
    const int32_t stride = rowBytes(w);
    std::fill(out + headerBytes, out + headerBytes + static_cast<size_t>(stride) * h, uint8_t{0});
    for (int y = 0; y < h; ++y) {
        const int sy = top + y;
        if (sy < 0 || sy >= a.height) continue;
        uint8_t* row = out + headerBytes + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            const int sx = left + x;
            if (sx >= 0 && sx < a.width) setPackedPixel(row, x, bits, a.pixels[static_cast<size_t>(sy) * a.width + sx]);
        }
    }
}

// The image's top left goes to (x, y); what falls outside the clip region
// is left out. Each pixel is combined with the screen by the action.
void _putimage(int16_t x, int16_t y, const char* image, int16_t action) {
    detail::Adapter& a = detail::adapter();
    if (!image || a.width == 0 || action < actionOr || action > actionXor) return;
    const auto* in = reinterpret_cast<const uint8_t*>(image);
    const int w = in[0] | (in[1] << 8), h = in[2] | (in[3] << 8);
    const int bits = detail::currentVideoMode().bitsPerPixel;
    const int32_t stride = rowBytes(w);
    const detail::Rect c = detail::clipBox();
    const int left = x + a.viewport.x1, top = y + a.viewport.y1;
    for (int iy = std::max(0, c.y1 - top); iy < h && top + iy <= c.y2; ++iy) {
        const uint8_t* row = in + headerBytes + static_cast<size_t>(iy) * stride;
        uint8_t* dst = &a.pixels[static_cast<size_t>(top + iy) * a.width];
        for (int ix = std::max(0, c.x1 - left); ix < w && left + ix <= c.x2; ++ix)
            dst[left + ix] = detail::applyWriteMode(dst[left + ix], packedPixel(row, ix, bits), action);
    }
}

}  // namespace dos
