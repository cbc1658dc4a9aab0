// The console's keyboard: a buffer of key bytes filled by the host, read with
// kbhit and getch. Waiting for a key sleeps from refresh to refresh instead of
// spinning.
#include <cstdlib>
#include <deque>

#include <orvex/keyboard.h>
#include <orvex/window_close.h>
#include "graphics/internal/crt.h"
#include "graphics/internal/host.h"

namespace dos::detail {

namespace {
// Function-local: the headless host queues script keys before main, possibly
// before this file's static initialisers have run.
std::deque<uint8_t>& keyBuffer() {
    static std::deque<uint8_t> buffer;
    return buffer;
}
uint64_t keysRead = 0;
WindowCloseAction closeAction = WindowCloseAction::exitProgram;
bool closedAsKey = false;  // the OS window was closed under actAsKey
// A program polling kbhit (or the mouse) in a tight loop is put to sleep
// until the next refresh when its empty polls come closer together than
// this.
constexpr Duration pollSpacing = std::chrono::milliseconds(1);
bool polledEmpty = false;
Duration lastEmptyPoll{0};
constexpr uint8_t escape = 27;

bool keyWaiting() { return closedAsKey || !keyBuffer().empty(); }
}  // namespace

void pushKeyByte(uint8_t byte) { keyBuffer().push_back(byte); }

void pollWithNothingNew() {
    host::idle();
    Duration now = programNow();
    if (polledEmpty && now - lastEmptyPoll < pollSpacing) {
        sleepPresentingUntil(nextRefreshStart());
        now = programNow();
    }
    polledEmpty = true;
    lastEmptyPoll = now;
}

void windowClosed() {
    if (closeAction == WindowCloseAction::exitProgram) std::exit(0);
    closedAsKey = true;
    keyBuffer().clear();
}

void resetConsole() {
    keyBuffer().clear();
    keysRead = 0;
    closeAction = WindowCloseAction::exitProgram;
    closedAsKey = false;
    polledEmpty = false;
    lastEmptyPoll = Duration{0};
}

}  // namespace dos::detail

namespace dos {

using namespace detail;

int kbhit() {
    presentAndPumpEvents();
    if (keyWaiting()) return 1;
    pollWithNothingNew();
    return keyWaiting() ? 1 : 0;
}

int getch() {
    presentAndPumpEvents();
    while (!keyWaiting()) {
        host::idle();
        sleepPresentingUntil(nextRefreshStart());
    }
    uint8_t byte = escape;
    if (!keyBuffer().empty()) {
        byte = keyBuffer().front();
        keyBuffer().pop_front();
    }
    host::keyRead(keysRead++, byte);
    return byte;
}

void setWindowCloseAction(WindowCloseAction action) { closeAction = action; }

}  // namespace dos
