#include "graphics/internal/y4m.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "graphics/internal/picture.h"
#include "graphics/internal/scaler.h"

namespace dos::detail {

namespace {

constexpr char frameMarker[] = "FRAME\n";
constexpr size_t markerSize = sizeof frameMarker - 1;

uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Limited-range BT.601 of each palette index's colour; indices past the
// palette wrap as in the PNG pictures.
std::array<std::array<uint8_t, 256>, 3> planeColours(const ScreenView& view) {
    std::array<std::array<uint8_t, 256>, 3> lut{};
    for (int i = 0; i < 256; ++i) {
        const auto& e = view.dac->entries[size_t(i % view.colours)];
        const double r = dacTo8Bit(e[0]) / 255.0, g = dacTo8Bit(e[1]) / 255.0, b = dacTo8Bit(e[2]) / 255.0;
        const double y = 0.299 * r + 0.587 * g + 0.114 * b;
        lut[0][size_t(i)] = clampByte(16 + 219 * y);
        lut[1][size_t(i)] = clampByte(128 + 224 * (b - y) / 1.772);
        lut[2][size_t(i)] = clampByte(128 + 224 * (r - y) / 1.402);
    }
    return lut;
}

}  // namespace

Y4mFormat y4mFormatFor(int16_t mode, int width, int height) {
    Y4mFormat f;
    f.width = 2 * width;
    f.height = 2 * height;
    if (mode == modeVga640x480x16) {
        f.rateNum = 60000;
        f.rateDen = 1001;
    } else {
        f.rateNum = 70086;
        f.rateDen = 1000;
    }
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

    if (view.width != sourceWidth_ || view.height != sourceHeight_ || f.width != frameWidth_ ||
        f.height != frameHeight_) {
        sourceWidth_ = view.width;
        sourceHeight_ = view.height;
        frameWidth_ = f.width;
        frameHeight_ = f.height;
        columns_.resize(size_t(f.width));
        rows_.resize(size_t(f.height));
        for (int x = 0; x < f.width; ++x) columns_[size_t(x)] = int(int64_t(x) * view.width / f.width);
        for (int y = 0; y < f.height; ++y) rows_[size_t(y)] = int(int64_t(y) * view.height / f.height);
    }

    const auto lut = planeColours(view);
    const size_t rowBytes = size_t(f.width);
    for (int p = 0; p < 3; ++p) {
        const uint8_t* colour = lut[size_t(p)].data();
        uint8_t* planeOut = out + size_t(p) * plane;
        for (int y = 0; y < f.height; ++y) {
            uint8_t* row = planeOut + size_t(y) * rowBytes;
            // Rows from the same source row are copies of the first.
            if (y > 0 && rows_[size_t(y)] == rows_[size_t(y - 1)]) {
                std::memcpy(row, row - rowBytes, rowBytes);
                continue;
            }
            const uint8_t* source = view.pixels + size_t(rows_[size_t(y)]) * size_t(view.width);
            for (int x = 0; x < f.width; ++x) row[x] = colour[source[columns_[size_t(x)]]];
        }
    }
    return frame_;
}

bool Y4mRecorder::writeBytes(const uint8_t* data, size_t size) {
    if (error_ != 0) return false;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool Y4mRecorder::writeHeld(uint64_t times) {
    const std::vector<uint8_t>& frame = encoder_.frame();
    for (uint64_t i = 0; i < times; ++i) {
        if (!writeBytes(frame.data(), frame.size())) return false;
        ++written_;
    }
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
    // The frame of the stream whose time is nearest t; the host's refresh
    // periods are rounded to whole nanoseconds, the stream's rates are exact.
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
