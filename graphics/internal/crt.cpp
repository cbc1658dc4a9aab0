// The virtual CRT: refreshes at the mode's rate from the moment the mode was
// set. Waiting and polling go through presentAndPumpEvents(), which presents
// the picture once per refresh and collects key events, so a program that
// only polls still shows what it draws.
#include <algorithm>

#include "graphics/internal/crt.h"
#include "graphics/internal/host.h"
#include "graphics/internal/video_modes.h"

namespace dos::detail {

namespace {
// Scan lines a refresh, blanking included; the retrace pulse is two of them.
constexpr int lines400 = 449;
constexpr int lines480 = 525;
constexpr int retraceLines = 2;

constexpr Duration period400Lines = scanRates400Lines.crt.period();
constexpr Duration period480Lines = scanRates480Lines.crt.period();

bool fourHundredLines() { return currentVideoMode().scanLines == 400; }

// While the picture is unseen, the program runs on through every wait that
// ends within a window of refreshes from the layer's last wake, so that the
// processor wakes at most once a window (the window host's sleep ends early
// for input, so keys are still answered at once). Meanwhile the program's
// clock is ahead of the host's, by less than a window; its next real sleep
// brings the two together again. Five refreshes (71 ms at 70.086 Hz) let
// the processor sleep through several frames of a program, yet are shorter
// than the pace at which the programs type to standard output (a character
// each 75 ms at the fastest), which a terminal still shows.
constexpr int64_t unseenWindowRefreshes = 5;
}  // namespace

Duration programNow() { return std::max(host::now(), adapter().runAheadTo); }

Duration unseenWindow() { return refreshPeriod() * unseenWindowRefreshes; }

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
    Duration now = programNow();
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
        if (programNow() >= t) return;
        if (host::pictureSeen()) {
            host::sleepWithoutPresentingUntil(std::min(t, nextRefreshStart()));
            continue;
        }
        // Unseen, the refreshes need no wake-ups of their own.
        Adapter& a = adapter();
        const Duration window = unseenWindow();
        if (t < a.unseenWokeAt + window) {
            a.runAheadTo = t;
            return;
        }
        // Events are looked at once in two windows even where the host's
        // sleep cannot end for input. Waking at the program's own time, or
        // early for input, starts a window; a wake only to look does not.
        const Duration wake = std::min(t, host::now() + window * 2);
        host::sleepWithoutPresentingUntil(wake);
        if (wake == t || host::now() < wake) a.unseenWokeAt = host::now();
    }
}

}  // namespace dos::detail
