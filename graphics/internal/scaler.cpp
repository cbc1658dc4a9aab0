// Presentation pipeline, once per shown frame:
//   palette -> 32-bit colour table;
//   output rows top to bottom, each a copy of one line, a blend of two
//     neighbouring lines where the output row covers two source rows, or,
//     where the picture is shorter than the source, the weighted sum of
//     every line it covers;
//   a line is one source row through the palette at the picture's width
//     (columns repeated, blended where an output column covers two source
//     columns, averaged where the picture is narrower than the source),
//     made when a row first needs it. Rows read source rows in order, so two
//     lines (source rows by parity) are all that is kept, and they stay in
//     the first-level cache.
// The portable code is written with the compiler's vector types, which it
// turns into the baseline's vector instructions (SSE2, NEON); on x86-64
// processors with AVX2 the blends run eight pixels at a time, and with
// AVX-512 VBMI the palette looks up 64 pixels at a time.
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

// Four pixels at a time, as bytes or as 16-bit lanes of two channels.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words8 = uint16_t __attribute__((vector_size(16)));
using Pixels4 = uint32_t __attribute__((vector_size(16)));

// Channel-wise (a * keep + b * w) / 256 of four pixels, keep + w = 256 in
// each 16-bit lane: two channels sit in a lane, and each one's sum is
// worked out with the other masked or shifted away, as blend() does with
// 32-bit words.
inline Words8 blendLanes(Words8 a, Words8 b, Words8 keep, Words8 w) {
    const Words8 low = (a & 0xFF) * keep + (b & 0xFF) * w;
    const Words8 high = (a >> 8) * keep + (b >> 8) * w;
    return (low >> 8) | (high & 0xFF00);
}

// The same with w a channel (under 256, the same in all four channels of
// a pixel).
inline Bytes16 blend4(Bytes16 a, Bytes16 b, Bytes16 w) {
    const Words8 weight = Words8(w) & 0xFF;
    return Bytes16(blendLanes(Words8(a), Words8(b), 256 - weight, weight));
}

void blendRowPortable(uint32_t* dst, const uint32_t* a, const uint32_t* b, int n, uint32_t w) {
    const Words8 second = Words8{} + static_cast<uint16_t>(w), first = 256 - second;
    int x = 0;
#pragma GCC unroll 2
    for (; x + 4 <= n; x += 4) {
        Words8 va, vb;
        std::memcpy(&va, a + x, sizeof va);
        std::memcpy(&vb, b + x, sizeof vb);
        const Words8 out = blendLanes(va, vb, first, second);
        std::memcpy(dst + x, &out, sizeof out);
    }
    for (; x < n; ++x) dst[x] = blend(a[x], b[x], w);
}

// Each source edge's blend from a palette-converted source row, four at a
// time: pixel k with pixel k + 1 by the edge's weight, into edges[k].
void blendEdgesPortable(uint32_t* edges, const uint32_t* colours, const uint32_t* weights, int n) {
    for (int k = 0; k < n; k += 4) {
        Bytes16 a, b, w;
        std::memcpy(&a, colours + k, sizeof a);
        std::memcpy(&b, colours + k + 1, sizeof b);
        std::memcpy(&w, weights + k, sizeof w);
        const Bytes16 out = blend4(a, b, w);
        std::memcpy(edges + k, &out, sizeof out);
    }
}

// The picture's columns from a palette-converted source row where each
// source pixel shows as one to three columns of its own after its edge's
// blend: pixel 0 from column 0, then for each edge k one store of four
// pixels at edgeColumns[k], the edge's blend and three of pixel k + 1,
// the next store overwriting what the run does not need. An edge that no
// column blends across has weight 0, its blend then pixel k itself. Four
// edges at a time; edgeColumns goes on past the last edge to a multiple of
// four, into the line's padding.
void placeColumnsPortable(uint32_t* line, const uint32_t* colours, const uint32_t* weights, const uint32_t* at,
                          int edges) {
    const Pixels4 start = Pixels4{} + colours[0];
    std::memcpy(line, &start, sizeof start);
    for (int k = 0; k < edges; k += 4) {
        Bytes16 a, b, w;
        std::memcpy(&a, colours + k, sizeof a);
        std::memcpy(&b, colours + k + 1, sizeof b);
        std::memcpy(&w, weights + k, sizeof w);
        const Pixels4 blended = Pixels4(blend4(a, b, w)), next = Pixels4(b);
        const Pixels4 run0 = __builtin_shufflevector(blended, next, 0, 4, 4, 4);
        const Pixels4 run1 = __builtin_shufflevector(blended, next, 1, 5, 5, 5);
        const Pixels4 run2 = __builtin_shufflevector(blended, next, 2, 6, 6, 6);
        const Pixels4 run3 = __builtin_shufflevector(blended, next, 3, 7, 7, 7);
        std::memcpy(line + at[k], &run0, sizeof run0);
        std::memcpy(line + at[k + 1], &run1, sizeof run1);
        std::memcpy(line + at[k + 2], &run2, sizeof run2);
        std::memcpy(line + at[k + 3], &run3, sizeof run3);
    }
}

// The columns' blends from a palette-converted source row, four at a time:
// the two colours of each gathered into vectors, then blended with each
// column's own weight.
void blendColumnsPortable(uint32_t* line, const uint32_t* colours, const std::vector<ColumnGroup>& groups) {
    for (const ColumnGroup& g : groups) {
        const uint32_t* from = colours + g.base;
        for (int h = 0; h < 8; h += 4, line += 4) {
            const uint32_t *first = g.first + h, *second = g.second + h;
            const Pixels4 a{from[first[0]], from[first[1]], from[first[2]], from[first[3]]};
            const Pixels4 b{from[second[0]], from[second[1]], from[second[2]], from[second[3]]};
            Bytes16 w;
            std::memcpy(&w, g.weight + h, sizeof w);
            const Bytes16 out = blend4(Bytes16(a), Bytes16(b), w);
            std::memcpy(line, &out, sizeof out);
        }
    }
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

bool cpuHasAvx512Vbmi() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vbmi");
    return has;
}

// A source row through the palette, 64 pixels at a time: each byte of
// their colours looked up 128 palette entries at a time, then the four
// bytes interleaved into pixels and the 16-pixel quarters put in order.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) int convertAvx512(uint32_t* out, const uint8_t* src,
                                                                         const uint8_t* bytes, int n) {
    __m512i table[4][4];
    for (int b = 0; b < 4; ++b)
        for (int k = 0; k < 4; ++k) table[b][k] = _mm512_loadu_si512(bytes + 256 * b + 64 * k);
    // 128-bit lanes of two vectors, by their quadwords (0-7 the first's).
    const __m512i firstHalves = _mm512_setr_epi64(0, 1, 2, 3, 8, 9, 10, 11);
    const __m512i secondHalves = _mm512_setr_epi64(4, 5, 6, 7, 12, 13, 14, 15);
    const __m512i evenLanes = _mm512_setr_epi64(0, 1, 4, 5, 8, 9, 12, 13);
    const __m512i oddLanes = _mm512_setr_epi64(2, 3, 6, 7, 10, 11, 14, 15);
    int x = 0;
    for (; x + 64 <= n; x += 64) {
        const __m512i index = _mm512_loadu_si512(src + x);
        const __mmask64 upper = _mm512_movepi8_mask(index);  // palette entries 128 to 255
        __m512i plane[4];
        for (int b = 0; b < 4; ++b)
            plane[b] = _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(table[b][0], index, table[b][1]),
                                              _mm512_permutex2var_epi8(table[b][2], index, table[b][3]));
        // Pixels 0-3, 4-7, 8-11 and 12-15 of each 16-pixel lane.
        const __m512i low01 = _mm512_unpacklo_epi8(plane[0], plane[1]), high01 = _mm512_unpackhi_epi8(plane[0], plane[1]);
        const __m512i low23 = _mm512_unpacklo_epi8(plane[2], plane[3]), high23 = _mm512_unpackhi_epi8(plane[2], plane[3]);
        const __m512i a = _mm512_unpacklo_epi16(low01, low23), b = _mm512_unpackhi_epi16(low01, low23);
        const __m512i c = _mm512_unpacklo_epi16(high01, high23), d = _mm512_unpackhi_epi16(high01, high23);
        // Lanes a0 a1 b0 b1 (and a2 a3 b2 b3), then a0 b0 c0 d0 and so on.
        const __m512i ab01 = _mm512_permutex2var_epi64(a, firstHalves, b);
        const __m512i cd01 = _mm512_permutex2var_epi64(c, firstHalves, d);
        const __m512i ab23 = _mm512_permutex2var_epi64(a, secondHalves, b);
        const __m512i cd23 = _mm512_permutex2var_epi64(c, secondHalves, d);
        _mm512_storeu_si512(out + x, _mm512_permutex2var_epi64(ab01, evenLanes, cd01));
        _mm512_storeu_si512(out + x + 16, _mm512_permutex2var_epi64(ab01, oddLanes, cd01));
        _mm512_storeu_si512(out + x + 32, _mm512_permutex2var_epi64(ab23, evenLanes, cd23));
        _mm512_storeu_si512(out + x + 48, _mm512_permutex2var_epi64(ab23, oddLanes, cd23));
    }
    return x;
}

// Each source edge's blend, eight at a time, as blendEdgesPortable.
__attribute__((target("avx2"))) void blendEdgesAvx2(uint32_t* edges, const uint32_t* colours, const uint32_t* weights,
                                                    int n) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(256);
    for (int k = 0; k < n; k += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + k));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + k + 1));
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + k));
        const __m256i wLow = _mm256_unpacklo_epi8(w, zero), wHigh = _mm256_unpackhi_epi8(w, zero);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(edges + k),
                            blend8(a, b, _mm256_sub_epi16(full, wLow), wLow, _mm256_sub_epi16(full, wHigh), wHigh));
    }
}

// Eight columns at a time from a row's colours and its edges' blends: both
// picked into place from the group's base, the edge's where the column
// blends.
__attribute__((target("avx2"))) void pickColumnsAvx2(uint32_t* line, const uint32_t* colours, const uint32_t* edges,
                                                     const std::vector<ColumnGroup>& groups) {
    const __m256i zero = _mm256_setzero_si256();
    for (const ColumnGroup& g : groups) {
        const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(g.first));
        const __m256i pure = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + g.base)), index);
        const __m256i mixed = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(edges + g.base)), index);
        const __m256i alone = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(g.weight)), zero);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(line), _mm256_blendv_epi8(mixed, pure, alone));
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

// The earlier rule: taps mapping `size` output pixels linearly onto an
// intermediate line of source * scale pixels, each intermediate pixel being
// source pixel i / scale.
std::vector<ScaleTap> linearTaps(int source, int scale, int size) {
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

// The shares of the source pixels that output pixel o covers, on an axis of
// `source` pixels shown on `size`: it covers [o, o + 1) * source / size, and
// each source pixel's share is the rounded running total of the coverage in
// 256ths less the one before, so the shares add up to 256. Pixels whose
// share rounds to nothing at either end are left out. Returns the first
// pixel; weights gets the shares.
int areaShares(int source, int size, int o, std::vector<uint32_t>& weights) {
    // In units of 1/size of a source pixel.
    const int64_t start = int64_t(o) * source, end = start + source;
    const auto upTo = [&](int64_t at) { return uint32_t(((at - start) * 512 + source) / (2 * int64_t(source))); };
    int first = int(start / size);
    weights.clear();
    uint32_t before = 0;
    for (int64_t k = first; k * size < end; ++k) {
        const uint32_t total = upTo(std::min((k + 1) * size, end));
        weights.push_back(total - before);
        before = total;
    }
    while (weights.size() > 1 && weights.back() == 0) weights.pop_back();
    while (weights.size() > 1 && weights.front() == 0) {
        weights.erase(weights.begin());
        ++first;
    }
    return first;
}

// One axis of the plan: taps where the picture is at least the source's
// size (no output pixel covers more than two source pixels), else spans.
void planAxis(Scaler& s, int source, int scale, int size, std::vector<ScaleTap>& taps,
              std::vector<AreaSpan>& spans) {
    spans.clear();
    if (!s.areaSampling) {
        taps = linearTaps(source, scale, size);
        return;
    }
    taps.assign(size_t(size), ScaleTap{});
    std::vector<uint32_t> shares;
    if (size >= source) {
        for (int o = 0; o < size; ++o) {
            ScaleTap& t = taps[size_t(o)];
            t.first = t.second = areaShares(source, size, o, shares);
            if (shares.size() == 2) {
                t.second = t.first + 1;
                t.weight = shares[1];
            }
        }
        return;
    }
    taps.clear();
    for (int o = 0; o < size; ++o) {
        const int first = areaShares(source, size, o, shares);
        spans.push_back({first, int(shares.size()), int(s.spanWeights.size())});
        s.spanWeights.insert(s.spanWeights.end(), shares.begin(), shares.end());
    }
}

// The column taps eight at a time; near tells whether every eight read
// within eight source columns of their first (false where the picture is
// only a little wider than the source, or narrower under the earlier rule):
// their first columns, and under the earlier rule their second ones too.
std::vector<ColumnGroup> planColumnGroups(const std::vector<ScaleTap>& taps, bool secondToo, bool& near) {
    std::vector<ColumnGroup> groups((taps.size() + 7) / 8);
    near = true;
    for (size_t i = 0; i < groups.size(); ++i) {
        ColumnGroup& g = groups[i];
        g.base = taps[8 * i].first;
        for (size_t k = 0; k < 8; ++k) {
            // Past the last column: a copy of it, written into the padding.
            const ScaleTap& t = taps[std::min(8 * i + k, taps.size() - 1)];
            near = near && (secondToo ? t.second : t.first) - g.base <= 7;
            g.first[k] = uint32_t(t.first - g.base);
            g.second[k] = uint32_t(t.second - g.base);
            g.weight[k] = t.weight * 0x01010101u;
        }
    }
    return groups;
}

// Where placeColumnsPortable stores each edge's four pixels: the column
// before pixel k + 1's first column of its own. Left empty (the columns
// then picked one at a time) unless those stores, made in order, give every
// column its pick, which they do where the picture is from two to four
// times the source's width.
void planEdgeColumns(Scaler& s) {
    const int sourceWidth = s.layout.sourceWidth, width = s.layout.width;
    const int edges = sourceWidth - 1, padded = (edges + 3) / 4 * 4;
    const std::vector<uint32_t>& picks = s.columnPicks;
    std::vector<uint32_t> at(size_t(padded), static_cast<uint32_t>(width));
    for (int c = int(picks.size()) - 1; c > 0; --c)
        if (picks[size_t(c)] >= 1 && picks[size_t(c)] <= uint32_t(edges)) at[picks[size_t(c)] - 1] = uint32_t(c - 1);
    // The stores again, with each column's pick for its colours.
    const uint32_t edgesFrom = uint32_t(sourceWidth) + 8;
    std::vector<uint32_t> placed(size_t(width) + 8, UINT32_MAX);
    std::fill(placed.begin(), placed.begin() + 4, 0);
    for (int k = 0; k < edges; ++k) {
        if (at[size_t(k)] >= uint32_t(width)) return;
        uint32_t* to = placed.data() + at[size_t(k)];
        to[0] = s.edgeWeights[size_t(k)] ? edgesFrom + uint32_t(k) : uint32_t(k);
        to[1] = to[2] = to[3] = uint32_t(k + 1);
    }
    if (std::equal(picks.begin(), picks.end(), placed.begin())) s.edgeColumns = std::move(at);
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
        l.outputHeight == outputHeight && s.format == format && s.plannedArea == s.areaSampling &&
        !(s.columns.empty() && s.columnSpans.empty()))
        return;
    s.layout = planLayout(sourceWidth, sourceHeight, outputWidth, outputHeight);
    s.format = format;
    s.plannedArea = s.areaSampling;
    s.spanWeights.clear();
    planAxis(s, sourceWidth, s.layout.scaleX, s.layout.width, s.columns, s.columnSpans);
    planAxis(s, sourceHeight, s.layout.scaleY, s.layout.height, s.rows, s.rowSpans);
    const bool wholeColumns = s.layout.width == sourceWidth * s.layout.scaleX;
    s.columnGroupsNear = false;
    s.columnGroups = wholeColumns || !s.columnSpans.empty() ? std::vector<ColumnGroup>{}
                                                            : planColumnGroups(s.columns, !s.areaSampling, s.columnGroupsNear);
    s.edgeWeights.assign(size_t(sourceWidth) + 8, 0);
    s.columnPicks.clear();
    s.edgeColumns.clear();
    if (s.areaSampling && !s.columnGroups.empty()) {
        // Under area sampling no two columns blend across the same edge.
        const uint32_t edgesFrom = uint32_t(sourceWidth) + 8;
        for (const ScaleTap& t : s.columns) {
            if (t.weight) s.edgeWeights[size_t(t.first)] = t.weight * 0x01010101u;
            s.columnPicks.push_back(t.weight ? edgesFrom + uint32_t(t.first) : uint32_t(t.first));
        }
        planEdgeColumns(s);
    }
    // Room for a group's eight colours from its base (in the row's colours
    // and in its edges' blends after them), and for its eight columns past
    // the picture's width.
    s.sourceLine.assign(2 * (size_t(sourceWidth) + 8), 0);
    s.lines.assign(2 * (size_t(s.layout.width) + 8), 0);
    s.rowSums.assign(s.rowSpans.empty() ? 0 : 4 * size_t(s.layout.width), 0);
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
    // Each source colour once, then the columns' blends or averages.
    uint32_t* converted = s.sourceLine.data();
#ifdef ORVEX_SCALER_AVX2
    const int done = s.vectorCode && cpuHasAvx512Vbmi() ? convertAvx512(converted, src, s.colourBytes.data(), sourceWidth) : 0;
#else
    const int done = 0;
#endif
    // Four colours a store, each loaded straight into its vector lane.
    int x = done;
    for (; x + 4 <= sourceWidth; x += 4) {
        const Pixels4 four{colours[src[x]], colours[src[x + 1]], colours[src[x + 2]], colours[src[x + 3]]};
        std::memcpy(converted + x, &four, sizeof four);
    }
    for (; x < sourceWidth; ++x) converted[x] = colours[src[x]];
    if (!s.columnSpans.empty()) {
        const uint32_t* weights = s.spanWeights.data();
        for (const AreaSpan& span : s.columnSpans) {
            const uint32_t *from = converted + span.first, *w = weights + span.weights;
            uint32_t lowPairs = 0, highPairs = 0;  // two channels in each, as in blend()
            for (int k = 0; k < span.count; ++k) {
                lowPairs += (from[k] & 0x00FF00FFu) * w[k];
                highPairs += (from[k] >> 8 & 0x00FF00FFu) * w[k];
            }
            *line++ = (lowPairs >> 8 & 0x00FF00FFu) | (highPairs & 0xFF00FF00u);
        }
        return;
    }
    uint32_t* edges = converted + sourceWidth + 8;
#ifdef ORVEX_SCALER_AVX2
    if (s.vectorCode && s.columnGroupsNear && cpuHasAvx2()) {
        if (s.columnPicks.empty()) return blendColumnsAvx2(line, converted, s.columnGroups);
        blendEdgesAvx2(edges, converted, s.edgeWeights.data(), sourceWidth);
        return pickColumnsAvx2(line, converted, edges, s.columnGroups);
    }
#endif
    if (s.columnPicks.empty()) return blendColumnsPortable(line, converted, s.columnGroups);
    if (!s.edgeColumns.empty())
        return placeColumnsPortable(line, converted, s.edgeWeights.data(), s.edgeColumns.data(), sourceWidth - 1);
    blendEdgesPortable(edges, converted, s.edgeWeights.data(), sourceWidth);
    const uint32_t* picks = s.columnPicks.data();
#pragma GCC unroll 8
    for (int c = 0, n = l.width; c < n; ++c) line[c] = converted[picks[c]];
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

// A picture row where the picture is shorter than the source: the lines
// it covers, each by its weight, channel by channel.
void writeAveragedRow(Scaler& s, const uint8_t* pixels, uint32_t* dst, const AreaSpan& span) {
    const size_t n = 4 * size_t(s.layout.width);
    uint16_t* sums = s.rowSums.data();
    std::fill(sums, sums + n, uint16_t{0});
    for (int k = 0; k < span.count; ++k) {
        const auto* line = reinterpret_cast<const uint8_t*>(lineOf(s, pixels, span.first + k));
        const uint32_t w = s.spanWeights[size_t(span.weights + k)];
        for (size_t i = 0; i < n; ++i) sums[i] = uint16_t(sums[i] + line[i] * w);
    }
    auto* out = reinterpret_cast<uint8_t*>(dst);
    for (size_t i = 0; i < n; ++i) out[i] = uint8_t(sums[i] >> 8);
}

// Writes picture row py (0 to the picture's height - 1).
void writePictureRow(Scaler& s, const uint8_t* pixels, uint32_t* output, int pitch, int py) {
    const ScaleLayout& l = s.layout;
    uint32_t* dst = output + size_t(py + l.y) * pitch + l.x;
    if (!s.rowSpans.empty()) return writeAveragedRow(s, pixels, dst, s.rowSpans[size_t(py)]);
    const ScaleTap t = s.rows[py];
    const uint32_t* a = lineOf(s, pixels, t.first);
    if (!t.weight) {
        std::memcpy(dst, a, size_t(l.width) * sizeof(uint32_t));
    } else {
        blendRow(s, dst, a, lineOf(s, pixels, t.second), l.width, t.weight);
    }
}

// A new frame: the palette's colours, and no line kept from the last one.
void startFrame(Scaler& s, const Dac& dac) {
    dacColours(dac, s.format, s.colours);
    for (size_t i = 0; i < 256; ++i)
        for (size_t b = 0; b < 4; ++b) s.colourBytes[256 * b + i] = uint8_t(s.colours[i] >> (8 * b));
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
        // The source rows the picture row reads, top and bottom.
        int top, bottom;
        if (s.rowSpans.empty()) {
            const ScaleTap& t = s.rows[size_t(py)];
            top = t.first;
            bottom = t.weight ? t.second : t.first;
        } else {
            const AreaSpan& span = s.rowSpans[size_t(py)];
            top = span.first;
            bottom = span.first + span.count - 1;
        }
        if (bottom < first || top > last) continue;
        writePictureRow(s, pixels, output, pitch, py);
        written.first = std::min(written.first, py + l.y);
        written.last = std::max(written.last, py + l.y);
    }
    return written;
}

}  // namespace dos::detail
