// The animation: a mirrored curve over the wave table and two point sets
// spiralling out of the centre, drawn into the frame buffer, shown for one
// retrace and erased again by drawing the same pixels in black.
#include <cmath>
#include <cstdint>

#include "intro.h"
#include <orvex/keyboard.h>

namespace {

constexpr double centreX = 160.0;
constexpr double centreY = 100.0;
constexpr double spinStepSize = 0.0001;
constexpr double spinLimit = 0.05;
constexpr float amplitudeLimit = 80.0f;
constexpr double curveStepX = 0.3;
constexpr double fastGrowth = 1.05;
constexpr double slowGrowth = 1.03;

// Positions become pixels by truncation toward zero to 16 bits. A value
// beyond 16 bits cannot be on screen: it maps to one that putPixel drops.
int16_t truncatePixel(float v) {
    if (!(v > -32769.0f && v < 32768.0f)) return INT16_MIN;
    return static_cast<int16_t>(v);
}

void respawn(IntroPoint& p) {
    p.x = static_cast<float>(introRand() % 321);
    p.y = static_cast<float>(introRand() % 201);
}

// Grows x away from the centre, then turns it by the frame's angle.
void moveX(IntroPoint& p, double growth, double cosA, double sinA) {
    p.x = static_cast<float>((static_cast<double>(p.x) - centreX) * growth + centreX);
    p.x = static_cast<float>((static_cast<double>(p.x) - centreX) * cosA + centreX -
                             (static_cast<double>(p.y) - centreY) * sinA);
    if (p.x < 0.0f || p.x > 319.0f) respawn(p);
}

// The same for y, turned from the x already moved (or respawned) this frame.
void moveY(IntroPoint& p, double growth, double cosA, double sinA) {
    p.y = static_cast<float>((static_cast<double>(p.y) - centreY) * growth + centreY);
    p.y = static_cast<float>((static_cast<double>(p.x) - centreX) * sinA + centreY +
                             (static_cast<double>(p.y) - centreY) * cosA);
    if (p.y < 0.0f || p.y > 199.0f) respawn(p);
}

}  // namespace

void spinStep() {
    const double step = intro.spinDirection == 0 ? spinStepSize : -spinStepSize;
    intro.spinAngle = static_cast<float>(static_cast<double>(intro.spinAngle) + step);
    if (intro.spinAngle >= spinLimit) intro.spinDirection = 1;
    if (intro.spinAngle <= -spinLimit) intro.spinDirection = 0;
}

// The turn at the top takes effect in the same frame, the one at the bottom
// only in the next: 80 twice at every top, -81 once at every bottom.
void amplitudeStep() {
    if (intro.amplitudeDirection == 0) {
        intro.waveAmplitude = static_cast<float>(static_cast<double>(intro.waveAmplitude) + 1.0);
    }
    if (intro.waveAmplitude > amplitudeLimit) intro.amplitudeDirection = 1;
    if (intro.amplitudeDirection == 1) {
        intro.waveAmplitude = static_cast<float>(static_cast<double>(intro.waveAmplitude) - 1.0);
    }
    if (intro.waveAmplitude < -amplitudeLimit) intro.amplitudeDirection = 0;
}

// The erasing pass recomputes the same points and clears them; only the
// coloured pass walks the colour.
void curvePass(bool erase) {
    float x = static_cast<float>(centreX);
    float y = static_cast<float>(centreY);
    const double amplitude = intro.waveAmplitude;
    for (int i = 0; i < waveTableLength; ++i) {
        x = static_cast<float>(static_cast<double>(x) + curveStepX);
        y = static_cast<float>(static_cast<double>(y) +
                               static_cast<double>(intro.waveTable[i]) * amplitude);
        const int16_t px = truncatePixel(x);
        const int16_t py = truncatePixel(y);
        const int16_t mirrorX = static_cast<int16_t>(screenWidth - px);
        if (erase) {
            putPixel(px, py, eraseColour);
            putPixel(mirrorX, py, eraseColour);
            continue;
        }
        intro.curveColour += intro.curveDirection == 0 ? -1 : 1;
        if (intro.curveColour <= curveColourLow) intro.curveDirection = 1;
        if (intro.curveColour >= curveColourHigh) intro.curveDirection = 0;
        const auto colour = static_cast<uint8_t>(intro.curveColour);
        putPixel(px, py, colour);
        putPixel(mirrorX, py, intro.curveColour == curveColourHigh ? curvePeakMirrorColour : colour);
    }
}

void movePoints() {
    const double a = intro.spinAngle;
    const double cosA = std::cos(a);
    const double sinA = std::sin(a);
    for (int j = 0; j < pointCount; ++j) {
        moveX(intro.fastPoints[j], fastGrowth, cosA, sinA);
        moveX(intro.slowPoints[j], slowGrowth, cosA, sinA);
        moveY(intro.fastPoints[j], fastGrowth, cosA, sinA);
        moveY(intro.slowPoints[j], slowGrowth, cosA, sinA);
    }
}

void drawPoints(uint8_t fastColour, uint8_t slowColour) {
    for (int j = 0; j < pointCount; ++j) {
        const IntroPoint& f = intro.fastPoints[j];
        const IntroPoint& s = intro.slowPoints[j];
        putPixel(truncatePixel(f.x), truncatePixel(f.y), fastColour);
        putPixel(truncatePixel(s.x), truncatePixel(s.y), slowColour);
    }
}

void drawFrame() {
    spinStep();
    advanceText();
    amplitudeStep();
    curvePass(false);
    movePoints();
    drawPoints(fastPointColour, slowPointColour);
}

void eraseFrame() {
    curvePass(true);
    drawPoints(eraseColour, eraseColour);
}

bool runFrame() {
    if (dos::kbhit()) return false;
    drawFrame();
    waitRetrace();
    showIntroLine(intro.lineIndex);
    eraseFrame();
    return true;
}

void runFrameLoop() {
    while (runFrame()) {
    }
}
