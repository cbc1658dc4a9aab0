// The intro's whole state, one record for the run, and its constant tables:
// the palette ramp, the phone number's two spellings and the text lines.
#pragma once

#include <array>
#include <cstdint>

#include "board_setting.h"

inline constexpr int screenWidth = 320;
inline constexpr int screenHeight = 200;
inline constexpr int waveTableLength = 600;
inline constexpr int pointCount = 60;

// Palette indices the animation draws in (default 256-colour palette).
inline constexpr uint8_t eraseColour = 0;
inline constexpr uint8_t fastPointColour = 31;
inline constexpr uint8_t slowPointColour = 26;
inline constexpr int16_t curveColourLow = 16;
inline constexpr int16_t curveColourHigh = 32;
inline constexpr uint8_t curvePeakMirrorColour = 40;

// The text fades through a cyan ramp loaded into DAC entries 100 to 163.
inline constexpr int rampFirstIndex = 100;

struct IntroPoint {
    float x;
    float y;
};

// Each field's initialiser is its value at program start; setupIntro puts
// every field back to it before filling the tables.
struct IntroState {
    uint16_t rowOffset[screenHeight] = {};  // byte offset of each screen row
    float* waveTable = nullptr;             // waveTableLength entries, from the heap
    IntroPoint fastPoints[pointCount] = {};
    IntroPoint slowPoints[pointCount] = {};
    float spinAngle = 0.0f;
    int16_t spinDirection = 0;       // 0 growing, 1 shrinking
    float waveAmplitude = 0.0f;
    int16_t amplitudeDirection = 0;  // 0 growing, 1 shrinking
    int16_t curveColour = curveColourHigh;
    int16_t curveDirection = 0;      // 0 counting down, 1 counting up
    float textColour = rampFirstIndex;  // the ramp's black
    int16_t textFade = 0;            // 0 brightening, 1 dimming
    int16_t holdCount = 0;
    int16_t lineIndex = 0;
};

extern IntroState intro;

// The ramp's entries, black up to full cyan.
struct DacColour {
    uint8_t red, green, blue;
};
inline constexpr int rampLength = 64;
inline constexpr std::array<DacColour, rampLength> introRamp = [] {
    std::array<DacColour, rampLength> ramp{};
    for (int k = 0; k < rampLength; ++k) {
        ramp[k] = {0, static_cast<uint8_t>(k), static_cast<uint8_t>(k)};
    }
    return ramp;
}();

// The board's number as the intro shows it and as its exit line prints it.
inline constexpr auto phoneSpaced = groupedPhoneNumber<17>("", " . ", " . ");
inline constexpr auto phoneDotted = groupedPhoneNumber<13>("", ".", ".");

// The eight lines shown in turn on the bottom text row.
struct IntroLine {
    int16_t column;
    const char* text;
};
inline constexpr int16_t introTextRow = 25;
inline constexpr int introLineCount = 8;
inline constexpr IntroLine introLines[introLineCount] = {
    {13, "The Marbled Keep"},
    {2, "sops: Quillnap[orv.glm], Zunk[orv.qz]."},
    {11, "co-sop: Osmik[orv]."},
    {2, "Orvex Rod/member, Glimra site/member."},
    {9, "Brivel site, Kolvane site."},
    {11, "Quazmith site/member."},
    {13, phoneSpaced.data()},
    {8, "Intro coded by Osmik[orv]."},
};
