// What a host provides to the adapter: a clock, a way to sleep, a place to
// show the picture and a source of keys. Exactly one host is linked into a
// program: the SDL window host or the headless host. Internal to graphics/.
#pragma once

#include <cstdint>

#include "graphics/internal/adapter.h"

namespace dos::host {

// Monotonic time since the program started (virtual under the headless host).
detail::Duration now();
// Blocks until the given time (advances the virtual clock when headless).
void sleepUntil(detail::Duration t);
// Shows what the monitor shows now; refresh counts refreshes since the mode
// set.
void present(const detail::ScreenView& screen, uint64_t refresh);
// Moves pending key events into the adapter's key buffer.
void pumpEvents();
// A graphics mode was entered (open or resize the window) or text mode
// entered (close the window).
void modeChanged(int16_t mode);
// A key byte was read by getch; index counts the reads from 0.
void keyRead(uint64_t index, uint8_t byte);
// The program polls for keys with none waiting and none to come: the
// headless host ends the run here when its script is exhausted.
void idle();

}  // namespace dos::host
