// One emblem frame in the form layout: eight passes of drawing and erasing.
// The frame's hold passes in virtual time under the headless host.
#include <benchmark/benchmark.h>

#include "appgen/appgen.h"
#include <orvex/headless.h>
#include <orvex/library.h>

static void BM_EmblemFrameForm(benchmark::State& state) {
    dos::headless::reset();
    dos::_setvideomode(dos::modeVga640x480x16);
    emblemState = EmblemState{};
    for (auto _ : state) runEmblemFrame(Form);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmblemFrameForm);

// A whole cycle, so every scale (up to three times the model) is included.
static void BM_EmblemCycleForm(benchmark::State& state) {
    dos::headless::reset();
    dos::_setvideomode(dos::modeVga640x480x16);
    for (auto _ : state) {
        emblemState = EmblemState{};
        for (int frame = 0; frame < 2400; ++frame) runEmblemFrame(Form);
    }
    state.SetItemsProcessed(state.iterations() * 2400);
}
BENCHMARK(BM_EmblemCycleForm)->Unit(benchmark::kMillisecond);
