// The intro's run of 1200 refreshes, with and without recording it; the
// difference over 1200 is what recording costs a frame. The stream goes to
// /dev/null, so the figure is the conversion and the writes, not a disk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bbsintro/intro.h"
#include <orvex/headless.h>

namespace {

constexpr int refreshes = 1200;

void BM_IntroRun(benchmark::State& state) {
    const bool record = state.range(0) != 0;
    for (auto _ : state) {
        dos::headless::reset();
        dos::headless::setIdleLimit(std::chrono::hours(24));
        introSrand(1);
        std::string error;
        if (record && !dos::headless::recordTo("/dev/null", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        setupIntro();
        while (dos::headless::framesPresented() < refreshes) runFrame();
        if (record) dos::headless::stopRecording();
        releaseWaveTable();
    }
    state.counters["per_refresh"] = benchmark::Counter(
        double(refreshes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IntroRun)->ArgName("record")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
