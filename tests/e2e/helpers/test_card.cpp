// A still picture for the window tests: every pixel differs from its
// neighbours in a pattern that any misplaced, blended or miscoloured pixel
// breaks. Waits for a key, then ends.
//   test_card 18|19
#include <cstdlib>
#include <cstring>

#include "graphics/keyboard.h"
#include "graphics/library.h"
#include "graphics/vga.h"

using namespace dos;

int main(int argc, char** argv) {
    const bool mode19 = argc > 1 && std::strcmp(argv[1], "19") == 0;
    _setvideomode(mode19 ? modeVga320x200x256 : modeVga640x480x16);
    if (mode19) {
        uint8_t* pixels = vgaFrameBuffer();
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) pixels[y * 320 + x] = uint8_t(x * 3 + y * 7 + ((x >> 2) ^ (y >> 2)));
    } else {
        for (int16_t y = 0; y < 480; ++y)
            for (int16_t x = 0; x < 640; ++x) {
                _setcolor(int16_t(((x ^ y) + x / 7 + y / 3) & 15));
                _rectangle(shapeFilled, x, y, x, y);
            }
    }
    getch();
    return 0;
}
