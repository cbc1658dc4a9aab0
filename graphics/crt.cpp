// The virtual CRT: refreshes at the mode's rate from the moment the mode was
// set. Waiting and polling go through service(), which presents the picture
// once per refresh and collects key events, so a program that only polls
// still shows what it draws.
#include <algorithm>

#include "graphics/console.h"
#include "graphics/crt.h"
#include "graphics/host.h"
#include "graphics/library.h"

namespace dos::detail {

namespace {
constexpr Clock period70Hz{14268185};  // 1 s / 70.086
constexpr Clock period60Hz{16683350};  // 1 s / 59.94
// Scan lines a refresh, blanking included; the retrace pulse is two of them.
constexpr int linesMode19 = 449;
constexpr int linesOther = 525;
constexpr int retraceLines = 2;
}  // namespace

Clock refreshPeriod() {
    return adapter().mode == 19 ? period70Hz : period60Hz;
}

Clock retraceLength() {
    int lines = adapter().mode == 19 ? linesMode19 : linesOther;
    return refreshPeriod() * retraceLines / lines;
}

Clock refreshStart(uint64_t k) {
    return adapter().modeSetAt + refreshPeriod() * static_cast<int64_t>(k);
}

Clock nextRefreshStart() {
    return refreshStart(adapter().refreshesShown);
}

void service() {
    Adapter& a = adapter();
    Clock now = host::now();
    if (now >= nextRefreshStart()) {
        // Refreshes missed while the program was busy are skipped: only the
        // latest one is shown.
        uint64_t latest = static_cast<uint64_t>((now - a.modeSetAt) / refreshPeriod());
        a.refreshesShown = latest + 1;
        host::present(a, latest);
    }
    host::pumpEvents();
}

void sleepUntil(Clock t) {
    for (;;) {
        service();
        if (host::now() >= t) return;
        host::sleepUntil(std::min(t, nextRefreshStart()));
    }
}

}  // namespace dos::detail

namespace dos {

void pause(std::chrono::nanoseconds duration) {
    detail::sleepUntil(host::now() + duration);
}

void biosSetVideoMode(uint8_t mode) {
    if (mode != detail::Adapter::modeText) {
        _setvideomode(mode);
        return;
    }
    detail::Adapter& a = detail::adapter();
    a.mode = detail::Adapter::modeText;
    a.width = 0;
    a.height = 0;
    a.modeSetAt = host::now();
    a.refreshesShown = 0;
    host::modeChanged(a.mode);
}

uint8_t* vgaFrameBuffer() {
    return detail::adapter().pixels.data();
}

}  // namespace dos
