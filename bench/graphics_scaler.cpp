// Cost of turning one indexed frame into window pixels.
#include <benchmark/benchmark.h>

#include <vector>

#include "graphics/internal/scaler.h"

namespace {

using dos::detail::Dac;
using dos::detail::Scaler;

void fillFrame(std::vector<uint8_t>& pixels, Dac& dac) {
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 320);
    for (int i = 0; i < 256; ++i) dac.entries[i] = {uint8_t(i & 63), uint8_t((i * 3) & 63), uint8_t((i * 5) & 63)};
}

// Arguments: source width, source height, window width, window height.
void scaleOneFrame(benchmark::State& state) {
    int sw = int(state.range(0)), sh = int(state.range(1));
    int ow = int(state.range(2)), oh = int(state.range(3));
    std::vector<uint8_t> pixels(size_t(sw) * sh);
    Dac dac;
    fillFrame(pixels, dac);
    std::vector<uint32_t> out(size_t(ow) * oh);
    Scaler s;
    dos::detail::configureScaler(s, sw, sh, ow, oh, {});
    for (auto _ : state) {
        dos::detail::scaleFrame(s, pixels.data(), dac, out.data(), ow);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * ow * oh * 4);
}

BENCHMARK(scaleOneFrame)
    ->Args({320, 200, 1280, 960})   // the usual window: whole columns, blended rows
    ->Args({640, 480, 1280, 960})   // mode 18, exact doubling
    ->Args({320, 200, 1920, 1080})  // full screen: letterbox, fractional in both directions
    ->Unit(benchmark::kMicrosecond);

}  // namespace
