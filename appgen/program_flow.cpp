// Program flow helpers: the palette, the counted delay, the switch back to
// text mode and the credits line with its staged typing error.
#include <chrono>
#include <cstdio>

#include "appgen/appgen.h"
#include "graphics/bios.h"
#include "graphics/pause.h"
#include "graphics/library.h"

using namespace dos;

const char creditsLine[] = "Generator made by Orvex, June 1995.";

namespace {

// 0x00BBGGRR, 6-bit components. Entry 1 is replaced by white right after
// loading, so its value here never shows.
constexpr int32_t paletteTable[16] = {
    0x00000000, 0x000F0F00, 0x001F1F00, 0x00373700,
    0x00373717, 0x003F3F1F, 0x000F0000, 0x001F0101,
    0x00321313, 0x003F1F1F, 0x003F3232, 0x000F000F,
    0x001F001F, 0x00370037, 0x00371737, 0x003F1F3F,
};

// One iteration of the counted delay lasts this long.
constexpr std::chrono::nanoseconds iterationTime{250};

constexpr uint32_t keystrokeCount = 150000;
constexpr uint32_t longPauseCount = 1000000;

// The typing error comes after the first letter of the group's name.
constexpr int stagedErrorAfter = 18;
constexpr char wrongLetters[] = "vrxe";

void writePiece(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

void writeChar(char c) {
    std::fputc(c, stdout);
    std::fflush(stdout);
}

void eraseOneChar() {
    writePiece("\b \b");
}

void stageTypingError() {
    for (const char* p = wrongLetters; *p; ++p) {
        busyDelay(keystrokeCount);
        writeChar(*p);
    }
    busyDelay(longPauseCount);
    eraseOneChar();
    for (int i = 1; i < int(sizeof wrongLetters) - 1; ++i) {
        busyDelay(keystrokeCount);
        eraseOneChar();
    }
    busyDelay(keystrokeCount);
}

}  // namespace

void setupPalette() {
    _remapallpalette(paletteTable);
}

uint32_t busyIterations(uint32_t count) {
    const uint32_t doubled = count << 1;  // the carry out of the top bit is lost
    return doubled + 1;                   // doubled is even, so this never wraps
}

void busyDelay(uint32_t count) {
    dos::pause(uint64_t(busyIterations(count)) * iterationTime);
}

void setTextMode() {
    biosSetVideoMode(3);
}

void typeCredits() {
    for (int i = 0; creditsLine[i]; ++i) {
        writeChar(creditsLine[i]);
        if (i == stagedErrorAfter) stageTypingError();
        busyDelay(keystrokeCount);
    }
    writeChar('\n');
}
