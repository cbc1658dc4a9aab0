// Cost of encoding one recorded frame, beside copying the frame's bytes: a
// picture in the stream's own mode (each pixel a 2x2 block) and a picture of
// a later mode scaled into the first mode's frame; y4m_encode_avx2 with
// AVX2 at most, y4m_encode_portable without the processor's vector
// instructions.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/internal/y4m.h"

namespace {

using dos::detail::Dac;
using dos::detail::ScreenView;
using dos::detail::Y4mCode;
using dos::detail::Y4mFormat;

struct Mode {
    int16_t number;
    int width, height, colours;
};
constexpr Mode mode19{dos::modeVga320x200x256, 320, 200, 256};
constexpr Mode mode18{dos::modeVga640x480x16, 640, 480, 16};
constexpr Mode text{dos::modeText80x25, 720, 400, 16};

Y4mFormat formatOf(const Mode& m) { return dos::detail::y4mFormatFor(m.number, m.width, m.height); }

// Bytes of one frame, marker included.
size_t frameBytes(const Y4mFormat& f) { return 6 + 3 * size_t(f.width) * size_t(f.height); }

// A picture of mode `picture` into a stream that mode `stream` started.
void encode(benchmark::State& state, Mode picture, Mode stream, Y4mCode code) {
    std::vector<uint8_t> pixels(size_t(picture.width) * picture.height);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 320);
    Dac dac;
    for (int i = 0; i < 256; ++i) dac.entries[i] = {uint8_t(i & 63), uint8_t((i * 3) & 63), uint8_t((i * 5) & 63)};
    const ScreenView view{picture.number, picture.width, picture.height, pixels.data(), &dac, picture.colours};
    const Y4mFormat format = formatOf(stream);
    dos::detail::Y4mFrameEncoder encoder(code);
    for (auto _ : state) {
        benchmark::DoNotOptimize(encoder.encode(format, view).data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frameBytes(format)));
}

// The floor: copying a frame of the stream mode's size.
void copyFrame(benchmark::State& state, Mode stream) {
    const size_t bytes = frameBytes(formatOf(stream));
    std::vector<uint8_t> from(bytes, 16), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

std::string sizeName(const Mode& m) { return std::to_string(m.width) + "x" + std::to_string(m.height); }

const bool registered = [] {
    const Mode modes[] = {mode19, mode18, text};
    for (const Mode& stream : modes) {
        const std::string in = "/in_" + sizeName(stream);
        benchmark::RegisterBenchmark(("y4m_memcpy_frame" + in).c_str(), [=](benchmark::State& st) {
            copyFrame(st, stream);
        })->Unit(benchmark::kMicrosecond);
        const std::pair<const char*, Y4mCode> codes[] = {
            {"y4m_encode/", Y4mCode::widest}, {"y4m_encode_avx2/", Y4mCode::avx2}, {"y4m_encode_portable/", Y4mCode::portable}};
        for (const auto& [name, code] : codes)
            for (const Mode& picture : modes)
                benchmark::RegisterBenchmark((name + sizeName(picture) + in).c_str(), [=](benchmark::State& st) {
                    encode(st, picture, stream, code);
                })->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
