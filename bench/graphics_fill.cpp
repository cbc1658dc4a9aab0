#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "graphics/internal/adapter.h"
#include <orvex/library.h>

// _floodfill of the whole empty 640x480 screen, bounded by a colour that is
// nowhere: every pixel is one region.
static void BM_FloodFillWholeScreen(benchmark::State& state) {
    dos::_setvideomode(dos::modeVga640x480x16);
    int colour = 1;
    for (auto _ : state) {
        dos::_setcolor(static_cast<int16_t>(colour));
        colour = colour % 14 + 1;
        dos::_floodfill(320, 240, 15);
        benchmark::DoNotOptimize(dos::detail::adapter().pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FloodFillWholeScreen);

// The same through a fill mask.
static void BM_FloodFillWholeScreenMasked(benchmark::State& state) {
    dos::_setvideomode(dos::modeVga640x480x16);
    const uint8_t mask[8] = {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11};
    dos::_setfillmask(mask);
    dos::_setcolor(3);
    for (auto _ : state) {
        dos::_floodfill(320, 240, 15);
        benchmark::DoNotOptimize(dos::detail::adapter().pixels.data());
    }
    dos::_setfillmask(nullptr);
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FloodFillWholeScreenMasked);

// A plain scanline fill for comparison: replace the seed's colour over its
// 4-connected region, a row's run at a time from a stack of seeds, reading
// and writing the frame buffer directly (no clip region, no mask, no
// boundary colour).
static void scanlineFill(uint8_t* pixels, int width, int height, int sx, int sy, uint8_t colour) {
    const uint8_t target = pixels[sy * width + sx];
    if (target == colour) return;
    std::vector<std::pair<int, int>> seeds{{sx, sy}};
    while (!seeds.empty()) {
        auto [x, y] = seeds.back();
        seeds.pop_back();
        uint8_t* row = pixels + y * width;
        if (row[x] != target) continue;
        int l = x, r = x;
        while (l > 0 && row[l - 1] == target) --l;
        while (r < width - 1 && row[r + 1] == target) ++r;
        std::memset(row + l, colour, static_cast<size_t>(r - l + 1));
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= height) continue;
            const uint8_t* next = pixels + ny * width;
            for (int px = l; px <= r; ++px) {
                if (next[px] != target) continue;
                seeds.push_back({px, ny});
                while (px < r && next[px + 1] == target) ++px;
            }
        }
    }
}

static void BM_PlainScanlineFillWholeScreen(benchmark::State& state) {
    dos::_setvideomode(dos::modeVga640x480x16);
    uint8_t* pixels = dos::detail::adapter().pixels.data();
    uint8_t colour = 1;
    for (auto _ : state) {
        scanlineFill(pixels, 640, 480, 320, 240, colour);
        colour = static_cast<uint8_t>(colour % 14 + 1);
        benchmark::DoNotOptimize(pixels);
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_PlainScanlineFillWholeScreen);

// The floor: the same area filled as one rectangle.
static void BM_FilledRectangleWholeScreen(benchmark::State& state) {
    dos::_setvideomode(dos::modeVga640x480x16);
    dos::_setcolor(4);
    for (auto _ : state) {
        dos::_rectangle(dos::shapeFilled, 0, 0, 639, 479);
        benchmark::DoNotOptimize(dos::detail::adapter().pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FilledRectangleWholeScreen);
