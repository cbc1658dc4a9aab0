// The text lines that fade in and out on the bottom row, and the exit.
#include <cstdio>

#include "intro.h"
#include <orvex/bios.h>
#include <orvex/library.h>

namespace {

constexpr float textColourTop = 163.0f;
constexpr float textColourBottom = 100.0f;
constexpr int16_t holdFrames = 25;

}  // namespace

// One step of the fade: up the ramp, a hold at its top, down again, and the
// next line at the darkest point.
void advanceText() {
    if (intro.textFade == 0) {
        intro.textColour = static_cast<float>(static_cast<double>(intro.textColour) + 1.0);
    } else if (intro.textFade == 1) {
        intro.textColour = static_cast<float>(static_cast<double>(intro.textColour) - 1.0);
    }
    if (intro.textColour >= textColourTop) {
        ++intro.holdCount;
        intro.textColour = static_cast<float>(static_cast<double>(intro.textColour) - 1.0);
        if (intro.holdCount == holdFrames) {
            intro.textFade = 1;
            intro.textColour = textColourTop;
            intro.holdCount = 0;
        }
    }
    if (intro.textColour <= textColourBottom) {
        intro.textFade = 0;
        intro.lineIndex = static_cast<int16_t>((intro.lineIndex + 1) % introLineCount);
    }
    dos::_settextcolor(static_cast<int16_t>(intro.textColour));
}

// The row is never cleared: characters of a longer earlier line stay on
// screen in the colour they were last drawn in.
void showIntroLine(int16_t n) {
    dos::_settextposition(introTextRow, introLines[n].column);
    dos::_outtext(introLines[n].text);
}

// The key that ended the loop stays unread for whatever reads the keyboard next.
void finishIntro() {
    dos::biosSetVideoMode(3);
    releaseWaveTable();
    std::printf("%s: %s \n", introLines[0].text, phoneDotted.data());
    std::printf("Intro coded by Osmik/Orvex. 06.29.95 \n");
    std::fflush(stdout);
}
