// Presenting on Wayland: the frame callbacks that tell a surface the
// compositor does not show, and the processor's way into the surface's own
// shared-memory buffers (wayland_buffers.cpp), SDL giving no window surface
// there.
#include <SDL.h>
#include <wayland-client.h>

#include <chrono>

#include "graphics/window/present.h"
#include "graphics/window/sdl_host.h"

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

bool presentOnWaylandBuffers(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow) {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(state.window, &width, &height);
    if (tooLarge(width, height)) return false;
    const SDL_Rect rect = scaleIntoWindowPixels(screen, whole, firstRow, lastRow, width, height);
    if (rect.h == 0) return true;
    askForFrame();
    switch (sendWaylandRows(windowPixels(), width, height, rect.y, rect.h)) {
    case WaylandSend::sent: return true;
    case WaylandSend::allBusy: return false;  // the same rows, and any more, at the next present
    case WaylandSend::failed: break;
    }
    return drawingFailed("a shared-memory buffer");
}

}  // namespace dos::host::sdl
