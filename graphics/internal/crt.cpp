// The virtual CRT: refreshes at the mode's rate from the moment the mode was
// set. Waiting and polling go through presentAndPumpEvents(), which presents the picture
// once per refresh and collects key events, so a program that only polls
// still shows what it draws.
#include <algorithm>

#include "graphics/internal/crt.h"
#include "graphics/internal/host.h"

namespace dos::detail {

namespace {
constexpr Duration period70Hz{14268185};  // 1 s / 70.086
constexpr Duration period60Hz{16683350};  // 1 s / 59.94
// Scan lines a refresh, blanking included; the retrace pulse is two of them.
constexpr int linesMode19 = 449;
constexpr int linesOther = 525;
constexpr int retraceLines = 2;
}  // namespace

Duration refreshPeriod() {
    return adapter().mode == modeVga320x200x256 ? period70Hz : period60Hz;
}

Duration retraceLength() {
    int lines = adapter().mode == modeVga320x200x256 ? linesMode19 : linesOther;
    return refreshPeriod() * retraceLines / lines;
}

Duration refreshStart(uint64_t k) {
    return adapter().modeSetAt + refreshPeriod() * static_cast<int64_t>(k);
}

Duration nextRefreshStart() {
    return refreshStart(adapter().refreshesShown);
}

void presentAndPumpEvents() {
    Adapter& a = adapter();
    Duration now = host::now();
    if (now >= nextRefreshStart()) {
        // Refreshes missed while the program was busy are skipped: only the
        // latest one is shown.
        uint64_t latest = static_cast<uint64_t>((now - a.modeSetAt) / refreshPeriod());
        a.refreshesShown = latest + 1;
        host::present(screenView(), latest);
    }
    host::pumpEvents();
}

void sleepUntil(Duration t) {
    for (;;) {
        presentAndPumpEvents();
        if (host::now() >= t) return;
        host::sleepUntil(std::min(t, nextRefreshStart()));
    }
}

}  // namespace dos::detail
