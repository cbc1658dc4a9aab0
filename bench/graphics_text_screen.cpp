// Cost of the text screen's picture at a refresh: after one typed character,
// after the cursor blinks, and drawn whole.
#include <benchmark/benchmark.h>

#include <vector>

#include "graphics/headless.h"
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

void wholePicture(benchmark::State& state) {
    fillScreen();
    std::vector<uint8_t> pixels(size_t(textScreenWidth) * textScreenHeight);
    for (auto _ : state) {
        renderTextScreen(pixels.data(), true);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(wholePicture);

}  // namespace
