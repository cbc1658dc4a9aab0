// The virtual CRT: refreshes at the mode's rate from the moment the mode was
// set. Waiting and polling go through presentAndPumpEvents(), which presents
// the picture once per refresh and collects key events, so a program that
// only polls still shows what it draws.
#include <algorithm>

#include "graphics/internal/crt.h"
#include "graphics/internal/host.h"

namespace dos::detail {

namespace {
// Scan lines a refresh, blanking included; the retrace pulse is two of them.
constexpr int lines400 = 449;
constexpr int lines480 = 525;
constexpr int retraceLines = 2;

constexpr Duration period400Lines = scanRates400Lines.crt.period();
constexpr Duration period480Lines = scanRates480Lines.crt.period();

bool fourHundredLines() { return adapter().mode != modeVga640x480x16; }
}  // namespace

Duration refreshPeriod() {
    return fourHundredLines() ? period400Lines : period480Lines;
}

Duration retraceLength() {
    return refreshPeriod() * retraceLines / (fourHundredLines() ? lines400 : lines480);
}

Duration refreshStart(uint64_t k) {
    return adapter().modeSetAt + refreshPeriod() * static_cast<int64_t>(k);
}

Duration nextRefreshStart() {
    return refreshStart(adapter().nextRefreshToPresent);
}

void presentAndPumpEvents() {
    Adapter& a = adapter();
    Duration now = host::now();
    if (now >= nextRefreshStart()) {
        // Refreshes missed while the program was busy are skipped: only the
        // latest one is shown.
        uint64_t latest = static_cast<uint64_t>((now - a.modeSetAt) / refreshPeriod());
        a.nextRefreshToPresent = latest + 1;
        // A picture no one sees is not even prepared.
        if (host::pictureSeen()) host::present(screenView(), latest);
    }
    host::pumpEvents();
}

void sleepPresentingUntil(Duration t) {
    for (;;) {
        presentAndPumpEvents();
        const Duration now = host::now();
        if (now >= t) return;
        // Unseen, the refreshes need no wake-ups of their own: the sleep
        // ends at t, or a refresh on to take in events (a key, the picture
        // seen again).
        const Duration wake = host::pictureSeen() ? nextRefreshStart() : now + refreshPeriod();
        host::sleepWithoutPresentingUntil(std::min(t, wake));
    }
}

}  // namespace dos::detail
