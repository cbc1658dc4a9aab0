// A program that sets what belongs to it (orvex/program.h) for the window
// tests: a title, a 16x16 icon of three colours around a see-through
// centre, and, with "hold", the hold of its last screen with an end reason.
// Shows mode 19 in one colour, waits for a key, then ends with status 1.
//   identity TITLE [hold REASON]
#include <cstring>

#include <orvex/keyboard.h>
#include <orvex/library.h>
#include <orvex/program.h>
#include <orvex/vga.h>

using namespace dos;

int main(int argc, char** argv) {
    if (argc > 1) setProgramTitle(argv[1]);
    unsigned char icon[16 * 16];
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            icon[y * 16 + x] = x >= 4 && x < 12 && y >= 4 && y < 12 ? 3 : (x + y) % 3;
    const unsigned char palette[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    setProgramIcon(icon, 16, 16, palette, 4, 3);
    if (argc > 3 && std::strcmp(argv[2], "hold") == 0) {
        setHoldLastScreen(true);
        setEndReason(argv[3]);
    }
    _setvideomode(modeVga320x200x256);
    std::memset(vgaFrameBuffer(), 4, 320 * 200);
    getch();
    return 1;
}
