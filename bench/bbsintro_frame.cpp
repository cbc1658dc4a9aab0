// One intro frame: every step but the retrace wait.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bbsintro/intro.h"
#include <orvex/headless.h>

// Sets the intro up once, then times draw, text line and erase as one pass; the wave table is
// released after timing.
static void BM_IntroFrame(benchmark::State& state) {
    dos::headless::reset();
    // A day, far longer than the loop should run.
    dos::headless::setIdleLimit(std::chrono::hours(24));
    setupIntro();
    for (auto _ : state) {
        drawFrame();
        showIntroLine(intro.lineIndex);
        eraseFrame();
    }
    releaseWaveTable();
}
BENCHMARK(BM_IntroFrame)->Unit(benchmark::kMicrosecond);
