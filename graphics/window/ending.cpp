// The window host's end: a lost display, the close request, and at exit the
// hold of the last screen (hold.cpp) and the shutdown.
#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdlib>

#include "graphics/internal/host.h"
#include "graphics/internal/program_identity.h"
#include "graphics/window/sdl_host.h"

namespace dos::host::sdl {

namespace {

void shutDown() {
    state.shuttingDown = true;
    // A lost connection cannot be closed; talking to it again would only
    // raise the error again.
    if (!state.displayLost) {
        if (state.window && detail::holdLastScreenAtEnd() && !state.closedByUser) holdLastScreen();
        releasePresenting();
        if (state.renderer) SDL_DestroyRenderer(state.renderer);
        if (state.window) SDL_DestroyWindow(state.window);
    }
    // SDL is not shut down: the connection to the display closes with the
    // process. Closing it first would unload the GL driver that choosing the
    // renderer loaded, and leave what the driver allocated looking leaked.
    state.renderer = nullptr;
    state.window = nullptr;
    state.videoStarted = false;
}

// Called by Xlib when the connection to the X server breaks.
int onDisplayLost(Display*) { connectionLost(); }

}  // namespace

// Ends the program with status 1 through exit(), so that the program's own
// clean-up (a temporary file) runs; the shutdown then leaves the display
// alone.
void connectionLost() {
    const bool again = state.displayLost;
    state.displayLost = true;
    if (!again) say("lost the connection to the display");
    // Within exit() already (or a second time): end without more clean-up.
    if (again || state.shuttingDown) _exit(1);
    std::exit(1);
}

bool waylandConnectionBroken() {
    return state.wayland.display && wl_display_get_error(state.wayland.display) != 0;
}

void prepareEnding(bool x11) {
    if (x11) XSetIOErrorHandler(onDisplayLost);
    std::atexit(shutDown);
}

void windowCloseRequested() {
    if (waylandConnectionBroken()) connectionLost();
    state.closedByUser = true;
    detail::windowClosed();
}

}  // namespace dos::host::sdl
