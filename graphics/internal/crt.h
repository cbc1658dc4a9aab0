// Timing of the virtual CRT, shared by the console and the ports.
// Internal to graphics/.
#pragma once

#include <cstdint>

#include "graphics/internal/adapter.h"

namespace dos::detail {

// Start of refresh k of the current mode.
Duration refreshStart(uint64_t k);
// Start of the first refresh not yet presented.
Duration nextRefreshStart();
// Length of the vertical retrace pulse at the start of each refresh.
Duration retraceLength();

// Per-file state resets, run by resetAdapter().
void resetConsole();
void resetPorts();

}  // namespace dos::detail
