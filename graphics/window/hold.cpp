// The hold of the last screen: with ORVEX_HOLD=1 the OS window of a program
// that ended by itself shows its last screen, titled as ended, until a key,
// a click or the close request.
#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "graphics/internal/crt.h"
#include "graphics/internal/host.h"
#include "graphics/internal/key_table.h"
#include "graphics/internal/program_identity.h"
#include "graphics/internal/text_screen.h"
#include "graphics/window/sdl_host.h"

namespace dos::host::sdl {

namespace {

// When the held screen changes next by itself: the text cursor's next
// blink, or in a second.
detail::Duration nextChange() {
    const detail::Adapter& a = detail::adapter();
    detail::Duration wake = now() + std::chrono::seconds(1);
    if (a.mode == modeText80x25) {
        const uint64_t blink = detail::cursorBlinkRefreshes;
        wake = std::min(wake, detail::refreshStart((a.nextRefreshToPresent + blink - 1) / blink * blink));
    }
    return wake;
}

// What a key press does while holding: PrintScreen and Alt+Enter do what
// they always do; a repeat or a modifier alone (Alt of Alt+Tab) is not yet
// a key and is dropped; any other key ends the hold.
enum class HeldKey { leftToHost, dropped, endsHold };

HeldKey heldKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode sc = key.keysym.scancode;
    if (sc == SDL_SCANCODE_PRINTSCREEN) return HeldKey::leftToHost;
    detail::PressedKey press;
    press.position = detail::keyAtUsbUsage(static_cast<uint16_t>(sc));
    press.alt = key.keysym.mod & KMOD_ALT;
    if (detail::translateKey(press).fullscreen) return HeldKey::leftToHost;
    const bool modifier = (sc >= SDL_SCANCODE_LCTRL && sc <= SDL_SCANCODE_RGUI) || sc == SDL_SCANCODE_MODE ||
                          sc == SDL_SCANCODE_CAPSLOCK || sc == SDL_SCANCODE_NUMLOCKCLEAR;
    return key.repeat || modifier ? HeldKey::dropped : HeldKey::endsHold;
}

}  // namespace

// Shows the last screen, with its cursor blinking in text mode, until
// holdTakes sees a key, a click or the close request. Runs within exit():
// events are taken in by pumpEvents with holdTakes first, so nothing here
// ends the process but a lost display (_exit, as within exit()).
void holdLastScreen() {
    SDL_SetWindowTitle(state.window, detail::heldTitle().c_str());
    // Keys and clicks that came before the end were meant for the program.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    state.holding = true;
    state.redrawNeeded = true;
    while (!state.holdEnded) {
        detail::presentAndPumpEvents();
        if (state.holdEnded) break;
        // Uncovered or resized: drawn again at once, not at the next wake.
        if (state.redrawNeeded) present(detail::screenView(), 0);
        // Asleep until an event or, in text mode, the cursor's next change.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(millisecondsUntil(nextChange())));
    }
    state.holding = false;
}

bool holdTakes(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        if (waylandConnectionBroken()) connectionLost();
        state.holdEnded = true;
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event != SDL_WINDOWEVENT_CLOSE) return false;
        state.holdEnded = true;
        return true;
    case SDL_MOUSEBUTTONDOWN: state.holdEnded = true; return true;
    case SDL_KEYDOWN: {
        const HeldKey key = heldKey(e.key);
        if (key == HeldKey::endsHold) state.holdEnded = true;
        return key != HeldKey::leftToHost;
    }
    case SDL_KEYUP:
    case SDL_TEXTEDITING:
    case SDL_TEXTINPUT: return true;
    default: return false;
    }
}

}  // namespace dos::host::sdl
