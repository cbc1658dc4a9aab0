// Console keyboard, BIOS video service and VGA registers, as the programs
// reach them; and the pause that replaces counted busy-waits.
#pragma once

#include <chrono>
#include <cstdint>

namespace dos {

// Non-zero while a key byte waits; consumes nothing.
int kbhit();
// The next key byte, without echo; waits for one. An extended key gives 0,
// then its scan code on the next call.
int getch();

// BIOS video service 0 (set mode). Mode 3 closes the graphics window: later
// standard output shows in the terminal.
void biosSetVideoMode(uint8_t mode);

// VGA. The mode-19 frame buffer: 64000 bytes, 320 a row.
uint8_t* vgaFrameBuffer();
// Port I/O: 0x3DA input status (bit 3 vertical retrace), 0x3C8 DAC write
// index, 0x3C9 DAC data (red, green, blue, 6 bits each).
uint8_t inp(uint16_t port);
void outp(uint16_t port, uint8_t value);

// Lets the given time pass without spending the processor; the window keeps
// showing the picture meanwhile.
void pause(std::chrono::nanoseconds duration);

// What closing the window means to the program.
enum class WindowCloseAction {
    exitProgram,  // end at once with status 0 (the default)
    actAsKey,     // kbhit reports a key from then on; getch returns 27
};
void setWindowCloseAction(WindowCloseAction action);

}  // namespace dos
