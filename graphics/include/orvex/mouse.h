// The mouse, as period programs read it through the mouse driver's
// interrupt (0x33): one call taking the function number in ax and its
// arguments in bx, cx and dx, answering in the same four registers.
#pragma once

#include <cstdint>

namespace dos {

struct MouseRegisters {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

// The driver's functions (ax on the call).
constexpr uint16_t mouseReset = 0x00;           // ax 0xFFFF (installed), bx buttons (2)
constexpr uint16_t mouseShowCursor = 0x01;      // the cursor's counter up, shown at 0
constexpr uint16_t mouseHideCursor = 0x02;      // the counter down
constexpr uint16_t mouseStatus = 0x03;          // bx buttons held (bit 0 left, 1 right, 2 middle), cx x, dx y
constexpr uint16_t mouseSetPosition = 0x04;     // cx x, dx y
constexpr uint16_t mousePresses = 0x05;         // bx button (0 left, 1 right, 2 middle): ax held, bx count, cx, dx
constexpr uint16_t mouseReleases = 0x06;        // the same for releases
constexpr uint16_t mouseLimitX = 0x07;          // cx lowest, dx highest x
constexpr uint16_t mouseLimitY = 0x08;          // cx lowest, dx highest y
constexpr uint16_t mouseMotion = 0x0B;          // cx, dx the motion since the last call, in mickeys
constexpr uint16_t mouseSoftwareReset = 0x21;   // as reset

// Calls the mouse driver's function r.ax; returns the registers it answers
// with (those a function does not set keep their values).
MouseRegisters mouseInterrupt(MouseRegisters r);

}  // namespace dos
