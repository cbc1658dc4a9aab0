// Timing of the virtual CRT, shared by the console and the ports.
// Internal to graphics/.
#pragma once

#include <cstdint>

#include "graphics/internal/adapter.h"

namespace dos::detail {

// A refresh rate as an exact fraction: `frames` refreshes in `seconds`
// seconds.
struct RefreshRate {
    uint32_t frames, seconds;
    // One refresh, rounded to the nanosecond.
    constexpr Duration period() const {
        return Duration{(int64_t{seconds} * 1'000'000'000 + frames / 2) / frames};
    }
};

// Each scan format's refresh rate: the virtual CRT's, and the one a
// recording states. Mode 19 (double-scanned) and 80x25 text show 400 lines
// at 70.086 Hz, as do the 200- and 350-line modes 13, 14 and 16; modes 17
// and 18 show 480 lines at 59.94 Hz, recorded as the video
// rate players know, 60000:1001 (59.94006 Hz). A recording's frames follow
// the CRT's clock, each picture in the frame nearest its time, so that
// millionth apart moves no picture by a frame in the first two hours.
struct ScanRates {
    RefreshRate crt, recording;
};
constexpr ScanRates scanRates400Lines{{70086, 1000}, {70086, 1000}};
constexpr ScanRates scanRates480Lines{{5994, 100}, {60000, 1001}};
constexpr const ScanRates& scanRatesOf(int16_t mode) {
    return mode == modeVga640x480x16 || mode == modeVga640x480x2 ? scanRates480Lines : scanRates400Lines;
}

// Refresh period of the current mode (70.086 Hz in 19 and text, 59.94 Hz
// in 18).
Duration refreshPeriod();
// Presents the picture if a refresh is due and moves host keys into the
// key buffer. Called whenever the program waits or polls.
void presentAndPumpEvents();
// Sleeps until time t of the program's clock (programNow), presenting at
// each refresh on the way while the picture is seen and taking in keys: how
// the layer waits. (host::sleepWithoutPresentingUntil is the bare sleep
// beneath it.)
void sleepPresentingUntil(Duration t);

// The time as the program sees it: the host's clock, or while the picture
// is unseen up to a few refreshes ahead of it (see sleepPresentingUntil).
// Every wait and poll of the layer goes by it.
Duration programNow();
// How far ahead at most: a window of refreshes of the current mode.
Duration unseenWindow();
// Start of refresh k of the current mode.
Duration refreshStart(uint64_t k);
// Start of the first refresh not yet presented.
Duration nextRefreshStart();
// Length of the vertical retrace pulse at the start of each refresh.
Duration retraceLength();

}  // namespace dos::detail
