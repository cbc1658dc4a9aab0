// The mouse driver: the position in its own coordinates, the buttons, the
// presses and releases counted per button, the area the pointer may move in
// and the cursor's show counter. Hosts feed it moves and buttons; the
// program asks through mouseInterrupt (and int86 with 0x33 from the period's
// <dos.h>).
//
// Driver coordinates, as the period's driver gives them: 640 wide in every
// mode (the 320-pixel modes count each pixel twice), as many rows as the
// mode has (200 in text mode, where the cursor moves by character cells of
// 8 by 8).
#include <algorithm>
#include <array>
#include <cmath>

#include <orvex/mouse.h>
#include "graphics/internal/crt.h"
#include "graphics/internal/host.h"
#include "graphics/internal/mouse.h"
#include "graphics/internal/text_screen.h"

namespace dos::detail {

namespace {

constexpr int buttonCount = 3;

struct ButtonEvents {
    uint16_t count = 0;
    int x = 0, y = 0;  // where the last one happened
};

struct MouseDriver {
    int x = 0, y = 0;
    int minX = 0, maxX = 639, minY = 0, maxY = 199;
    uint8_t held = 0;  // bit per button
    std::array<ButtonEvents, buttonCount> presses{}, releases{};
    int showCounter = -1;  // the cursor shows at 0
    int motionX = 0, motionY = 0;  // mickeys since the last motion call
    bool changed = false;
};

MouseDriver mouse;

int driverWidth() { return 640; }
int driverHeight() {
    const Adapter& a = adapter();
    return a.width == 0 ? 200 : a.height;
}
// Driver units per screen pixel across: 2 in the 320-pixel modes.
int xUnit() {
    const Adapter& a = adapter();
    return a.width == 320 ? 2 : 1;
}

void moveTo(int x, int y) {
    x = std::clamp(x, mouse.minX, mouse.maxX);
    y = std::clamp(y, mouse.minY, mouse.maxY);
    if (adapter().width == 0) {  // text mode: whole cells
        x -= x % 8;
        y -= y % 8;
    }
    if (x == mouse.x && y == mouse.y) return;
    // Eight mickeys to eight pixels, the driver's default ratio.
    mouse.motionX += x - mouse.x;
    mouse.motionY += y - mouse.y;
    mouse.x = x;
    mouse.y = y;
    mouse.changed = true;
}

// The driver's reset: cursor hidden, the pointer in the middle of the
// whole screen, no presses or releases counted.
void resetDriver() {
    mouse = MouseDriver{};
    mouse.maxX = driverWidth() - 1;
    mouse.maxY = driverHeight() - 1;
    mouse.x = driverWidth() / 2;
    mouse.y = driverHeight() / 2;
    if (adapter().width == 0) {
        mouse.x -= mouse.x % 8;
        mouse.y -= mouse.y % 8;
    }
}

// The period's arrow, 11 by 16 pixels with its hot spot at the top left:
// '#' outline, '.' fill.
constexpr std::array<const char*, 16> arrow = {
    "#          ", "##         ", "#.#        ", "#..#       ", "#...#      ", "#....#     ",
    "#.....#    ", "#......#   ", "#.......#  ", "#........# ", "#.....#####", "#..#..#    ",
    "#.# #..#   ", "##  #..#   ", "     #..#  ", "      ##   ",
};
constexpr uint8_t outlineIndex = 0, fillIndex = 15;

std::array<uint8_t, textScreenWidth * textScreenHeight> composed{};

}  // namespace

void mouseMovedTo(double fx, double fy) {
    fx = std::clamp(fx, 0.0, 1.0);
    fy = std::clamp(fy, 0.0, 1.0);
    const int x = std::min(driverWidth() - 1, int(std::floor(fx * driverWidth())));
    const int y = std::min(driverHeight() - 1, int(std::floor(fy * driverHeight())));
    moveTo(x, y);
}

void mouseMovedToDriver(int x, int y) { moveTo(x, y); }

void mouseButtonChanged(MouseButton button, bool down) {
    const int b = int(button);
    const uint8_t bit = uint8_t(1u << b);
    if (bool(mouse.held & bit) == down) return;
    mouse.held = uint8_t(down ? mouse.held | bit : mouse.held & ~bit);
    ButtonEvents& events = down ? mouse.presses[b] : mouse.releases[b];
    if (events.count < 0xFFFF) ++events.count;
    events.x = mouse.x;
    events.y = mouse.y;
    mouse.changed = true;
}

bool mouseChangedSinceStatus() { return mouse.changed; }

bool mouseCursorShown() { return mouse.showCounter >= 0; }

void resetMouse() {
    mouse = MouseDriver{};
    composed.fill(0);
}

ScreenView withMouseCursor(const ScreenView& view) {
    if (mouse.showCounter < 0 || view.width == 0 || !view.pixels) return view;
    const size_t size = size_t(view.width) * size_t(view.height);
    if (size > composed.size()) return view;
    std::copy(view.pixels, view.pixels + size, composed.begin());
    ScreenView v = view;
    v.pixels = composed.data();
    if (adapter().width == 0) {
        // Text mode: the cell under the pointer in inverted colours, its
        // character kept.
        const int column = mouse.x / 8, row = mouse.y / 8;
        const int cellWidth = view.width / 80, cellHeight = view.height / 25;
        for (int y = row * cellHeight; y < (row + 1) * cellHeight && y < view.height; ++y)
            for (int x = column * cellWidth; x < (column + 1) * cellWidth && x < view.width; ++x)
                composed[size_t(y) * size_t(view.width) + size_t(x)] ^= 0x07;
        return v;
    }
    const int hotX = mouse.x / xUnit(), hotY = mouse.y;
    const uint8_t fill = uint8_t(std::min<int>(fillIndex, view.colours - 1));
    for (int dy = 0; dy < int(arrow.size()); ++dy) {
        for (int dx = 0; arrow[size_t(dy)][dx]; ++dx) {
            const char c = arrow[size_t(dy)][dx];
            const int x = hotX + dx, y = hotY + dy;
            if (c == ' ' || x >= view.width || y >= view.height) continue;
            composed[size_t(y) * size_t(view.width) + size_t(x)] = c == '#' ? outlineIndex : fill;
        }
    }
    return v;
}

}  // namespace dos::detail

namespace dos {

using namespace detail;

MouseRegisters mouseInterrupt(MouseRegisters r) {
    presentAndPumpEvents();
    switch (r.ax) {
        case mouseReset:
        case mouseSoftwareReset:
            resetDriver();
            r.ax = 0xFFFF;
            r.bx = 2;  // a two-button mouse, as drivers report; the middle button still counts
            break;
        case mouseShowCursor:
            if (mouse.showCounter < 0) ++mouse.showCounter;
            break;
        case mouseHideCursor:
            --mouse.showCounter;
            break;
        case mouseStatus:
            if (!mouse.changed) pollWithNothingNew();
            mouse.changed = false;
            r.bx = mouse.held;
            r.cx = uint16_t(mouse.x);
            r.dx = uint16_t(mouse.y);
            break;
        case mouseSetPosition:
            moveTo(int16_t(r.cx), int16_t(r.dx));
            mouse.changed = false;
            break;
        case mousePresses:
        case mouseReleases: {
            const int b = r.bx < buttonCount ? r.bx : 0;
            ButtonEvents& events = r.ax == mousePresses ? mouse.presses[size_t(b)] : mouse.releases[size_t(b)];
            r.ax = mouse.held;
            r.bx = events.count;
            r.cx = uint16_t(events.x);
            r.dx = uint16_t(events.y);
            events.count = 0;
            break;
        }
        case mouseLimitX:
        case mouseLimitY: {
            const int low = std::min(int16_t(r.cx), int16_t(r.dx)), high = std::max(int16_t(r.cx), int16_t(r.dx));
            (r.ax == mouseLimitX ? mouse.minX : mouse.minY) = low;
            (r.ax == mouseLimitX ? mouse.maxX : mouse.maxY) = high;
            moveTo(mouse.x, mouse.y);
            break;
        }
        case mouseMotion:
            r.cx = uint16_t(int16_t(mouse.motionX));
            r.dx = uint16_t(int16_t(mouse.motionY));
            mouse.motionX = mouse.motionY = 0;
            break;
        default:
            break;
    }
    return r;
}

}  // namespace dos
