// Copper bars in 320x200 with 256 colours: every row of the frame buffer
// holds one palette entry, and once a vertical retrace the DAC's ramp is
// rolled down one entry, so the bars scroll without a pixel drawn again.
// Any key ends it.
#include <cstdint>
#include <cstdio>

#include <orvex/keyboard.h>
#include <orvex/library.h>
#include <orvex/vga.h>

using namespace dos;

constexpr int screenWidth = 320, screenHeight = 200;
constexpr int rampLength = 64;  // entries 1 to 64 hold one bar's ramp

// A bar's colour at step s of its ramp: red rising then falling, a little
// blue under it; 6 bits a component.
void barColour(int s, uint8_t rgb[3]) {
    const int rise = s < rampLength / 2 ? s * 2 : (rampLength - 1 - s) * 2;
    rgb[0] = uint8_t(rise);
    rgb[1] = uint8_t(rise / 4);
    rgb[2] = uint8_t(63 - rise);
}

void waitRetrace() {
    while (inp(vgaInputStatusPort) & vgaStatusRetrace) {
    }
    while (!(inp(vgaInputStatusPort) & vgaStatusRetrace)) {
    }
}

// Writes the ramp into entries 1 to rampLength, starting at step `phase`.
void loadRamp(int phase) {
    outp(vgaDacWriteIndexPort, 1);
    for (int entry = 0; entry < rampLength; ++entry) {
        uint8_t rgb[3];
        barColour((entry + phase) % rampLength, rgb);
        for (uint8_t c : rgb) outp(vgaDacDataPort, c);
    }
}

int main() {
    _setvideomode(modeVga320x200x256);
    uint8_t* screen = vgaFrameBuffer();
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) screen[y * screenWidth + x] = uint8_t(1 + y % rampLength);
    int phase = 0;
    long frames = 0;
    while (!kbhit()) {
        waitRetrace();
        loadRamp(phase);
        phase = (phase + rampLength - 1) % rampLength;
        ++frames;
    }
    getch();
    _setvideomode(modeAtStart);
    std::printf("%ld retraces of copper.\n", frames);
    return 0;
}
