// How sharp appgen's main menu stays between whole multiples: the share of
// the shown pixels that are blends (a colour that is none of the palette's),
// for the scaler's area sampling, for its earlier rule (nearest to the
// largest whole multiple, then linear) and for a plain linear scaling of the
// same picture, as counters. The time is that of the area sampling.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "appgen/appgen.h"
#include "appgen/screen_layout.h"
#include "graphics/internal/adapter.h"
#include "graphics/internal/scaler.h"
#include <orvex/headless.h>
#include <orvex/library.h>

namespace {

using dos::detail::Scaler;

// The menu as the program first shows it, with the emblem's first frame.
dos::detail::ScreenView drawMenu() {
    dos::headless::reset();
    if (dos::_registerfonts(ORVEX_BIN_DIR "/modern.fon") < 0) return {};
    dos::_setvideomode(dos::modeVga640x480x16);
    setupPalette();
    dos::_setfont(menuTitleFont);
    dos::_moveto(menuTitle.x, menuTitle.y);
    dos::_setcolor(titleColour);
    dos::_outgtext(menuTitle.text);
    dos::_setfont(menuEntryFont);
    drawMenuFrame();
    drawMenuEntries(0);
    emblemState = EmblemState{};
    runEmblemFrame(Menu);
    return dos::detail::screenView();
}

// Share of the picture's pixels that are none of the palette's colours.
double blendedShare(const std::vector<uint32_t>& out, const dos::detail::ScaleLayout& l,
                    const std::array<uint32_t, 256>& colours, int count) {
    const auto first = colours.begin(), last = colours.begin() + count;
    size_t blended = 0;
    for (int y = l.y; y < l.y + l.height; ++y)
        for (int x = l.x; x < l.x + l.width; ++x)
            blended += std::find(first, last, out[size_t(y) * size_t(l.outputWidth) + size_t(x)]) == last;
    return double(blended) / (double(l.width) * l.height);
}

// Plain linear scaling of the whole picture to its rectangle: each output
// pixel's centre mapped into the source, the four pixels around it mixed.
std::vector<uint32_t> plainLinear(const dos::detail::ScreenView& v, const dos::detail::ScaleLayout& l,
                                  const std::array<uint32_t, 256>& colours) {
    std::vector<uint32_t> out(size_t(l.outputWidth) * size_t(l.outputHeight), 0);
    const auto at = [&](int x, int y) {
        return colours[v.pixels[size_t(std::clamp(y, 0, v.height - 1)) * size_t(v.width) +
                                size_t(std::clamp(x, 0, v.width - 1))]];
    };
    for (int oy = 0; oy < l.height; ++oy)
        for (int ox = 0; ox < l.width; ++ox) {
            const double sx = (ox + 0.5) * v.width / l.width - 0.5, sy = (oy + 0.5) * v.height / l.height - 0.5;
            const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
            const double fx = sx - x0, fy = sy - y0;
            uint32_t pixel = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const auto c = [&](int x, int y) { return double(at(x, y) >> shift & 0xFF); };
                const double top = c(x0, y0) * (1 - fx) + c(x0 + 1, y0) * fx;
                const double bottom = c(x0, y0 + 1) * (1 - fx) + c(x0 + 1, y0 + 1) * fx;
                pixel |= uint32_t(std::lround(top * (1 - fy) + bottom * fy)) << shift;
            }
            out[size_t(oy + l.y) * size_t(l.outputWidth) + size_t(ox + l.x)] = pixel;
        }
    return out;
}

void menuBlends(benchmark::State& state, int width, int height) {
    const dos::detail::ScreenView view = drawMenu();
    if (!view.pixels) {
        state.SkipWithError("modern.fon is missing from the build's bin directory");
        return;
    }
    std::array<uint32_t, 256> colours;
    dos::detail::dacColours(*view.dac, {}, colours);
    std::vector<uint32_t> out(size_t(width) * size_t(height));
    double shares[2];
    for (bool area : {false, true}) {
        Scaler s;
        s.areaSampling = area;
        dos::detail::configureScaler(s, view.width, view.height, width, height, {});
        dos::detail::scaleFrame(s, view.pixels, *view.dac, out.data(), width);
        shares[area] = blendedShare(out, s.layout, colours, view.colours);
    }
    Scaler s;
    dos::detail::configureScaler(s, view.width, view.height, width, height, {});
    const double linear = blendedShare(plainLinear(view, s.layout, colours), s.layout, colours, view.colours);
    for (auto _ : state) {
        dos::detail::scaleFrame(s, view.pixels, *view.dac, out.data(), width);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["area_pct"] = 100 * shares[1];
    state.counters["earlier_pct"] = 100 * shares[0];
    state.counters["linear_pct"] = 100 * linear;
    state.counters["area_to_linear"] = shares[1] / linear;
}

// 1.6x (a 1366x768 laptop's full screen), 1.95x, 2.25x, and the page's
// 1245x934.
const bool registered = [] {
    const int sizes[][2] = {{1024, 768}, {1248, 936}, {1440, 1080}, {1245, 934}};
    for (const auto& size : sizes) {
        const std::string name = "menu_blends/640x480/" + std::to_string(size[0]) + 'x' + std::to_string(size[1]);
        benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& st) { menuBlends(st, size[0], size[1]); })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
