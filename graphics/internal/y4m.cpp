#include "graphics/internal/y4m.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ORVEX_Y4M_X86 1
#endif
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#define ORVEX_Y4M_SSE2 1
#endif

#include "graphics/internal/crt.h"
#include "graphics/internal/picture.h"
#include "graphics/internal/scaler.h"

namespace dos::detail {

namespace {

constexpr char frameMarker[] = "FRAME\n";
constexpr size_t markerSize = sizeof frameMarker - 1;

uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// n bytes, each twice, 16 at a time.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
void doubleBytesPortable(const uint8_t* in, int n, uint8_t* out) {
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        Bytes16 v;
        std::memcpy(&v, in + x, sizeof v);
        const Bytes16 first = __builtin_shufflevector(v, v, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7);
        const Bytes16 second = __builtin_shufflevector(v, v, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15);
        std::memcpy(out + 2 * x, &first, sizeof first);
        std::memcpy(out + 2 * x + 16, &second, sizeof second);
    }
    for (; x < n; ++x) out[2 * x] = out[2 * x + 1] = in[x];
}

using Words8 = uint16_t __attribute__((vector_size(16)));

using StoredBytes16 = uint8_t __attribute__((vector_size(16), aligned(1), may_alias));

// 16 bytes, each twice, at out and `again` bytes further on (again 0: the
// same bytes twice).
inline void storeDoubled(uint8_t* out, size_t again, Bytes16 v) {
    const Bytes16 first = __builtin_shufflevector(v, v, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7);
    const Bytes16 second = __builtin_shufflevector(v, v, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15);
    *reinterpret_cast<StoredBytes16*>(out) = first;
    *reinterpret_cast<StoredBytes16*>(out + 16) = second;
    *reinterpret_cast<StoredBytes16*>(out + again) = first;
    *reinterpret_cast<StoredBytes16*>(out + again + 16) = second;
}
using Pixels4 = uint32_t __attribute__((vector_size(16)));
// Sixteen pixels' palette words (four vectors of four) split into the
// planes' bytes by picking even and odd halves, which the baseline's vector
// instructions do with packs or unzips.
struct Planes16 {
    Bytes16 y, cb, cr;
};
inline Planes16 splitWords(Pixels4 a, Pixels4 b, Pixels4 c, Pixels4 d) {
    // Y and Cb of eight pixels a pair, then Cr of eight.
    const Words8 low1 = __builtin_shufflevector(Words8(a), Words8(b), 0, 2, 4, 6, 8, 10, 12, 14);
    const Words8 low2 = __builtin_shufflevector(Words8(c), Words8(d), 0, 2, 4, 6, 8, 10, 12, 14);
    const Words8 high1 = __builtin_shufflevector(Words8(a), Words8(b), 1, 3, 5, 7, 9, 11, 13, 15);
    const Words8 high2 = __builtin_shufflevector(Words8(c), Words8(d), 1, 3, 5, 7, 9, 11, 13, 15);
    return {__builtin_shufflevector(Bytes16(low1), Bytes16(low2), 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30),
            __builtin_shufflevector(Bytes16(low1), Bytes16(low2), 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31),
            __builtin_shufflevector(Bytes16(high1), Bytes16(high2), 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30)};
}

// The palette words of the 16 pixels whose indices index(0..15) gives.
template <class Index>
inline Planes16 lookup16(const uint32_t* words, Index index) {
    return splitWords(Pixels4{words[index(0)], words[index(1)], words[index(2)], words[index(3)]},
                      Pixels4{words[index(4)], words[index(5)], words[index(6)], words[index(7)]},
                      Pixels4{words[index(8)], words[index(9)], words[index(10)], words[index(11)]},
                      Pixels4{words[index(12)], words[index(13)], words[index(14)], words[index(15)]});
}

// Where the frame doubles the source and the palette has all 256 entries:
// one source row to a frame row of each plane, and to the row `again`
// bytes further on too unless it is 0, 16 pixels at a time, each byte
// doubled.
void encodeDoubledPortable(const uint8_t* source, int n, const uint32_t* words, uint8_t* const planeRows[3],
                           size_t again) {
    // Locals: a store could alias the pointers.
    uint8_t *const outY = planeRows[0], *const outCb = planeRows[1], *const outCr = planeRows[2];
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        const uint8_t* s = source + x;
        const Planes16 v = lookup16(words, [s](int k) { return s[k]; });
        storeDoubled(outY + 2 * x, again, v.y);
        storeDoubled(outCb + 2 * x, again, v.cb);
        storeDoubled(outCr + 2 * x, again, v.cr);
    }
    for (; x < n; ++x) {
        const uint32_t c = words[source[x]];
        for (int p = 0; p < 3; ++p) {
            uint8_t* out = planeRows[p] + 2 * x;
            out[0] = out[1] = uint8_t(c >> (8 * p));
            if (again) out[again] = out[again + 1] = uint8_t(c >> (8 * p));
        }
    }
}

using Longs2 = uint64_t __attribute__((vector_size(16)));

// The high 64 bits of v, on x86 by a shuffle that writes a whole register.
// Left to itself the compiler may take them with a move that keeps the
// other half of its destination, and so waits on whatever last wrote that
// register: in a loop that can chain each block to the one before it and
// halve the loop's speed.
[[gnu::always_inline]] inline uint64_t highHalf(Longs2 v) {
#ifdef ORVEX_Y4M_SSE2
    return uint64_t(_mm_cvtsi128_si64(_mm_shuffle_epi32(__m128i(v), 0xEE)));
#else
    return v[1];
#endif
}

// Each pair's index (the first pixel's in the low four bits) times 8: the
// pair's offset in the 64-bit tables, and half its offset in the 16-byte
// ones.
inline uint16_t pairOffset(uint8_t first, uint8_t second) {
    return uint16_t(((first & 0x0F) | (second & 0x0F) << 4) << 3);
}

// pairOffset of the two bytes of each word.
inline Words8 pairOffsets(Words8 w) { return ((w & 0x0F) | ((w >> 4) & 0xF0)) << 3; }

// The offsets of n pixel pairs at `source`, eight pairs at a time.
void pairOffsetsPortable(const uint8_t* source, int n, uint16_t* out) {
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        Words8 w;
        std::memcpy(&w, source + 2 * k, sizeof w);
        const Words8 offset = pairOffsets(w);
        std::memcpy(out + k, &offset, sizeof offset);
    }
    for (; k < n; ++k) out[k] = pairOffset(source[2 * k], source[2 * k + 1]);
}

// For a row of n pixels, the offsets of the pair starting at each pixel
// (its next pixel past the row taken as 0), then (if twice) of each pixel
// twice, 16 at a time: what frame column pairs pick from.
void pixelPairOffsetsPortable(const uint8_t* source, int n, bool twice, uint16_t* out) {
    int j = 0;
    const auto interleave = [](uint16_t* to, Words8 even, Words8 odd) {
        const Words8 low = __builtin_shufflevector(even, odd, 0, 8, 1, 9, 2, 10, 3, 11);
        const Words8 high = __builtin_shufflevector(even, odd, 4, 12, 5, 13, 6, 14, 7, 15);
        std::memcpy(to, &low, 16);
        std::memcpy(to + 8, &high, 16);
    };
    for (; j + 17 <= n; j += 16) {
        // The pairs at even pixels from words there, at odd ones from words
        // a byte on.
        Words8 even, odd;
        std::memcpy(&even, source + j, 16);
        std::memcpy(&odd, source + j + 1, 16);
        interleave(out + j, pairOffsets(even), pairOffsets(odd));
        if (twice) interleave(out + n + j, (even & 0x0F) * 0x88, ((even >> 8) & 0x0F) * 0x88);
    }
    for (; j < n; ++j) {
        out[j] = pairOffset(source[j], j + 1 < n ? source[j + 1] : 0);
        out[n + j] = pairOffset(source[j], source[j]);
    }
}

// A 16-byte entry at a byte offset in its table.
[[gnu::always_inline]] inline Bytes16 entryAt(const uint8_t (&table)[256][16], uint32_t at) {
    return *reinterpret_cast<const Bytes16*>(reinterpret_cast<const uint8_t*>(table) + at);
}
// A 16-byte entry at half the byte offset of a 64-bit one.
inline Bytes16 tableEntry(const uint8_t (&table)[256][16], uint32_t offset) { return entryAt(table, 2 * offset); }
inline uint64_t tableWord(const uint64_t (&table)[256], uint16_t offset) {
    return *reinterpret_cast<const uint64_t*>(reinterpret_cast<const uint8_t*>(table) + offset);
}

// Eight pairs' 16 frame columns from their entries' byte offsets in the
// tables (offset(j) of pair j).
// Each pair's entry holds its Y, Cb and Cr in its place's bytes of three
// words; two places merged by OR give four pixels of each plane, and four
// such vectors turn into the planes' 16 bytes by unzipping their words.
template <class Offset>
[[gnu::always_inline]] inline Planes16 lookupEightPairs(Offset offset, const Y4mPairTables& t) {
    const auto four = [&t, &offset](int i) {
        return Pixels4(entryAt(t.ycc[0], offset(i)) | entryAt(t.ycc[1], offset(i + 1)));
    };
    const Pixels4 a = four(0), b = four(2), c = four(4), d = four(6);
    const Longs2 abLow = Longs2(__builtin_shufflevector(a, b, 0, 4, 1, 5));
    const Longs2 abHigh = Longs2(__builtin_shufflevector(a, b, 2, 6, 3, 7));
    const Longs2 cdLow = Longs2(__builtin_shufflevector(c, d, 0, 4, 1, 5));
    const Longs2 cdHigh = Longs2(__builtin_shufflevector(c, d, 2, 6, 3, 7));
    return {Bytes16(__builtin_shufflevector(abLow, cdLow, 0, 2)), Bytes16(__builtin_shufflevector(abLow, cdLow, 1, 3)),
            Bytes16(__builtin_shufflevector(abHigh, cdHigh, 0, 2))};
}

[[gnu::always_inline]] inline void storePlanes(const Planes16& v, uint8_t* outY, uint8_t* outCb, uint8_t* outCr) {
    *reinterpret_cast<StoredBytes16*>(outY) = v.y;
    *reinterpret_cast<StoredBytes16*>(outCb) = v.cb;
    *reinterpret_cast<StoredBytes16*>(outCr) = v.cr;
}

// n pairs' frame bytes from their offsets (offset(k) of pair k), eight
// pairs at a time. Returns the pairs done.
template <class Offset>
int lookupPairsPortable(Offset offset, int n, const Y4mPairTables& t, uint8_t* const planeRows[3]) {
    uint8_t *const outY = planeRows[0], *const outCb = planeRows[1], *const outCr = planeRows[2];
    int k = 0;
    for (; k + 8 <= n; k += 8)
        storePlanes(lookupEightPairs([&offset, k](int j) { return 2 * uint32_t(offset(k + j)); }, t), outY + 2 * k,
                    outCb + 2 * k, outCr + 2 * k);
    return k;
}

// The same with the offsets worked out in registers from the pairs' 16
// source bytes, which indices(b) gives for block b of eight pairs, while
// fits(b) holds. Returns the pairs done.
template <class Indices, class Fits>
int lookupSourcePairsPortable(Indices indices, Fits fits, int n, const Y4mPairTables& t,
                              uint8_t* const planeRows[3]) {
    uint8_t *const outY = planeRows[0], *const outCb = planeRows[1], *const outCr = planeRows[2];
    int k = 0;
    for (int b = 0; k + 8 <= n && fits(b); k += 8, ++b) {
        const Words8 w = Words8(indices(b));
        const Longs2 offsets = Longs2(((w << 4) & 0xF0) | (w & 0xF00));
        // Four offsets from each 32-bit half, by 32-bit shifts that leave
        // nothing above the offset they move down.
        const uint64_t high = highHalf(offsets);
        const uint32_t halves[4] = {uint32_t(offsets[0]), uint32_t(offsets[0] >> 32), uint32_t(high),
                                    uint32_t(high >> 32)};
        storePlanes(
            lookupEightPairs([&halves](int j) { return j & 1 ? halves[j >> 1] >> 16 : uint16_t(halves[j >> 1]); }, t),
            outY + 2 * k, outCb + 2 * k, outCr + 2 * k);
    }
    return k;
}

// The same for n pairs of source pixels, each pixel doubled: 16 frame
// columns from four pairs, written at the rows and `again` bytes on too
// unless it is 0. Returns the pairs done.
int lookupPairsTwicePortable(const uint16_t* offsets, int n, const Y4mPairTables& t, uint8_t* const planeRows[3],
                             size_t again) {
    uint8_t *const outY = planeRows[0], *const outCb = planeRows[1], *const outCr = planeRows[2];
    const auto store = [again](uint8_t* out, const void* bytes, size_t size) {
        std::memcpy(out, bytes, size);
        if (again) std::memcpy(out + again, bytes, size);
    };
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const uint16_t* q = offsets + k;
        const Bytes16 a = tableEntry(t.twiceYc[0], q[0]) | tableEntry(t.twiceYc[1], q[1]);
        const Bytes16 b = tableEntry(t.twiceYc[0], q[2]) | tableEntry(t.twiceYc[1], q[3]);
        const uint64_t cr[2] = {tableWord(t.twiceCr[0], q[0]) | tableWord(t.twiceCr[1], q[1]),
                                tableWord(t.twiceCr[0], q[2]) | tableWord(t.twiceCr[1], q[3])};
        const Bytes16 y = __builtin_shufflevector(a, b, 0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23);
        const Bytes16 cb = __builtin_shufflevector(a, b, 8, 9, 10, 11, 12, 13, 14, 15, 24, 25, 26, 27, 28, 29, 30, 31);
        store(outY + 4 * k, &y, 16);
        store(outCb + 4 * k, &cb, 16);
        store(outCr + 4 * k, cr, 16);
    }
    return k;
}

// One frame row from one source row: the three planes' rows, each byte the
// colour of the source pixel its column shows. The portable code: where
// the palette repeats every 16 entries, the indices of the frame's column
// pairs (of the source's where the frame doubles it), then their colours
// by pair, the pairs' table offsets worked out in registers where the frame
// keeps the source's width or eight columns of each nine; else, where the
// frame doubles the source, each plane's bytes at the source's width, then
// doubled; one look-up a frame column otherwise.
// Where the frame doubles a 16-colour source, the row `again` bytes on
// (unless 0) is written too; returns whether it was.
bool encodeRowPortable(const uint8_t* source, int sourceWidth, int frameWidth, const int* columns,
                       const std::array<std::array<uint8_t, 256>, 3>& colour, const uint32_t* words,
                       const Y4mPairTables* pairs, const uint16_t* pairSources, bool pairSourcesTwice,
                       bool eightOfNine, uint8_t* scratch, uint8_t* const planeRows[3], size_t again) {
    uint8_t *outY = planeRows[0], *outCb = planeRows[1], *outCr = planeRows[2];
    uint16_t* const offsets = reinterpret_cast<uint16_t*>(scratch);
    if (pairs && frameWidth == 2 * sourceWidth) {
        pairOffsetsPortable(source, sourceWidth / 2, offsets);
        const int done = 2 * lookupPairsTwicePortable(offsets, sourceWidth / 2, *pairs, planeRows, again);
        for (int x = done; x < sourceWidth; ++x)
            for (int p = 0; p < 3; ++p) {
                uint8_t* out = planeRows[p] + 2 * x;
                out[0] = out[1] = colour[size_t(p)][source[x]];
                if (again) out[again] = out[again + 1] = out[0];
            }
        return again != 0;
    }
    if (pairs) {
        const int n = frameWidth / 2;
        int done = 0;
        const auto load = [](const uint8_t* from) {
            Bytes16 v;
            std::memcpy(&v, from, sizeof v);
            return v;
        };
        if (frameWidth == sourceWidth) {
            done = lookupSourcePairsPortable([source, load](int b) { return load(source + 16 * b); },
                                             [](int) { return true; }, n, *pairs, planeRows);
        } else if (eightOfNine) {
            // Eight pixels of each nine, at a block's 18 source bytes.
            done = lookupSourcePairsPortable(
                [source, load](int b) {
                    return Bytes16(__builtin_shufflevector(Longs2(load(source + 18 * b)),
                                                           Longs2(load(source + 18 * b + 1)), 0, 3));
                },
                [sourceWidth](int b) { return 18 * b + 17 <= sourceWidth; }, n, *pairs, planeRows);
        } else if (pairSources) {
            pixelPairOffsetsPortable(source, sourceWidth, pairSourcesTwice, offsets);
            done = lookupPairsPortable([offsets, pairSources](int k) { return offsets[pairSources[k]]; }, n, *pairs,
                                       planeRows);
        } else {
            done = lookupPairsPortable(
                [source, columns](int k) { return pairOffset(source[columns[2 * k]], source[columns[2 * k + 1]]); }, n,
                *pairs, planeRows);
        }
        for (int x = 2 * done; x < frameWidth; ++x)
            for (int p = 0; p < 3; ++p) planeRows[p][x] = colour[size_t(p)][source[columns[x]]];
        return false;
    }
    if (frameWidth == 2 * sourceWidth) {
        uint8_t *y = scratch, *cb = scratch + sourceWidth, *cr = scratch + 2 * sourceWidth;
        for (int x = 0; x < sourceWidth; ++x) {
            const uint32_t c = words[source[x]];
            y[x] = uint8_t(c);
            cb[x] = uint8_t(c >> 8);
            cr[x] = uint8_t(c >> 16);
        }
        doubleBytesPortable(y, sourceWidth, outY);
        doubleBytesPortable(cb, sourceWidth, outCb);
        doubleBytesPortable(cr, sourceWidth, outCr);
    } else {
        // 16 frame columns at a time, then one at a time.
        const auto store = [](uint8_t* out, Bytes16 v) { *reinterpret_cast<StoredBytes16*>(out) = v; };
        int x = 0;
        for (; x + 16 <= frameWidth; x += 16) {
            const Planes16 v = frameWidth == sourceWidth
                                   ? lookup16(words, [s = source + x](int k) { return s[k]; })
                                   : lookup16(words, [source, c = columns + x](int k) { return source[c[k]]; });
            store(outY + x, v.y);
            store(outCb + x, v.cb);
            store(outCr + x, v.cr);
        }
        for (; x < frameWidth; ++x) {
            const uint32_t c = words[source[frameWidth == sourceWidth ? x : columns[x]]];
            outY[x] = uint8_t(c);
            outCb[x] = uint8_t(c >> 8);
            outCr[x] = uint8_t(c >> 16);
        }
    }
    return false;
}

#ifdef ORVEX_Y4M_X86

// Indices from..n of a row to each plane's bytes, each byte twice where
// doubled: what the vector code leaves over at a row's end.
void lookupRest(const uint8_t* index, int from, int n, bool doubled,
                const std::array<std::array<uint8_t, 256>, 3>& colour, uint8_t* const planeRows[3]) {
    for (int p = 0; p < 3; ++p)
        for (int x = from; x < n; ++x) {
            const uint8_t c = colour[size_t(p)][index[x]];
            if (doubled) {
                planeRows[p][2 * x] = planeRows[p][2 * x + 1] = c;
            } else {
                planeRows[p][x] = c;
            }
        }
}

bool cpuHasAvx512Vbmi() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vbmi");
    return has;
}

// The same row, 64 frame columns at a time: the group's source bytes picked
// into place by their offsets, then each plane's colours looked up, 128
// palette entries at a time.
bool cpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// A palette that repeats every 16 entries: n indices to each plane's bytes
// (each twice where doubled), 32 at a time looked up in the plane's first
// 16 entries. Returns the indices done.
__attribute__((target("avx2"))) int lookupSixteenAvx2(const uint8_t* index, int n, bool doubled,
                                                      const std::array<std::array<uint8_t, 256>, 3>& colour,
                                                      uint8_t* const planeRows[3]) {
    __m256i table[3];
    for (int p = 0; p < 3; ++p)
        table[p] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colour[size_t(p)].data())));
    const __m256i low = _mm256_set1_epi8(0x0F);
    int x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m256i i = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(index + x)), low);
        if (!doubled) {
            for (int p = 0; p < 3; ++p)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(planeRows[p] + x), _mm256_shuffle_epi8(table[p], i));
            continue;
        }
        // Quarters 0 and 2 in the low lane, 1 and 3 in the high one, so that
        // unpacking each with itself doubles the bytes in order.
        const __m256i spread = _mm256_permute4x64_epi64(i, 0xD8);
        const __m256i first = _mm256_unpacklo_epi8(spread, spread), second = _mm256_unpackhi_epi8(spread, spread);
        for (int p = 0; p < 3; ++p) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(planeRows[p] + 2 * x), _mm256_shuffle_epi8(table[p], first));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(planeRows[p] + 2 * x + 32),
                                _mm256_shuffle_epi8(table[p], second));
        }
    }
    return x;
}

// Group g's eight indices, picked from the 16 source bytes at its base.
__attribute__((target("avx2"))) inline __m128i pickEight(const uint8_t* source, const int* base,
                                                        const uint8_t* offsets, int g) {
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + base[g]));
    return _mm_shuffle_epi8(window, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(offsets + 8 * g)));
}

// A palette that repeats every 16 entries, a frame neither the source's
// width nor twice it: each plane's bytes 32 frame columns at a time, the
// columns' indices picked eight at a time from the 16 source bytes at their
// group's base (as expandAvx2), then looked up as in lookupSixteenAvx2.
// Returns the frame columns done.
__attribute__((target("avx2"))) int expandLookupSixteenAvx2(const uint8_t* source, int frameWidth, const int* base,
                                                            const uint8_t* offsets,
                                                            const std::array<std::array<uint8_t, 256>, 3>& colour,
                                                            uint8_t* const planeRows[3]) {
    __m256i table[3];
    for (int p = 0; p < 3; ++p)
        table[p] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(colour[size_t(p)].data())));
    uint8_t *const outY = planeRows[0], *const outCb = planeRows[1], *const outCr = planeRows[2];
    const __m256i low = _mm256_set1_epi8(0x0F);
    int x = 0;
    for (int g = 0; x + 32 <= frameWidth; g += 4, x += 32) {
        const __m256i index = _mm256_and_si256(
            _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(pickEight(source, base, offsets, g),
                                                                              pickEight(source, base, offsets, g + 1))),
                                    _mm_unpacklo_epi64(pickEight(source, base, offsets, g + 2),
                                                       pickEight(source, base, offsets, g + 3)),
                                    1),
            low);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(outY + x), _mm256_shuffle_epi8(table[0], index));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(outCb + x), _mm256_shuffle_epi8(table[1], index));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(outCr + x), _mm256_shuffle_epi8(table[2], index));
    }
    return x;
}

// A row's indices at the frame's width, eight frame columns at a time
// picked from the 16 source bytes at their group's base; source has 16
// bytes to spare past the row. Returns the columns done, writing none past
// the frame's width.
__attribute__((target("avx2"))) int expandAvx2(const uint8_t* source, int frameWidth, const int* base,
                                              const uint8_t* offsets, uint8_t* out) {
    int x = 0;
    for (int g = 0; x + 8 <= frameWidth; ++g, x += 8) {
        const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + base[g]));
        const __m128i pick = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(offsets + 8 * g));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_shuffle_epi8(window, pick));
    }
    return x;
}

// n bytes, each twice, 32 at a time. Returns the bytes done.
__attribute__((target("avx2"))) int doubleBytesAvx2(const uint8_t* in, int n, uint8_t* out) {
    int x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m256i spread = _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x)), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * x), _mm256_unpacklo_epi8(spread, spread));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * x + 32), _mm256_unpackhi_epi8(spread, spread));
    }
    for (; x < n; ++x) out[2 * x] = out[2 * x + 1] = in[x];
    return x;
}

__attribute__((target("avx2"))) inline void storeTwiceAvx2(uint8_t* out, size_t again, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), v);
    if (again) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + again), v);
}

// encodeDoubledPortable with AVX2: 16 source pixels at a time, their
// palette words gathered in the order 0-3, 8-11 | 4-7, 12-15 so that byte
// shuffles within each lane double the planes' bytes and 64-bit unpacks put
// them in order. Returns the pixels done.
__attribute__((target("avx2"))) int encodeDoubledAvx2(const uint8_t* source, int n, const uint32_t* words,
                                                      uint8_t* const planeRows[3], size_t again) {
    uint8_t *const outY = planeRows[0], *const outCb = planeRows[1], *const outCr = planeRows[2];
    // Each lane's four words to Y then Cb doubled, and to Cr doubled.
    const __m256i yc = _mm256_setr_epi8(0, 0, 4, 4, 8, 8, 12, 12, 1, 1, 5, 5, 9, 9, 13, 13, 0, 0, 4, 4, 8, 8, 12, 12, 1,
                                        1, 5, 5, 9, 9, 13, 13);
    const __m256i cr = _mm256_setr_epi8(2, 2, 6, 6, 10, 10, 14, 14, -1, -1, -1, -1, -1, -1, -1, -1, 2, 2, 6, 6, 10, 10,
                                        14, 14, -1, -1, -1, -1, -1, -1, -1, -1);
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        // The indices from two 64-bit loads, sparing the loads for the table.
        uint64_t lo, hi;
        std::memcpy(&lo, source + x, 8);
        std::memcpy(&hi, source + x + 8, 8);
        const auto w = [words, lo, hi](int k) { return int(words[((k < 8 ? lo : hi) >> (8 * (k & 7))) & 0xFF]); };
        const __m256i g0 = _mm256_setr_epi32(w(0), w(1), w(2), w(3), w(8), w(9), w(10), w(11));
        const __m256i g1 = _mm256_setr_epi32(w(4), w(5), w(6), w(7), w(12), w(13), w(14), w(15));
        const __m256i a0 = _mm256_shuffle_epi8(g0, yc), a1 = _mm256_shuffle_epi8(g1, yc);
        storeTwiceAvx2(outY + 2 * x, again, _mm256_unpacklo_epi64(a0, a1));
        storeTwiceAvx2(outCb + 2 * x, again, _mm256_unpackhi_epi64(a0, a1));
        storeTwiceAvx2(outCr + 2 * x, again, _mm256_unpacklo_epi64(_mm256_shuffle_epi8(g0, cr), _mm256_shuffle_epi8(g1, cr)));
    }
    return x;
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void encodeRowAvx512(
    const uint8_t* source, int sourceWidth, int frameWidth, const int* groupBase, const uint8_t* groupOffsets,
    const std::array<std::array<uint8_t, 256>, 3>& colour, uint8_t* const planeRows[3]) {
    __m512i table[3][4];
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < 4; ++k) table[p][k] = _mm512_loadu_si512(colour[size_t(p)].data() + 64 * k);
    // Mask of the first n of 64 bytes.
    auto first = [](int n) -> __mmask64 { return n >= 64 ? ~__mmask64{0} : n <= 0 ? 0 : (__mmask64{1} << n) - 1; };
    for (int g = 0, x = 0; x < frameWidth; ++g, x += 64) {
        const int base = groupBase[g], left = sourceWidth - base;
        const __m512i low = _mm512_maskz_loadu_epi8(first(left), source + base);
        const __m512i high = _mm512_maskz_loadu_epi8(first(left - 64), source + base + 64);
        const __m512i offsets = _mm512_loadu_si512(groupOffsets + 64 * g);
        const __m512i index = _mm512_permutex2var_epi8(low, offsets, high);
        const __mmask64 upper = _mm512_movepi8_mask(index);  // palette entries 128 to 255
        const __mmask64 store = first(frameWidth - x);
        for (int p = 0; p < 3; ++p) {
            const __m512i a = _mm512_permutex2var_epi8(table[p][0], index, table[p][1]);
            const __m512i b = _mm512_permutex2var_epi8(table[p][2], index, table[p][3]);
            _mm512_mask_storeu_epi8(planeRows[p] + x, store, _mm512_mask_blend_epi8(upper, a, b));
        }
    }
}
#endif

}  // namespace

Y4mFormat y4mFormatFor(int16_t mode, int width, int height) {
    Y4mFormat f;
    f.width = 2 * width;
    f.height = 2 * height;
    const RefreshRate rate = scanRatesOf(mode).recording;
    f.rateNum = rate.frames;
    f.rateDen = rate.seconds;
    // Pixels per unit across and down are the inverse of a pixel's shape.
    const PixelAspect aspect = fourByThreeAspect(f.width, f.height);
    f.aspectNum = aspect.yPerUnit;
    f.aspectDen = aspect.xPerUnit;
    return f;
}

std::string y4mHeader(const Y4mFormat& f) {
    return "YUV4MPEG2 W" + std::to_string(f.width) + " H" + std::to_string(f.height) + " F" +
           std::to_string(f.rateNum) + ":" + std::to_string(f.rateDen) + " Ip A" + std::to_string(f.aspectNum) +
           ":" + std::to_string(f.aspectDen) + " C444 XCOLORRANGE=LIMITED\n";
}

namespace {

// The columns `width` frame columns at a time: the first source column of
// each group, and each column's offset from it; both empty where a group
// reaches `reach` columns or further.
void planGroups(const std::vector<int>& columns, size_t width, int reach, std::vector<int>& base,
                std::vector<uint8_t>& offsets) {
    const size_t groups = (columns.size() + width - 1) / width;
    base.assign(groups, 0);
    offsets.assign(width * groups, 0);
    for (size_t g = 0; g < groups; ++g) {
        base[g] = columns[width * g];
        for (size_t k = 0; k < width; ++k) {
            const int offset = columns[std::min(width * g + k, columns.size() - 1)] - base[g];
            if (offset >= reach) {
                base.clear();
                offsets.clear();
                return;
            }
            offsets[width * g + k] = uint8_t(offset);
        }
    }
}

}  // namespace

void Y4mFrameEncoder::plan(const Y4mFormat& f, const ScreenView& view) {
    if (view.width == sourceWidth_ && view.height == sourceHeight_ && f.width == frameWidth_ &&
        f.height == frameHeight_)
        return;
    sourceWidth_ = view.width;
    sourceHeight_ = view.height;
    frameWidth_ = f.width;
    frameHeight_ = f.height;
    columns_.resize(size_t(f.width));
    rows_.resize(size_t(f.height));
    for (int x = 0; x < f.width; ++x) columns_[size_t(x)] = int(int64_t(x) * view.width / f.width);
    for (int y = 0; y < f.height; ++y) rows_[size_t(y)] = int(int64_t(y) * view.height / f.height);
    // Frame column pairs that show one source pixel twice or two neighbours
    // pick their offset from pixelPairOffsetsPortable's.
    pairSources_.resize(size_t(f.width / 2));
    pairSourcesTwice_ = false;
    for (size_t k = 0; k < pairSources_.size(); ++k) {
        const int first = columns_[2 * k], step = columns_[2 * k + 1] - first;
        if (step > 1) {
            pairSources_.clear();
            break;
        }
        pairSources_[k] = uint16_t(step == 1 ? first : view.width + first);
        pairSourcesTwice_ = pairSourcesTwice_ || step == 0;
    }
    eightOfNine_ = true;
    for (int x = 0; x < f.width; ++x) eightOfNine_ = eightOfNine_ && columns_[size_t(x)] == 9 * (x / 8) + x % 8;
    planGroups(columns_, 64, 128, groupBase_, groupOffsets_);
    planGroups(columns_, 8, 16, eightBase_, eightOffsets_);
}

// Limited-range BT.601 of each palette index's colour, made again only when
// the palette changes; indices past the palette wrap as in the PNG pictures.
void Y4mFrameEncoder::takePalette(const ScreenView& view) {
    if (view.colours == colours_ && view.dac->entries == dac_.entries) return;
    colours_ = view.colours;
    dac_.entries = view.dac->entries;
    for (int i = 0; i < 256; ++i) {
        const auto& e = view.dac->entries[size_t(i % view.colours)];
        const double r = dacTo8Bit(e[0]) / 255.0, g = dacTo8Bit(e[1]) / 255.0, b = dacTo8Bit(e[2]) / 255.0;
        const double y = 0.299 * r + 0.587 * g + 0.114 * b;
        planeColours_[0][size_t(i)] = clampByte(16 + 219 * y);
        planeColours_[1][size_t(i)] = clampByte(128 + 224 * (b - y) / 1.772);
        planeColours_[2][size_t(i)] = clampByte(128 + 224 * (r - y) / 1.402);
        wordColours_[size_t(i)] = uint32_t{planeColours_[0][size_t(i)]} | uint32_t{planeColours_[1][size_t(i)]} << 8 |
                                  uint32_t{planeColours_[2][size_t(i)]} << 16;
    }
    pairsMade_ = false;
}

void Y4mFrameEncoder::makePairTables() {
    if (pairsMade_) return;
    pairsMade_ = true;
    if (!pairs_) pairs_ = std::make_unique<Y4mPairTables>();
    Y4mPairTables& t = *pairs_;
    std::memset(&t, 0, sizeof t);
    for (size_t i = 0; i < 256; ++i) {
        const size_t first = i & 0x0F, second = i >> 4;
        const auto& [y, cb, cr] = planeColours_;
        for (size_t k = 0; k < 2; ++k)
            for (size_t p = 0; p < 3; ++p) {
                t.ycc[k][i][4 * p + 2 * k] = planeColours_[p][first];
                t.ycc[k][i][4 * p + 2 * k + 1] = planeColours_[p][second];
            }
        for (size_t k = 0; k < 2; ++k) {
            for (size_t b = 0; b < 4; ++b) {
                const size_t pixel = b < 2 ? first : second;
                t.twiceYc[k][i][4 * k + b] = y[pixel];
                t.twiceYc[k][i][8 + 4 * k + b] = cb[pixel];
            }
            t.twiceCr[k][i] = (uint64_t{cr[first]} * 0x0101u | uint64_t{cr[second]} * 0x01010000u) << (32 * k);
        }
    }
}

#ifdef ORVEX_Y4M_X86
// One frame row with AVX2. Where the palette repeats every 16 entries (the
// 16-colour modes): the row's indices at the frame's width (unless the
// frame doubles or keeps the source's), then each plane's bytes by byte
// shuffles. Otherwise each plane's bytes at the source's width, then
// doubled or picked to the frame's width.
void Y4mFrameEncoder::encodeRowAvx2(const uint8_t* source, int sourceWidth, int frameWidth, bool last,
                                    uint8_t* const planeRows[3]) {
    const bool doubled = frameWidth == 2 * sourceWidth, same = frameWidth == sourceWidth;
    // Frame columns from a source row, with 16 bytes to spare past it.
    const auto expand = [&](const uint8_t* from, uint8_t* to) {
        const int done = eightBase_.empty() ? 0 : expandAvx2(from, frameWidth, eightBase_.data(), eightOffsets_.data(), to);
        for (int x = done; x < frameWidth; ++x) to[x] = from[columns_[size_t(x)]];
    };
    const size_t stride = size_t(std::max(frameWidth, sourceWidth)) + 16;
    uint8_t* const spare = scratch_.data() + 3 * stride;
    if (16 % colours_ == 0) {
        const uint8_t* index = source;
        int n = sourceWidth;
        if (!doubled && !same && !eightBase_.empty()) {
            // The picture's last row is copied to have its 16 bytes to spare;
            // the others have the next row's.
            const uint8_t* from = source;
            if (last) {
                std::memcpy(spare, source, size_t(sourceWidth));
                from = spare;
            }
            const int done = expandLookupSixteenAvx2(from, frameWidth, eightBase_.data(), eightOffsets_.data(),
                                                     planeColours_, planeRows);
            for (int p = 0; p < 3; ++p)
                for (int x = done; x < frameWidth; ++x)
                    planeRows[p][x] = planeColours_[size_t(p)][from[columns_[size_t(x)]]];
            return;
        }
        if (!doubled && !same) {
            std::memcpy(spare, source, size_t(sourceWidth));
            expand(spare, scratch_.data());
            index = scratch_.data();
            n = frameWidth;
        }
        const int done = lookupSixteenAvx2(index, n, doubled, planeColours_, planeRows);
        return lookupRest(index, done, n, doubled, planeColours_, planeRows);
    }
    uint8_t* const planes[3] = {scratch_.data(), scratch_.data() + stride, scratch_.data() + 2 * stride};
    // Locals: a byte store could alias the pointers, or the table.
    uint8_t *const y = same ? planeRows[0] : planes[0], *const cb = same ? planeRows[1] : planes[1],
                   *const cr = same ? planeRows[2] : planes[2];
    const uint32_t* words = wordColours_.data();
    for (int x = 0; x < sourceWidth; ++x) {
        const uint32_t c = words[source[x]];
        y[x] = uint8_t(c);
        cb[x] = uint8_t(c >> 8);
        cr[x] = uint8_t(c >> 16);
    }
    if (same) return;
    for (int p = 0; p < 3; ++p) {
        if (doubled) {
            doubleBytesAvx2(planes[p], sourceWidth, planeRows[p]);
        } else {
            expand(planes[p], planeRows[p]);
        }
    }
}
#endif

const std::vector<uint8_t>& Y4mFrameEncoder::encode(const Y4mFormat& f, const ScreenView& view) {
    const size_t plane = size_t(f.width) * size_t(f.height);
    frame_.resize(markerSize + 3 * plane);
    std::memcpy(frame_.data(), frameMarker, markerSize);
    uint8_t* out = frame_.data() + markerSize;

    if (view.width <= 0 || view.height <= 0 || !view.pixels || !view.dac || view.colours <= 0) {
        std::memset(out, 16, plane);
        std::memset(out + plane, 128, 2 * plane);
        return frame_;
    }
    plan(f, view);
    takePalette(view);

    scratch_.resize(4 * (size_t(std::max(f.width, view.width)) + 32));
#ifdef ORVEX_Y4M_X86
    // A palette that repeats every 16 entries goes faster by AVX2's
    // 16-entry byte shuffles than by AVX-512's 256-entry look-ups.
    const bool avx512 = code_ == Y4mCode::widest && 16 % colours_ != 0 && !groupBase_.empty() && cpuHasAvx512Vbmi();
    const bool avx2 = !avx512 && code_ != Y4mCode::portable && cpuHasAvx2();
#endif
    const size_t rowBytes = size_t(f.width);
    for (int y = 0; y < f.height; ++y) {
        uint8_t* const rows[3] = {out + size_t(y) * rowBytes, out + plane + size_t(y) * rowBytes,
                                  out + 2 * plane + size_t(y) * rowBytes};
        // Rows from the same source row are copies of the first.
        if (y > 0 && rows_[size_t(y)] == rows_[size_t(y - 1)]) {
            for (uint8_t* row : rows) std::memcpy(row, row - rowBytes, rowBytes);
            continue;
        }
        const uint8_t* source = view.pixels + size_t(rows_[size_t(y)]) * size_t(view.width);
        // The next frame row, where it shows the same source row.
        const size_t again = y + 1 < f.height && rows_[size_t(y + 1)] == rows_[size_t(y)] ? rowBytes : 0;
#ifdef ORVEX_Y4M_X86
        const bool rowPair = !avx512 && f.width == 2 * view.width && 16 % colours_ != 0;
#else
        const bool rowPair = f.width == 2 * view.width && 16 % colours_ != 0;
#endif
        // A row pair from one source row, where the frame doubles a picture
        // of 256 colours, in one pass.
        if (rowPair) {
            int done = 0;
#ifdef ORVEX_Y4M_X86
            if (avx2) done = encodeDoubledAvx2(source, view.width, wordColours_.data(), rows, again);
#endif
            uint8_t* const rest[3] = {rows[0] + 2 * done, rows[1] + 2 * done, rows[2] + 2 * done};
            encodeDoubledPortable(source + done, view.width - done, wordColours_.data(), rest, again);
            if (again) ++y;
            continue;
        }
#ifdef ORVEX_Y4M_X86
        if (avx512) {
            encodeRowAvx512(source, view.width, f.width, groupBase_.data(), groupOffsets_.data(), planeColours_, rows);
            continue;
        }
        if (avx2) {
            encodeRowAvx2(source, view.width, f.width, rows_[size_t(y)] + 1 >= view.height, rows);
            continue;
        }
#endif
        // A frame narrower than the source goes faster a column at a time
        // unless its column pairs show neighbouring pixels.
        const bool sixteen = 16 % colours_ == 0 && (f.width >= view.width || !pairSources_.empty());
        if (sixteen) makePairTables();
        if (encodeRowPortable(source, view.width, f.width, columns_.data(), planeColours_, wordColours_.data(),
                              sixteen ? pairs_.get() : nullptr, pairSources_.empty() ? nullptr : pairSources_.data(),
                              pairSourcesTwice_, eightOfNine_, scratch_.data(), rows, again))
            ++y;
    }
    return frame_;
}

bool Y4mRecorder::writeBytes(const uint8_t* data, size_t size) {
    if (error_ != 0) return false;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            dropPart(done);
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// A write that failed part way (a full disk, a file size limit) has left
// part of a frame, or of the header, at the end of the stream: in a file it
// is cut off again, so the recording ends with its last whole frame. A pipe
// keeps what it was sent.
void Y4mRecorder::dropPart(size_t written) {
    struct stat st {};
    if (written == 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return;
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    if (end < off_t(written) || ::ftruncate(fd_, end - off_t(written)) != 0) return;
    ::lseek(fd_, end - off_t(written), SEEK_SET);
}

// Each frame goes out in one write of its whole size (768 KB at 640x400,
// 3.7 MB at 1280x960), so a recording to a file goes at the disk's pace.
bool Y4mRecorder::writeHeld(uint64_t times) {
    const std::vector<uint8_t>& frame = encoder_.frame();
    for (uint64_t i = 0; i < times; ++i)
        if (!writeBytes(frame.data(), frame.size())) return false;
    return true;
}

bool Y4mRecorder::present(const ScreenView& view, Duration t) {
    if (error_ != 0) return false;
    if (!started_) {
        // Nothing shown yet: the stream starts with the first picture.
        if (view.width <= 0) return true;
        format_ = y4mFormatFor(view.mode, view.width, view.height);
        const std::string header = y4mHeader(format_);
        if (!writeBytes(reinterpret_cast<const uint8_t*>(header.data()), header.size())) return false;
        started_ = true;
        start_ = t;
        encoder_.encode(format_, view);
        holding_ = true;
        heldIndex_ = 0;
        return true;
    }
    // The frame of the stream whose time is nearest t: refreshes fall near,
    // not on, the frames, their periods being rounded to whole nanoseconds
    // (and in 480 lines a millionth from the stream's rate, scanRatesOf).
    const __int128 elapsed = std::max<int64_t>(0, (t - start_).count());
    const __int128 scale = __int128(format_.rateDen) * 1'000'000'000;
    const uint64_t index = uint64_t((elapsed * format_.rateNum + scale / 2) / scale);
    if (index > heldIndex_) {
        if (!writeHeld(index - heldIndex_)) return false;
        heldIndex_ = index;
    }
    // The frame is written once the next one begins, so a later picture
    // within the same frame replaces it.
    encoder_.encode(format_, view);
    holding_ = true;
    return true;
}

bool Y4mRecorder::finish() {
    if (holding_ && error_ == 0) writeHeld(1);
    holding_ = false;
    return error_ == 0;
}

}  // namespace dos::detail
