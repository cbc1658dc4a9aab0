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
#define ORVEX_Y4M_AVX512 1
#endif

#include "graphics/internal/crt.h"
#include "graphics/internal/picture.h"
#include "graphics/internal/scaler.h"

namespace dos::detail {

namespace {

constexpr char frameMarker[] = "FRAME\n";
constexpr size_t markerSize = sizeof frameMarker - 1;

uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// One frame row from one source row: the three planes' rows, each byte the
// colour of the source pixel its column shows. The portable code: one
// palette look-up a source pixel and plane where each shows in one or two
// whole columns, one a frame column otherwise.
void encodeRowPortable(const uint8_t* source, int sourceWidth, int frameWidth, const int* columns,
                       const std::array<std::array<uint8_t, 256>, 3>& colour, uint8_t* const planeRows[3]) {
    const uint8_t *y = colour[0].data(), *cb = colour[1].data(), *cr = colour[2].data();
    uint8_t *outY = planeRows[0], *outCb = planeRows[1], *outCr = planeRows[2];
    if (frameWidth == 2 * sourceWidth) {
        for (int x = 0; x < sourceWidth; ++x) {
            const uint8_t i = source[x];
            const uint16_t pairs[3] = {uint16_t(y[i] * 0x0101), uint16_t(cb[i] * 0x0101), uint16_t(cr[i] * 0x0101)};
            std::memcpy(outY + 2 * x, &pairs[0], 2);
            std::memcpy(outCb + 2 * x, &pairs[1], 2);
            std::memcpy(outCr + 2 * x, &pairs[2], 2);
        }
    } else if (frameWidth == sourceWidth) {
        for (int x = 0; x < sourceWidth; ++x) {
            const uint8_t i = source[x];
            outY[x] = y[i];
            outCb[x] = cb[i];
            outCr[x] = cr[i];
        }
    } else {
        for (int x = 0; x < frameWidth; ++x) {
            const uint8_t i = source[columns[x]];
            outY[x] = y[i];
            outCb[x] = cb[i];
            outCr[x] = cr[i];
        }
    }
}

#ifdef ORVEX_Y4M_AVX512

bool cpuHasAvx512Vbmi() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vbmi");
    return has;
}

// The same row, 64 frame columns at a time: the group's source bytes picked
// into place by their offsets, then each plane's colours looked up, 128
// palette entries at a time.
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
    const size_t groups = (size_t(f.width) + 63) / 64;
    groupBase_.assign(groups, 0);
    groupOffsets_.assign(64 * groups, 0);
    for (size_t g = 0; g < groups; ++g) {
        groupBase_[g] = columns_[64 * g];
        for (size_t k = 0; k < 64; ++k) {
            const int offset = columns_[std::min(64 * g + k, size_t(f.width) - 1)] - groupBase_[g];
            if (offset >= 128) {
                groupBase_.clear();
                groupOffsets_.clear();
                return;
            }
            groupOffsets_[64 * g + k] = uint8_t(offset);
        }
    }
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
    }
}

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

#ifdef ORVEX_Y4M_AVX512
    const bool vector = vectorCode_ && !groupBase_.empty() && cpuHasAvx512Vbmi();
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
#ifdef ORVEX_Y4M_AVX512
        if (vector) {
            encodeRowAvx512(source, view.width, f.width, groupBase_.data(), groupOffsets_.data(), planeColours_, rows);
            continue;
        }
#endif
        encodeRowPortable(source, view.width, f.width, columns_.data(), planeColours_, rows);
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
