// Drawing a 36-character form label in the label font.
#include <benchmark/benchmark.h>

#include <orvex/headless.h>
#include <orvex/library.h>

namespace {

// Font loading and selection stay outside the loop, so passes time only drawing.
void BM_OutgtextLabel(benchmark::State& state) {
    dos::headless::reset();
    dos::_unregisterfonts();
    dos::_setvideomode(dos::modeVga640x480x16);
    // Registering must yield exactly one font; otherwise _setfont is not tried.
    if (dos::_registerfonts(ORVEX_BIN_DIR "/modern.fon") != 1 || dos::_setfont("t'modern' w10 h14 b") < 0) {
        state.SkipWithError("modern.fon not available");
        return;
    }
    dos::_setcolor(4);
    for (auto _ : state) {
        // _outgtext moves the current position, so each pass sets it back to draw over the same
        // pixels.
        dos::_moveto(25, 85);
        dos::_outgtext("Literary Influences, things you like");
        benchmark::ClobberMemory();
    }
    dos::_unregisterfonts();
}
BENCHMARK(BM_OutgtextLabel);

}  // namespace
