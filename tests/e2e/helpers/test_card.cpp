// A still picture for the window tests: every pixel differs from its
// neighbours in a pattern that any misplaced, blended or miscoloured pixel
// breaks. Waits for a key, then ends.
//   test_card 18|19 [changes|changed]
// With "changes", the first key repaints a few small patches of the card
// (a present that changes part of the picture) and a second key ends it;
// with "changed", the card shows those patches from the start.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <orvex/keyboard.h>
#include <orvex/library.h>
#include <orvex/vga.h>

using namespace dos;

namespace {

bool mode19 = false;

void plot(int x, int y, int colour) {
    if (mode19) {
        vgaFrameBuffer()[y * 320 + x] = uint8_t(colour);
    } else {
        _setcolor(int16_t(colour & 15));
        _rectangle(shapeFilled, int16_t(x), int16_t(y), int16_t(x), int16_t(y));
    }
}

void drawCard() {
    const int width = mode19 ? 320 : 640, height = mode19 ? 200 : 480;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            plot(x, y, mode19 ? x * 3 + y * 7 + ((x >> 2) ^ (y >> 2)) : ((x ^ y) + x / 7 + y / 3));
}

// Patches at the edges and inside, of odd sizes, in their own pattern.
void drawPatches() {
    struct Patch {
        int x, y, width, height;  // in 320x200; doubled in 640x480
    };
    for (Patch p : {Patch{0, 0, 5, 3}, Patch{101, 57, 9, 7}, Patch{233, 120, 31, 4}, Patch{317, 197, 3, 3}}) {
        const int scale = mode19 ? 1 : 2;
        for (int y = p.y * scale; y < (p.y + p.height) * scale; ++y)
            for (int x = p.x * scale; x < (p.x + p.width) * scale; ++x) plot(x, y, x * 5 + y * 11 + 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    mode19 = argc > 1 && std::strcmp(argv[1], "19") == 0;
    const char* patches = argc > 2 ? argv[2] : "";
    _setvideomode(mode19 ? modeVga320x200x256 : modeVga640x480x16);
    drawCard();
    if (std::strcmp(patches, "changed") == 0) drawPatches();
    getch();
    if (std::strcmp(patches, "changes") != 0) return 0;
    drawPatches();
    getch();
    return 0;
}
