#include <benchmark/benchmark.h>

#include "graphics/internal/adapter.h"
#include <orvex/library.h>

// A line whose endpoints lie far outside the screen: clipping must make its
// cost that of the visible part.
static void BM_LongClippedLine(benchmark::State& state) {
    dos::_setvideomode(dos::modeVga640x480x16);
    for (auto _ : state) {
        dos::detail::drawLine(-30000, 5, 30000, 400);
        benchmark::DoNotOptimize(dos::detail::adapter().pixels.data());
    }
}
BENCHMARK(BM_LongClippedLine);

// The form area blanked the way the screens erase it.
static void BM_FilledRectangle(benchmark::State& state) {
    dos::_setvideomode(dos::modeVga640x480x16);
    dos::_setcolor(0);
    for (auto _ : state) {
        dos::_rectangle(dos::shapeFilled, 5, 55, 640, 480);
        benchmark::DoNotOptimize(dos::detail::adapter().pixels.data());
    }
}
BENCHMARK(BM_FilledRectangle);

// One emblem-sized pass: the window mapping plus lines in a panel viewport.
static void BM_WindowPath(benchmark::State& state) {
    dos::_setvideomode(dos::modeVga640x480x16);
    dos::_setviewport(348, 63, 632, 258);
    dos::_setwindow(1, 0.0, 0.0, 639.0, 479.0);
    for (auto _ : state) {
        dos::_moveto_w(219.0, 139.0);
        dos::_lineto_w(219.0, 339.0);
        dos::_lineto_w(419.0, 339.0);
        dos::_lineto_w(419.0, 139.0);
        dos::_lineto_w(219.0, 139.0);
        benchmark::DoNotOptimize(dos::detail::adapter().pixels.data());
    }
}
BENCHMARK(BM_WindowPath);

// The round field marker: six nested ellipse outlines.
static void BM_RoundMarker(benchmark::State& state) {
    dos::_setvideomode(dos::modeVga640x480x16);
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k)
            dos::_ellipse(dos::shapeOutline, int16_t(300 + k), int16_t(200 + k), int16_t(310 - k), int16_t(210 - k));
        benchmark::DoNotOptimize(dos::detail::adapter().pixels.data());
    }
}
BENCHMARK(BM_RoundMarker);
