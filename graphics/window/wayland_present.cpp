// Presenting on Wayland: the frame callbacks that tell a surface the
// compositor does not show, and the processor's way into the surface's own
// shared-memory buffers (wayland_buffers.cpp), SDL giving no window surface
// there.
#include <SDL.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "graphics/window/present.h"
#include "graphics/window/sdl_host.h"
#include "graphics/window/wayland_buffer_pool.h"

namespace dos::host::sdl {

namespace {

// Wayland does not tell that an OS window is minimised or covered, but a
// compositor sends no frame callback for a surface it does not show. A
// present asks for one unless one is awaited; one awaited for longer than
// a shown surface ever waits means the OS window is hidden: from then on
// only a picture a second is sent (in case a callback went astray), until
// a callback comes.
wl_callback* frameCallback = nullptr;
std::chrono::steady_clock::time_point frameAskedAt;
bool compositorHides = false;
constexpr auto hiddenAfter = std::chrono::milliseconds(250);
constexpr auto hiddenPresentEvery = std::chrono::seconds(1);

void frameShown(void*, wl_callback* callback, uint32_t) {
    wl_callback_destroy(callback);
    frameCallback = nullptr;
    compositorHides = false;
}
constexpr wl_callback_listener frameListener{frameShown};

}  // namespace

void forgetFrame() {
    if (frameCallback) wl_callback_destroy(frameCallback);
    frameCallback = nullptr;
}

void askForFrame() {
    if (!state.wayland.surface || frameCallback) return;
    frameCallback = wl_surface_frame(state.wayland.surface);
    if (frameCallback) wl_callback_add_listener(frameCallback, &frameListener, nullptr);
    frameAskedAt = std::chrono::steady_clock::now();
}

bool compositorHidesWindow() {
    if (!frameCallback) return false;
    const auto waited = std::chrono::steady_clock::now() - frameAskedAt;
    if (waited >= hiddenAfter) compositorHides = true;
    if (!compositorHides) return false;
    if (waited < hiddenPresentEvery) return true;
    forgetFrame();
    return false;
}

namespace {

// SDL's handler of an event of one of its proxies, as its listener has it.
template <class Listener>
const Listener* handlersOf(void* proxy) {
    return static_cast<const Listener*>(wl_proxy_get_listener(static_cast<wl_proxy*>(proxy)));
}

}  // namespace

// SDL (up to 2.26) misses an output's new scale while running: it counts
// the output's "done" events and, for a change (which starts over with a
// geometry event), waits for one more than the compositor sends (as at the
// start, when xdg-output adds one), so it never settles the output's new
// scale and size; and it gives an OS window a scale only when the window's
// surface enters an output. So its "done" handler is run once more for
// each output (a no-op unless one is awaited: SDL then takes the new scale
// as at the start, fractional ones included), and when the size of the
// window's display in the desktop's units changes, SDL's handlers are told
// that the surface left and entered that output again: SDL settles the
// window's scale (a fractional one by its viewport) and reports a resize.
void followOutputScale() {
    if (!state.wayland.surface) return;
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(i, &mode) != 0 || !mode.driverdata) continue;
        const auto* handlers = handlersOf<wl_output_listener>(mode.driverdata);
        auto* output = static_cast<wl_output*>(mode.driverdata);
        if (handlers && handlers->done) handlers->done(wl_output_get_user_data(output), output);
    }
    static struct {
        int display = -1, width = 0, height = 0;
    } known;
    const int display = SDL_GetWindowDisplayIndex(state.window);
    SDL_DisplayMode mode;
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0 || !mode.driverdata) return;
    if (display == known.display && mode.w == known.width && mode.h == known.height) return;
    const bool first = known.display < 0;
    known = {display, mode.w, mode.h};
    if (first) return;
    const auto* handlers = handlersOf<wl_surface_listener>(state.wayland.surface);
    if (!handlers || !handlers->leave || !handlers->enter) return;
    auto* output = static_cast<wl_output*>(mode.driverdata);
    void* window = wl_surface_get_user_data(state.wayland.surface);
    handlers->leave(window, state.wayland.surface, output);
    handlers->enter(window, state.wayland.surface, output);
}

namespace {

// The changed parts of the picture, and of the OS window's pixels.
std::vector<detail::PixelRect> pictureParts, windowParts, damage;
}  // namespace

bool presentOnWaylandBuffers(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow) {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(state.window, &width, &height);
    if (tooLarge(width, height)) return false;
    detail::Scaler& scaler = windowScaler();
    const detail::ScaleLayout& l = scaler.layout;
    if (placeScaler(screen, width, height, detail::PixelFormat{})) {  // XRGB8888
        waylandPictureMoved();
        whole = true;
    }
    const WaylandTarget target = takeWaylandBuffer(width, height, whole, firstRow, lastRow);
    switch (target.result) {
    case WaylandSend::sent: break;
    case WaylandSend::allBusy: return false;  // the same rows, and any more, at the next present
    case WaylandSend::failed: return drawingFailed("a shared-memory buffer");
    }
    askForFrame();
    if (target.fill.whole) {
        detail::scaleFrame(scaler, screen.pixels, *screen.dac, target.pixels, width);
    } else {
        for (int k = 0; k < target.fill.spanCount; ++k)
            detail::scaleRows(scaler, screen.pixels, *screen.dac, target.pixels, width, target.fill.spans[size_t(k)].first,
                              target.fill.spans[size_t(k)].last);
    }
    windowParts.clear();
    if (!whole) {
        detail::changedSpans(state.shown.pixels.data(), screen.pixels, screen.width, firstRow, lastRow, pictureParts);
        for (const detail::PixelRect& r : pictureParts) {
            const detail::PixelRect part = windowPart(l, r, 0, height);
            if (part.x0 < part.x1 && part.y0 < part.y1) windowParts.push_back(part);
        }
        damageFor(windowParts, height, damage);
    }
    sendWaylandBuffer(damage, whole || target.fill.whole);
    return true;
}

}  // namespace dos::host::sdl
