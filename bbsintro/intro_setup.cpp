// Set-up of the intro's tables, points and palette, and the helpers that
// reach the VGA: pixel writes, the retrace wait and DAC entries.
#include <cmath>

#include "intro.h"
#include <orvex/vga.h>
#include <orvex/library.h>

IntroState intro;

namespace {

uint32_t randState = 1;

// The mode-19 frame buffer, fetched once so that a pixel write is a plain
// store with no call into the library.
uint8_t* frameBuffer = nullptr;

}  // namespace

// Linear congruential generator; the draw is bits 16 to 30 of the new state.
int introRand() {
    randState = randState * 214013u + 2531011u;
    return static_cast<int>((randState >> 16) & 0x7FFF);
}

void introSrand(uint32_t seed) { randState = seed; }

void putPixel(int16_t x, int16_t y, uint8_t colour) {
    if (x >= 0 && x <= screenWidth - 1 && y >= 0 && y <= screenHeight - 1) {
        frameBuffer[intro.rowOffset[y] + x] = colour;
    }
}

// Returns at the start of a vertical retrace; inside one, waits for the next.
void waitRetrace() {
    while (dos::inp(dos::vgaInputStatusPort) & dos::vgaStatusRetrace) {
    }
    while (!(dos::inp(dos::vgaInputStatusPort) & dos::vgaStatusRetrace)) {
    }
}

void setDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    dos::outp(dos::vgaDacWriteIndexPort, index);
    dos::outp(dos::vgaDacDataPort, red);
    dos::outp(dos::vgaDacDataPort, green);
    dos::outp(dos::vgaDacDataPort, blue);
}

void releaseWaveTable() {
    delete[] intro.waveTable;
    intro.waveTable = nullptr;
}

void setupIntro() {
    intro = IntroState{};
    intro.waveTable = new float[waveTableLength];

    for (int j = 0; j < pointCount; ++j) {
        intro.fastPoints[j].y = static_cast<float>(introRand() % 201);
        intro.slowPoints[j].y = static_cast<float>(introRand() % 201);
        intro.fastPoints[j].x = static_cast<float>(introRand() % 321);
        intro.slowPoints[j].x = static_cast<float>(introRand() % 321);
    }

    for (int y = 0; y < screenHeight; ++y) {
        intro.rowOffset[y] = static_cast<uint16_t>(screenWidth * y);
    }

    // The running t is single precision: each step rounds, so t drifts a
    // little above 180 by the last entry.
    float t = 0.0f;
    for (int i = 0; i < waveTableLength; ++i) {
        t = static_cast<float>(static_cast<double>(t) + 0.3);
        const double td = t;
        intro.waveTable[i] = static_cast<float>(std::sin(15.0 * td) * std::cos(20.0 / td));
    }

    dos::_setvideomode(dos::modeVga320x200x256);
    frameBuffer = dos::vgaFrameBuffer();

    for (int k = 0; k < rampLength; ++k) {
        const DacColour& c = introRamp[k];
        setDacEntry(static_cast<uint8_t>(rampFirstIndex + k), c.red, c.green, c.blue);
    }
}
