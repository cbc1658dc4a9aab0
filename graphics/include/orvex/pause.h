// The pause that replaces counted busy-waits.
#pragma once

#include <chrono>

namespace dos {

// Lets the given time pass without spending the processor; the OS window
// keeps showing the picture meanwhile.
void pause(std::chrono::nanoseconds duration);

}  // namespace dos
