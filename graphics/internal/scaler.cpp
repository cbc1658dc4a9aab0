// Presentation pipeline, once per shown frame:
//   palette -> 32-bit colour table;
//   output rows top to bottom, each a copy of one line or a blend of two
//     neighbouring lines where the smooth step falls between two source rows;
//   a line is one source row through the palette at the picture's width
//     (columns repeated by the whole-number factor, blended only where the
//     smooth step falls between two source columns), made when a row first
//     needs it. Rows read source rows in order, so two lines (source rows by
//     parity) are all that is kept, and they stay in the first-level cache.
// On x86-64 processors with AVX2 the blends run eight pixels at a time.
#include "graphics/internal/scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ORVEX_SCALER_AVX2 1
#endif

namespace dos::detail {

namespace {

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

void blendRowPortable(uint32_t* dst, const uint32_t* a, const uint32_t* b, int n, uint32_t w) {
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

#ifdef ORVEX_SCALER_AVX2

bool cpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The same blend as blend(), eight pixels at a time: each half of the
// pixels widened to 16 bits a channel, keep and w given the same way.
__attribute__((target("avx2"))) inline __m256i blend8(__m256i a, __m256i b, __m256i keepLow, __m256i wLow,
                                                      __m256i keepHigh, __m256i wHigh) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i low = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), keepLow),
                                   _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), wLow));
    __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), keepHigh),
                                    _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), wHigh));
    return _mm256_packus_epi16(_mm256_srli_epi16(low, 8), _mm256_srli_epi16(high, 8));
}

__attribute__((target("avx2"))) void blendRowAvx2(uint32_t* dst, const uint32_t* a, const uint32_t* b, int n,
                                                  uint32_t w) {
    const __m256i second = _mm256_set1_epi16(static_cast<int16_t>(w));
    const __m256i first = _mm256_set1_epi16(static_cast<int16_t>(256 - w));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x));
        __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), blend8(va, vb, first, second, first, second));
    }
    for (; x < n; ++x) dst[x] = blend(a[x], b[x], w);
}

// Eight columns of the smooth step from a palette-converted source row: the
// two colours of each picked out of the eight from the group's base, then
// blended with each column's own weight.
__attribute__((target("avx2"))) void blendColumnsAvx2(uint32_t* line, const uint32_t* colours,
                                                      const std::vector<ColumnGroup>& groups) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(256);
    for (const ColumnGroup& g : groups) {
        __m256i window = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + g.base));
        __m256i a = _mm256_permutevar8x32_epi32(window, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g.first)));
        __m256i b = _mm256_permutevar8x32_epi32(window, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g.second)));
        __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g.weight));
        __m256i wLow = _mm256_unpacklo_epi8(w, zero), wHigh = _mm256_unpackhi_epi8(w, zero);
        __m256i out = blend8(a, b, _mm256_sub_epi16(full, wLow), wLow, _mm256_sub_epi16(full, wHigh), wHigh);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(line), out);
        line += 8;
    }
}

#endif

void blendRow(const Scaler& s, uint32_t* dst, const uint32_t* a, const uint32_t* b, int n, uint32_t w) {
#ifdef ORVEX_SCALER_AVX2
    if (s.vectorCode && cpuHasAvx2()) return blendRowAvx2(dst, a, b, n, w);
#endif
    (void)s;
    blendRowPortable(dst, a, b, n, w);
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

// The column taps eight at a time, for the vector code; empty when some
// eight reach further than eight source columns apart (a picture narrower
// than its source), where the plain loop does them all.
std::vector<ColumnGroup> planColumnGroups(const std::vector<ScaleTap>& taps) {
    std::vector<ColumnGroup> groups((taps.size() + 7) / 8);
    for (size_t i = 0; i < groups.size(); ++i) {
        ColumnGroup& g = groups[i];
        g.base = taps[8 * i].first;
        for (size_t k = 0; k < 8; ++k) {
            // Past the last column: a copy of it, written into the padding.
            const ScaleTap& t = taps[std::min(8 * i + k, taps.size() - 1)];
            if (t.first - g.base > 7 || t.second - g.base > 7) return {};
            g.first[k] = uint32_t(t.first - g.base);
            g.second[k] = uint32_t(t.second - g.base);
            g.weight[k] = t.weight * 0x01010101u;
        }
    }
    return groups;
}

}  // namespace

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
    const bool wholeColumns = s.layout.width == sourceWidth * s.layout.scaleX;
    s.columnGroups = wholeColumns ? std::vector<ColumnGroup>{} : planColumnGroups(s.columns);
    // Room for a group's eight colours from its base, and for its eight
    // columns past the picture's width.
    s.sourceLine.assign(size_t(sourceWidth) + 8, 0);
    s.lines.assign(2 * (size_t(s.layout.width) + 8), 0);
}

void dacColours(const Dac& dac, const PixelFormat& format, std::array<uint32_t, 256>& out) {
    for (int i = 0; i < 256; ++i) {
        const auto& e = dac.entries[i];
        out[i] = uint32_t{dacTo8Bit(e[0])} << format.redShift | uint32_t{dacTo8Bit(e[1])} << format.greenShift |
                 uint32_t{dacTo8Bit(e[2])} << format.blueShift;
    }
}

namespace {

// Source row y through the palette at the picture's width.
void makeLine(Scaler& s, const uint8_t* pixels, int y, uint32_t* line) {
    // Locals throughout: the compiler cannot know that the pixel stores
    // leave the layout and the taps alone.
    const ScaleLayout& l = s.layout;
    const int sourceWidth = l.sourceWidth, scaleX = l.scaleX;
    const uint8_t* src = pixels + size_t(y) * sourceWidth;
    const uint32_t* colours = s.colours.data();
    if (l.width == sourceWidth * scaleX) {
        switch (scaleX) {
        case 1:
            for (int x = 0; x < sourceWidth; ++x) line[x] = colours[src[x]];
            break;
        case 2:
            for (int x = 0; x < sourceWidth; ++x, line += 2) {
                const uint64_t c = colours[src[x]];
                const uint64_t pair = c | c << 32;
                std::memcpy(line, &pair, sizeof pair);
            }
            break;
        default:
            for (int x = 0; x < sourceWidth; ++x) {
                const uint32_t c = colours[src[x]];
                for (int k = 0; k < scaleX; ++k) *line++ = c;
            }
        }
        return;
    }
    // The smooth step: each source colour once, then the columns' blends.
    uint32_t* converted = s.sourceLine.data();
    int x = 0;
    for (; x + 8 <= sourceWidth; x += 8) {
        uint64_t eight;
        std::memcpy(&eight, src + x, sizeof eight);
        for (int k = 0; k < 8; ++k) converted[x + k] = colours[(eight >> (8 * k)) & 0xFF];
    }
    for (; x < sourceWidth; ++x) converted[x] = colours[src[x]];
#ifdef ORVEX_SCALER_AVX2
    if (s.vectorCode && !s.columnGroups.empty() && cpuHasAvx2()) return blendColumnsAvx2(line, converted, s.columnGroups);
#endif
    for (const ScaleTap& t : s.columns) {
        const uint32_t a = converted[t.first];
        *line++ = t.weight ? blend(a, converted[t.second], t.weight) : a;
    }
}

// The line of source row y, made if the kept one is of another row.
const uint32_t* lineOf(Scaler& s, const uint8_t* pixels, int y) {
    const size_t slot = size_t(y & 1);
    uint32_t* line = s.lines.data() + slot * (size_t(s.layout.width) + 8);
    if (s.lineRow[slot] != y) {
        makeLine(s, pixels, y, line);
        s.lineRow[slot] = y;
    }
    return line;
}

// Writes picture row py (0 to the picture's height - 1).
void writePictureRow(Scaler& s, const uint8_t* pixels, uint32_t* output, int pitch, int py) {
    const ScaleLayout& l = s.layout;
    const ScaleTap t = s.rows[py];
    const uint32_t* a = lineOf(s, pixels, t.first);
    uint32_t* dst = output + size_t(py + l.y) * pitch + l.x;
    if (!t.weight) {
        std::memcpy(dst, a, size_t(l.width) * sizeof(uint32_t));
    } else {
        blendRow(s, dst, a, lineOf(s, pixels, t.second), l.width, t.weight);
    }
}

// A new frame: the palette's colours, and no line kept from the last one.
void startFrame(Scaler& s, const Dac& dac) {
    dacColours(dac, s.format, s.colours);
    s.lineRow = {-1, -1};
}

}  // namespace

void scaleFrame(Scaler& s, const uint8_t* pixels, const Dac& dac, uint32_t* output, int pitch) {
    const ScaleLayout& l = s.layout;
    startFrame(s, dac);
    for (int y = 0; y < l.outputHeight; ++y) {
        uint32_t* out = output + size_t(y) * pitch;
        int py = y - l.y;
        if (py < 0 || py >= l.height) {
            std::memset(out, 0, size_t(l.outputWidth) * sizeof(uint32_t));
            continue;
        }
        std::memset(out, 0, size_t(l.x) * sizeof(uint32_t));
        std::memset(out + l.x + l.width, 0, size_t(l.outputWidth - l.x - l.width) * sizeof(uint32_t));
        writePictureRow(s, pixels, output, pitch, py);
    }
}

OutputRows scaleRows(Scaler& s, const uint8_t* pixels, const Dac& dac, uint32_t* output, int pitch, int first,
                     int last) {
    const ScaleLayout& l = s.layout;
    first = std::max(first, 0);
    last = std::min(last, l.sourceHeight - 1);
    OutputRows written{l.outputHeight, -1};
    if (first > last) return written;
    startFrame(s, dac);
    for (int py = 0; py < l.height; ++py) {
        const ScaleTap& t = s.rows[py];
        bool touched = (t.first >= first && t.first <= last) || (t.weight && t.second >= first && t.second <= last);
        if (!touched) continue;
        writePictureRow(s, pixels, output, pitch, py);
        written.first = std::min(written.first, py + l.y);
        written.last = std::max(written.last, py + l.y);
    }
    return written;
}

}  // namespace dos::detail
