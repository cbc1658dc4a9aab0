// The window host's events: the OS window's own (resized, shown, covered,
// closed), the renderer's resets, and the keyboard, turned into console
// bytes by the key table's rules (translateKey). PrintScreen is the window
// host's own key: it saves what the OS window shows.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <dlfcn.h>
#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <chrono>

#include "graphics/internal/code_page.h"
#include "graphics/internal/host.h"
#include "graphics/internal/key_table.h"
#include "graphics/internal/mouse.h"
#include "graphics/internal/scaler.h"
#include "graphics/internal/screenshot.h"
#include "graphics/window/present.h"
#include "graphics/window/sdl_host.h"

namespace dos::host {

namespace sdl {

namespace {

// The number of the last screenshot saved; the next takes the first free
// name after it.
int lastScreenshot = 0;

void saveScreenshot() {
    const detail::ScreenshotResult result = detail::saveScreenshot(state.shown, programName(), lastScreenshot);
    say("%s", result.message.c_str());
}

// Set by a press that types nothing but whose key has a printable
// character (Alt+letter, Ctrl with a digit): the text event the same press
// brings is dropped. Only such a press brings one; text that comes with no
// key press of its own (a key that has no scancode) is typed. Every key
// press sets it anew.
bool dropNextText = false;

// When pumpEvents last read the display's connection.
constexpr detail::Duration readSpacing = std::chrono::milliseconds(1);
detail::Duration lastRead = -readSpacing;


void keyDown(const SDL_KeyboardEvent& key) {
    const SDL_Scancode sc = key.keysym.scancode;
    const Uint16 mod = key.keysym.mod;
    if (sc == SDL_SCANCODE_PRINTSCREEN) {
        dropNextText = false;
        if (!key.repeat) saveScreenshot();
        return;
    }
    // SDL's scancodes are the keys' USB HID usages: keys by position, so
    // keyboard layouts do not matter. The right Alt is AltGr on many
    // layouts, which types text.
    detail::PressedKey press;
    press.position = detail::keyAtUsbUsage(static_cast<uint16_t>(sc));
    press.alt = mod & KMOD_ALT;
    press.altGr = mod & (KMOD_RALT | KMOD_MODE);
    press.ctrl = mod & KMOD_CTRL;
    press.shift = mod & KMOD_SHIFT;
    const SDL_Keycode sym = key.keysym.sym;
    if (!(sym & SDLK_SCANCODE_MASK)) press.character = sym;
    const detail::KeyTranslation t = detail::translateKey(press);
    dropNextText = !t.typesText && press.character >= ' ' && press.character != 0x7F;
    if (t.fullscreen && !key.repeat) toggleFullscreen();
    for (int i = 0; i < t.count; ++i) detail::pushKeyByte(t.bytes[i]);
}

// Typed text, a character at a time, as CP437; one the code page lacks is
// dropped.
void typeText(const char* text) {
    if (!dropNextText) detail::typeCodePage437(text, detail::pushKeyByte);
    dropNextText = false;
}

// The pointer over the OS window, as a point of the picture: where the
// scaler places it at 4:3 in the OS window's size (in the same units as
// SDL's pointer, so a scaled output changes nothing).
void pointerMoved(int x, int y) {
    int width = 0, height = 0;
    SDL_GetWindowSize(state.window, &width, &height);
    const detail::ScreenView view = detail::screenView();
    if (view.width == 0 || width <= 0 || height <= 0) return;
    const detail::ScaleLayout l = detail::planLayout(view.width, view.height, width, height);
    if (l.width <= 0 || l.height <= 0) return;
    detail::mouseMovedTo((x - l.x + 0.5) / l.width, (y - l.y + 0.5) / l.height);
}

void pointerButton(const SDL_MouseButtonEvent& b, bool down) {
    pointerMoved(b.x, b.y);
    switch (b.button) {
    case SDL_BUTTON_LEFT: detail::mouseButtonChanged(detail::MouseButton::left, down); break;
    case SDL_BUTTON_RIGHT: detail::mouseButtonChanged(detail::MouseButton::right, down); break;
    case SDL_BUTTON_MIDDLE: detail::mouseButtonChanged(detail::MouseButton::middle, down); break;
    default: break;
    }
}

void windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        state.surfaceStale = true;
        state.redrawNeeded = true;
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_EXPOSED: state.redrawNeeded = true; break;
    case SDL_WINDOWEVENT_CLOSE: windowCloseRequested(); break;
    default: break;
    }
}

void systemEvent(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != VisibilityNotify) return;
    const bool obscured = message.msg.x11.event.xvisibility.state == VisibilityFullyObscured;
    if (state.windowObscured && !obscured) state.redrawNeeded = true;
    state.windowObscured = obscured;
}

}  // namespace

bool sleepUntilInput(detail::Duration t) {
    const int descriptor =
        state.x11.display    ? ConnectionNumber(state.x11.display)
        : state.wayland.display ? wl_display_get_fd(state.wayland.display)
                                : -1;
    if (descriptor < 0) return false;
    // What the compositor is to answer must have gone out first (SDL's X11
    // calls send theirs as they go; an XFlush would also read).
    if (state.wayland.display) wl_display_flush(state.wayland.display);
    const detail::Duration left = std::max(t - now(), detail::Duration{0});
    const timespec timeout{static_cast<time_t>(left.count() / 1'000'000'000),
                           static_cast<long>(left.count() % 1'000'000'000)};
    pollfd input{descriptor, POLLIN, 0};
    const int ready = ppoll(&input, 1, &timeout, nullptr);
    if (ready < 0 && errno != EINTR) return false;
    // Whatever came is read at the next pump, however soon; a connection
    // that brought nothing counts as read.
    lastRead = ready == 0 ? now() : -readSpacing;
    return true;
}

}  // namespace sdl

using namespace sdl;

void pumpEvents() {
    if (!state.videoStarted) return;
    // Reading the display's connection takes several system calls, and
    // the layer asks for events a few times at each wake (on waking, at the
    // program's poll, before sleeping again): the connection is read once
    // for them all. Events read already are taken at every call.
    const detail::Duration t = now();
    if (t - lastRead >= readSpacing) {
        SDL_PumpEvents();
        followOutputScale();
        lastRead = t;
    }
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (state.holding && holdTakes(e)) continue;
        switch (e.type) {
        case SDL_QUIT: windowCloseRequested(); break;
        case SDL_WINDOWEVENT: windowEvent(e.window); break;
        case SDL_SYSWMEVENT: systemEvent(*e.syswm.msg); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            destroyTextures();
            state.redrawNeeded = true;
            break;
        case SDL_KEYDOWN: keyDown(e.key); break;
        case SDL_TEXTINPUT: typeText(e.text.text); break;
        case SDL_MOUSEMOTION: pointerMoved(e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN: pointerButton(e.button, true); break;
        case SDL_MOUSEBUTTONUP: pointerButton(e.button, false); break;
        default: break;
        }
    }
}

}  // namespace dos::host

// A Wayland seat can have a keyboard whose keymap has not arrived (a virtual
// keyboard that came and went): its compositor still sends the focus and
// the modifiers, and SDL's Wayland keyboard (up to 2.26) then hands the
// keymap-less null state and keymap to libxkbcommon, which crashes. These
// take the two calls it makes there and do nothing for a null argument;
// otherwise they are libxkbcommon's own. SDL calls them through the
// dynamic linker, which finds these first (the program's, or its library's,
// given libxkbcommon's version of the names in exports.map). Once a keymap
// arrives SDL has a state and the keys work.
struct xkb_state;
struct xkb_keymap;
extern "C" {
__attribute__((visibility("default"))) unsigned xkb_state_update_mask(xkb_state* state, uint32_t depressed,
                                                                      uint32_t latched, uint32_t locked,
                                                                      uint32_t depressedLayout,
                                                                      uint32_t latchedLayout, uint32_t lockedLayout) {
    using Call = unsigned (*)(xkb_state*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t);
    static const auto real = reinterpret_cast<Call>(dlsym(RTLD_NEXT, "xkb_state_update_mask"));
    if (!state || !real) return 0;
    return real(state, depressed, latched, locked, depressedLayout, latchedLayout, lockedLayout);
}
__attribute__((visibility("default"))) void xkb_keymap_key_for_each(xkb_keymap* keymap,
                                                                   void (*each)(xkb_keymap*, uint32_t, void*),
                                                                   void* data) {
    using Call = void (*)(xkb_keymap*, void (*)(xkb_keymap*, uint32_t, void*), void*);
    static const auto real = reinterpret_cast<Call>(dlsym(RTLD_NEXT, "xkb_keymap_key_for_each"));
    if (keymap && real) real(keymap, each, data);
}
}
