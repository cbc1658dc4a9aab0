// Cost of the text screen's picture at a refresh: after one typed character,
// after the cursor blinks, and after a scroll, which draws every cell.
#include <benchmark/benchmark.h>

#include <cstring>

#include <orvex/headless.h>
#include "graphics/internal/text_screen.h"

namespace {

using namespace dos::detail;

void fillScreen() {
    dos::headless::reset();
    for (int row = 0; row < textRows - 1; ++row) textScreenWrite("The Marbled Keep: 555.555.0199 \n", 32);
}

void pictureAfterOneCharacter(benchmark::State& state) {
    fillScreen();
    const char* typed[] = {"x\b", "y\b"};  // a different character each time
    int n = 0;
    for (auto _ : state) {
        textScreenWrite(typed[n++ & 1], 2);
        benchmark::DoNotOptimize(textScreenPicture(true));
    }
}
BENCHMARK(pictureAfterOneCharacter);

void pictureAfterCursorBlink(benchmark::State& state) {
    fillScreen();
    bool shown = false;
    for (auto _ : state) {
        shown = !shown;
        benchmark::DoNotOptimize(textScreenPicture(shown));
    }
}
BENCHMARK(pictureAfterCursorBlink);

void pictureAfterScroll(benchmark::State& state) {
    fillScreen();
    // Alternating lines, so that every row differs from the one it replaces.
    const char* lines[] = {"The Marbled Keep: 555.555.0199 \n", "Intro coded by Osmik/Orvex. 06.29.95 \n"};
    int n = 0;
    for (auto _ : state) {
        const char* line = lines[n++ & 1];
        textScreenWrite(line, std::strlen(line));
        benchmark::DoNotOptimize(textScreenPicture(true));
    }
}
BENCHMARK(pictureAfterScroll);

}  // namespace
