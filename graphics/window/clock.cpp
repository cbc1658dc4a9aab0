// The window host's clock: the layer's time since the program's start, and
// the sleeps that present nothing.
#include <algorithm>
#include <chrono>
#include <thread>

#include "graphics/internal/host.h"
#include "graphics/window/sdl_host.h"

namespace dos::host {

namespace sdl {

namespace {

using SteadyClock = std::chrono::steady_clock;

// The program's start; fixed on first use, which is at the latest when the
// layer first asks for the time.
SteadyClock::time_point startTime() {
    static const SteadyClock::time_point start = SteadyClock::now();
    return start;
}
const bool startTimeFixed = (startTime(), true);

}  // namespace

Uint32 millisecondsUntil(detail::Duration t) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(t - now()).count();
    return static_cast<Uint32>(std::clamp<decltype(left)>(left, 0, 1000));
}

}  // namespace sdl

using namespace sdl;

detail::Duration now() {
    return std::chrono::duration_cast<detail::Duration>(SteadyClock::now() - startTime());
}

void sleepWithoutPresentingUntil(detail::Duration t) {
    // Unseen, the layer sleeps long (crt.cpp): a key or the OS window's
    // showing again ends the sleep at once.
    if (state.window && !pictureSeen() && sleepUntilInput(t)) return;
    std::this_thread::sleep_until(startTime() + t);
}

void keyRead(uint64_t, uint8_t) {}

void idle() {}

}  // namespace dos::host
