// The credits line with its staged typing error, typed at both normal ends
// of the program, with what it needs: the switch back to text mode and the
// counted delay that paces it (and the emblem's frames).
#include <chrono>
#include <cstdio>

#include "appgen.h"
#include <orvex/bios.h>
#include <orvex/pause.h>

using namespace dos;

const char creditsLine[] = "Generator made by Orvex, June 1995.";

namespace {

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
