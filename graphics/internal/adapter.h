// The virtual adapter behind the library: mode, indexed frame buffer, DAC,
// drawing state and the virtual CRT. Internal to graphics/.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include <orvex/library.h>

#include "graphics/internal/drawing_state.h"

namespace dos::detail {

// Times are durations since the program started.
using Duration = std::chrono::nanoseconds;

struct Rect {
    int x1, y1, x2, y2;  // inclusive, screen pixels
};

// The coordinate window of _setwindow: real coordinates mapped onto the
// viewport.
struct CoordinateWindow {
    bool active = false;
    bool invert = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The DAC: its palette and the state of its ports (vga.cpp), writing
// through 0x3C8 and 0x3C9 and reading through 0x3C7 and 0x3C9.
struct Dac {
    std::array<std::array<uint8_t, 3>, 256> entries{};  // 6-bit components
    uint8_t writeIndex = 0;
    uint8_t component = 0;  // 0 red, 1 green, 2 blue comes next
    uint8_t readIndex = 0;
    uint8_t readComponent = 0;  // as component, for reading
};

// 6-bit DAC component to 8 bits, rounded: 0 -> 0, 63 -> 255.
constexpr uint8_t dacTo8Bit(uint8_t component) { return static_cast<uint8_t>(((component & 0x3F) * 255 + 31) / 63); }

struct Adapter {
    int16_t mode = modeText80x25;  // text, or a graphics mode of video_modes.h
    int width = 0, height = 0;
    std::array<uint8_t, 640 * 480> pixels{};  // row-major, width bytes a row
    Dac dac;

    // Library drawing state.
    int16_t colour = 15;
    int penX = 0, penY = 0;       // viewport coordinates
    double penWX = 0, penWY = 0;  // coordinate window coordinates
    Rect viewport{0, 0, 0, 0};  // x1, y1: the view origin (the clip region is in `drawing`)
    CoordinateWindow coordinateWindow;
    int16_t textRow = 1, textColumn = 1;
    int16_t textColour = 15;
    DrawingState drawing;

    // Virtual CRT: refreshes counted from the last mode set.
    Duration modeSetAt{0};
    // The first refresh of this mode not yet presented; the refreshes before
    // it have been presented or skipped.
    uint64_t nextRefreshToPresent = 0;
    // While the picture is unseen the program's clock may run ahead of the
    // host's (crt.cpp): to runAheadTo, within a window of refreshes from
    // unseenWokeAt, the host's time when its last unseen sleep ended.
    Duration runAheadTo{0}, unseenWokeAt{0};
};

Adapter& adapter();

// A colour as stored in the frame buffer: the mode keeps its low bits.
uint8_t maskColour(int colour);

// What the monitor shows now: the frame buffer in a graphics mode, the text
// screen in text mode. pixels holds width bytes a row of palette indices
// below `colours`; width is 0 when there is nothing to show.
struct ScreenView {
    int16_t mode = modeText80x25;
    int width = 0, height = 0;
    const uint8_t* pixels = nullptr;
    const Dac* dac = nullptr;
    int colours = 0;
};
ScreenView screenView();
// Back to the state at program start: default adapter in text mode, empty
// key buffer, console and port state cleared. For the headless host's reset.
void resetAdapter();
// Its parts in the files that keep the state: the console's (keyboard.cpp)
// and the VGA ports' (vga.cpp).
void resetConsole();
void resetPorts();

// Screen pixel write, clipped to the viewport (x, y in screen pixels);
// the colour is masked to 4 bits in mode 18.
void plotScreen(int x, int y, int colour);
// Line between two viewport points in the current colour, clipped to the
// viewport analytically. The same pixels whichever endpoint comes first.
void drawLine(int x1, int y1, int x2, int y2);
// Fills the screen-pixel rectangle, clipped to the viewport.
void fillScreenRect(int x1, int y1, int x2, int y2, int colour);

// Key buffer, filled by the host.
void pushKeyByte(uint8_t byte);
// A poll of the keyboard or the mouse found nothing new: tells the host the
// program is idle, and puts a program that polls in a tight loop to sleep
// until the next refresh.
void pollWithNothingNew();
// The user closed the OS window: ends the program, or under
// WindowCloseAction::actAsKey empties the key buffer and reads as Esc from
// then on.
void windowClosed();

}  // namespace dos::detail
