// Cost of turning one indexed frame into window pixels, beside pixman's and
// SDL's software scaling of the same picture into the same 4:3 rectangle of
// the same window, and a copy of the window's bytes as the floor. The peers
// start from the picture already converted to 32-bit pixels through the
// palette and only scale, into the picture's rectangle alone; the scaler
// converts, scales and writes the bars too. scaler_portable is the scaler
// without the processor's vector instructions; scaler_earlier and
// scaler_earlier_portable its earlier rule (nearest to the largest whole
// multiple, then linear) through the same code, for the cost of area
// sampling.
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <SDL.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/internal/scaler.h"

namespace {

using dos::detail::Dac;
using dos::detail::Scaler;
using dos::detail::ScaleLayout;

struct Size {
    int width, height;
};

// One picture and its window, set up as each contender needs them.
struct Setup {
    Size source, window;
    ScaleLayout layout;
    std::vector<uint8_t> pixels;  // indexed
    Dac dac;
    std::vector<uint32_t> converted;  // pixels through the palette, XRGB8888
    std::vector<uint32_t> out;

    Setup(Size s, Size w) : source(s), window(w), pixels(size_t(s.width) * s.height), out(size_t(w.width) * w.height) {
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 320);
        for (int i = 0; i < 256; ++i) dac.entries[i] = {uint8_t(i & 63), uint8_t((i * 3) & 63), uint8_t((i * 5) & 63)};
        layout = dos::detail::planLayout(s.width, s.height, w.width, w.height);
        std::array<uint32_t, 256> colours;
        dos::detail::dacColours(dac, {}, colours);
        converted.resize(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i) converted[i] = colours[pixels[i]];
    }
    void done(benchmark::State& state) {
        state.SetBytesProcessed(int64_t(state.iterations()) * window.width * window.height * 4);
    }
};

void ours(benchmark::State& state, Size s, Size w, bool vectorCode, bool areaSampling = true) {
    Setup k(s, w);
    Scaler scaler;
    scaler.vectorCode = vectorCode;
    scaler.areaSampling = areaSampling;
    dos::detail::configureScaler(scaler, s.width, s.height, w.width, w.height, {});
    for (auto _ : state) {
        dos::detail::scaleFrame(scaler, k.pixels.data(), k.dac, k.out.data(), w.width);
        benchmark::DoNotOptimize(k.out.data());
        benchmark::ClobberMemory();
    }
    k.done(state);
}

void pixmanScale(benchmark::State& state, Size s, Size w, pixman_filter_t filter) {
    Setup k(s, w);
    pixman_image_t* src =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, s.width, s.height, k.converted.data(), s.width * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, w.width, w.height, k.out.data(), w.width * 4);
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(double(s.width) / k.layout.width),
                                pixman_double_to_fixed(double(s.height) / k.layout.height));
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, filter, nullptr, 0);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, k.layout.x, k.layout.y,
                                 k.layout.width, k.layout.height);
        benchmark::DoNotOptimize(k.out.data());
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    k.done(state);
}

void sdlStretch(benchmark::State& state, Size s, Size w, bool linear) {
    Setup k(s, w);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(k.converted.data(), s.width, s.height, 32, s.width * 4,
                                                          SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* dst =
        SDL_CreateRGBSurfaceWithFormatFrom(k.out.data(), w.width, w.height, 32, w.width * 4, SDL_PIXELFORMAT_XRGB8888);
    SDL_Rect rect{k.layout.x, k.layout.y, k.layout.width, k.layout.height};
    for (auto _ : state) {
        const int failed = linear ? SDL_SoftStretchLinear(src, nullptr, dst, &rect)
                                  : SDL_SoftStretch(src, nullptr, dst, &rect);
        if (failed) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        benchmark::DoNotOptimize(k.out.data());
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    k.done(state);
}

// The floor: copying the window's bytes.
void copyWindow(benchmark::State& state, Size s, Size w) {
    Setup k(s, w);
    std::vector<uint32_t> from(k.out.size(), 0x00123456u);
    for (auto _ : state) {
        std::memcpy(k.out.data(), from.data(), k.out.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(k.out.data());
        benchmark::ClobberMemory();
    }
    k.done(state);
}

std::string sizeName(Size s) { return std::to_string(s.width) + 'x' + std::to_string(s.height); }

// 320x200 (mode 19) and 640x480 (mode 18) into the usual window, a 16:9
// full screen (letterboxed) and a large 16:10 one, each contender in turn.
const bool registered = [] {
    const Size sources[] = {{320, 200}, {640, 480}};
    const Size windows[] = {{1280, 960}, {1920, 1080}, {2560, 1600}};
    for (Size s : sources)
        for (Size w : windows) {
            auto add = [&](const char* name, auto fn) {
                const std::string full = std::string(name) + '/' + sizeName(s) + '/' + sizeName(w);
                benchmark::RegisterBenchmark(full.c_str(), fn)->Unit(benchmark::kMicrosecond);
            };
            add("scaler", [=](benchmark::State& st) { ours(st, s, w, true); });
            add("scaler_portable", [=](benchmark::State& st) { ours(st, s, w, false); });
            add("scaler_earlier", [=](benchmark::State& st) { ours(st, s, w, true, false); });
            add("scaler_earlier_portable", [=](benchmark::State& st) { ours(st, s, w, false, false); });
            add("pixman_nearest", [=](benchmark::State& st) { pixmanScale(st, s, w, PIXMAN_FILTER_NEAREST); });
            add("pixman_bilinear", [=](benchmark::State& st) { pixmanScale(st, s, w, PIXMAN_FILTER_BILINEAR); });
            add("sdl_stretch", [=](benchmark::State& st) { sdlStretch(st, s, w, false); });
            add("sdl_stretch_linear", [=](benchmark::State& st) { sdlStretch(st, s, w, true); });
            add("memcpy_window", [=](benchmark::State& st) { copyWindow(st, s, w); });
        }
    return true;
}();

}  // namespace
