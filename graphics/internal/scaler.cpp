// Presentation pipeline, once per shown frame:
//   palette -> 32-bit colour table;
//   each source row -> one RGB row at the picture's width (columns repeated
//     by the whole-number factor, blended only where the smooth step falls
//     between two source columns);
//   each output row -> a copy of one such row, or a blend of two neighbours
//     where the smooth step falls between two source rows.
#include "graphics/internal/scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dos::detail {

namespace {

constexpr std::array<uint8_t, 64> expand6To8 = [] {
    std::array<uint8_t, 64> t{};
    for (int v = 0; v < 64; ++v) t[v] = static_cast<uint8_t>((v * 255 + 31) / 63);
    return t;
}();

// Channel-wise (a * (256 - w) + b * w) / 256, two channels at a time.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t w) {
    uint32_t keep = 256 - w;
    uint32_t lowPair = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    uint32_t highPair = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
    return lowPair | highPair;
}

// Four pixels at a time with every channel widened to 16 bits, where
// a * (256 - w) + b * w cannot overflow.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words16 = uint16_t __attribute__((vector_size(32)));

void blendRow(uint32_t* dst, const uint32_t* a, const uint32_t* b, int n, uint32_t w) {
    const uint16_t second = static_cast<uint16_t>(w), first = static_cast<uint16_t>(256 - w);
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        Bytes16 va, vb;
        std::memcpy(&va, a + x, sizeof va);
        std::memcpy(&vb, b + x, sizeof vb);
        Words16 mixed = (__builtin_convertvector(va, Words16) * first + __builtin_convertvector(vb, Words16) * second) >> 8;
        Bytes16 out = __builtin_convertvector(mixed, Bytes16);
        std::memcpy(dst + x, &out, sizeof out);
    }
    for (; x < n; ++x) dst[x] = blend(a[x], b[x], w);
}

// Taps mapping `size` output pixels linearly onto an intermediate line of
// source * scale pixels, each intermediate pixel being source pixel i / scale.
std::vector<ScaleTap> planTaps(int source, int scale, int size) {
    std::vector<ScaleTap> taps(size);
    int intermediate = source * scale;
    for (int o = 0; o < size; ++o) {
        ScaleTap& t = taps[o];
        if (intermediate == size) {
            t.first = t.second = o / scale;
            continue;
        }
        double v = (o + 0.5) * intermediate / size - 0.5;
        double base = std::floor(v);
        int i0 = std::clamp(static_cast<int>(base), 0, intermediate - 1);
        int i1 = std::min(i0 + 1, intermediate - 1);
        uint32_t w = v < 0 ? 0 : static_cast<uint32_t>(std::lround((v - base) * 256));
        t.first = i0 / scale;
        t.second = i1 / scale;
        if (w >= 256) {
            t.first = t.second;
            w = 0;
        }
        t.weight = t.first == t.second ? 0 : w;
    }
    return taps;
}

}  // namespace

uint8_t dacTo8Bit(uint8_t component) { return expand6To8[component & 0x3F]; }

ScaleLayout planLayout(int sourceWidth, int sourceHeight, int outputWidth, int outputHeight) {
    ScaleLayout l;
    l.sourceWidth = sourceWidth;
    l.sourceHeight = sourceHeight;
    l.outputWidth = outputWidth;
    l.outputHeight = outputHeight;
    // Both graphics modes fill a 4:3 screen.
    if (int64_t{outputWidth} * 3 >= int64_t{outputHeight} * 4) {
        l.height = outputHeight;
        l.width = std::min(outputWidth, (outputHeight * 4 + 1) / 3);
    } else {
        l.width = outputWidth;
        l.height = std::min(outputHeight, (outputWidth * 3 + 2) / 4);
    }
    l.x = (outputWidth - l.width) / 2;
    l.y = (outputHeight - l.height) / 2;
    l.scaleX = std::max(1, l.width / std::max(1, sourceWidth));
    l.scaleY = std::max(1, l.height / std::max(1, sourceHeight));
    return l;
}

void configureScaler(Scaler& s, int sourceWidth, int sourceHeight, int outputWidth, int outputHeight,
                     PixelFormat format) {
    const ScaleLayout& l = s.layout;
    if (l.sourceWidth == sourceWidth && l.sourceHeight == sourceHeight && l.outputWidth == outputWidth &&
        l.outputHeight == outputHeight && s.format == format && !s.columns.empty())
        return;
    s.layout = planLayout(sourceWidth, sourceHeight, outputWidth, outputHeight);
    s.format = format;
    s.columns = planTaps(sourceWidth, s.layout.scaleX, s.layout.width);
    s.rows = planTaps(sourceHeight, s.layout.scaleY, s.layout.height);
    s.rowCache.assign(size_t(sourceHeight) * s.layout.width, 0);
}

void dacColours(const Dac& dac, const PixelFormat& format, std::array<uint32_t, 256>& out) {
    for (int i = 0; i < 256; ++i) {
        const auto& e = dac.entries[i];
        out[i] = uint32_t{dacTo8Bit(e[0])} << format.redShift | uint32_t{dacTo8Bit(e[1])} << format.greenShift |
                 uint32_t{dacTo8Bit(e[2])} << format.blueShift;
    }
}

namespace {

void loadColours(Scaler& s, const Dac& dac) { dacColours(dac, s.format, s.colours); }

// Converts source rows first to last into the row cache at picture width.
void cacheRows(Scaler& s, const uint8_t* pixels, int first, int last) {
    // Locals throughout: the compiler cannot know that the pixel stores
    // leave the layout and the taps alone.
    const ScaleLayout& l = s.layout;
    const int sourceWidth = l.sourceWidth, width = l.width, scaleX = l.scaleX;
    const bool wholeColumns = width == sourceWidth * scaleX;
    for (int y = first; y <= last; ++y) {
        const uint8_t* src = pixels + size_t(y) * sourceWidth;
        uint32_t* row = s.rowCache.data() + size_t(y) * width;
        if (wholeColumns) {
            for (int x = 0; x < sourceWidth; ++x) {
                uint32_t c = s.colours[src[x]];
                for (int k = 0; k < scaleX; ++k) *row++ = c;
            }
        } else {
            for (const ScaleTap& t : s.columns) {
                uint32_t a = s.colours[src[t.first]];
                *row++ = t.weight ? blend(a, s.colours[src[t.second]], t.weight) : a;
            }
        }
    }
}

// Writes picture row py (0 to the picture's height - 1) from the row cache.
void writePictureRow(const Scaler& s, uint32_t* output, int pitch, int py) {
    const ScaleLayout& l = s.layout;
    const ScaleTap t = s.rows[py];
    const uint32_t* a = s.rowCache.data() + size_t(t.first) * l.width;
    uint32_t* dst = output + size_t(py + l.y) * pitch + l.x;
    if (!t.weight) {
        std::memcpy(dst, a, size_t(l.width) * sizeof(uint32_t));
    } else {
        blendRow(dst, a, s.rowCache.data() + size_t(t.second) * l.width, l.width, t.weight);
    }
}

}  // namespace

void scaleFrame(Scaler& s, const uint8_t* pixels, const Dac& dac, uint32_t* output, int pitch) {
    const ScaleLayout& l = s.layout;
    loadColours(s, dac);
    cacheRows(s, pixels, 0, l.sourceHeight - 1);
    for (int y = 0; y < l.outputHeight; ++y) {
        uint32_t* out = output + size_t(y) * pitch;
        int py = y - l.y;
        if (py < 0 || py >= l.height) {
            std::memset(out, 0, size_t(l.outputWidth) * sizeof(uint32_t));
            continue;
        }
        std::memset(out, 0, size_t(l.x) * sizeof(uint32_t));
        std::memset(out + l.x + l.width, 0, size_t(l.outputWidth - l.x - l.width) * sizeof(uint32_t));
        writePictureRow(s, output, pitch, py);
    }
}

OutputRows scaleRows(Scaler& s, const uint8_t* pixels, const Dac& dac, uint32_t* output, int pitch, int first,
                     int last) {
    const ScaleLayout& l = s.layout;
    first = std::max(first, 0);
    last = std::min(last, l.sourceHeight - 1);
    OutputRows written{l.outputHeight, -1};
    if (first > last) return written;
    loadColours(s, dac);
    cacheRows(s, pixels, first, last);
    for (int py = 0; py < l.height; ++py) {
        const ScaleTap& t = s.rows[py];
        bool touched = (t.first >= first && t.first <= last) || (t.weight && t.second >= first && t.second <= last);
        if (!touched) continue;
        writePictureRow(s, output, pitch, py);
        written.first = std::min(written.first, py + l.y);
        written.last = std::max(written.last, py + l.y);
    }
    return written;
}

}  // namespace dos::detail
