// What a host provides to the adapter: a clock, a bare sleep, a place to
// show the picture and a source of keys. Exactly one host is linked into a
// program: the window host (graphics/window/, an OS window through SDL), the
// headless host (host_headless.cpp) or, in the browser build, the page host
// (host_web.cpp). Internal to graphics/.
#pragma once

#include <cstdint>

#include "graphics/internal/adapter.h"

namespace dos::host {

// Monotonic time since the program started (virtual under the headless host).
detail::Duration now();
// Blocks until time t and does nothing else: no present, no keys taken in.
// The headless host advances its virtual clock to t instead; the page host
// yields to the browser; while the picture is unseen, the window host's
// sleep also ends when the display brings input. The layer's waits use
// detail::sleepPresentingUntil.
void sleepWithoutPresentingUntil(detail::Duration t);
// Shows what the monitor shows now; refresh is the refresh being shown,
// counted from the last mode set.
void present(const detail::ScreenView& screen, uint64_t refresh);
// Moves pending key events into the adapter's key buffer.
void pumpEvents();
// Whether what present() shows can be seen now (the window host: not while
// its OS window is unmapped, minimised or covered). While it cannot, the
// layer presents nothing and its waits need no wake-up at each refresh
// (see sleepPresentingUntil in crt.cpp).
bool pictureSeen();
// A mode was set, text mode included. The window host opens its OS window at
// the first graphics mode; from then on the OS window shows every mode, the
// text screen too, until the program ends.
void modeChanged(int16_t mode);
// A key byte was read by getch; index counts the reads from 0.
void keyRead(uint64_t index, uint8_t byte);
// The program polls for keys with none waiting and none to come: the
// headless host ends the run here when its script is exhausted.
void idle();

}  // namespace dos::host
