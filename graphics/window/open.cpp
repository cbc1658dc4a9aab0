// Opening the OS window: starting SDL's video on a display that shows
// windows, the OS window's size, its connection kept for the other files,
// full screen, and the mode changes that open it.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "graphics/internal/host.h"
#include "graphics/internal/program_identity.h"
#include "graphics/window/sdl_host.h"

namespace dos::host {

namespace sdl {

namespace {

const char* setVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// SDL's video on the display that DISPLAY or WAYLAND_DISPLAY names, X11
// first; false with the reason told when neither starts.
bool startOnSetDisplay() {
    const char* x11 = setVariable("DISPLAY");
    const char* wayland = setVariable("WAYLAND_DISPLAY");
    if (!x11 && !wayland)
        return cannotOpenWindow("no display is set", "set DISPLAY to an X server or WAYLAND_DISPLAY to a Wayland one");
    std::string failures;
    for (auto [driver, display] : {std::pair{"x11", x11}, std::pair{"wayland", wayland}}) {
        if (!display) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
        if (!failures.empty()) failures += ", ";
        failures += std::string("\"") + display + "\" (" + SDL_GetError() + ")";
    }
    return cannotOpenWindow(("no display at " + failures).c_str(),
                            "set DISPLAY or WAYLAND_DISPLAY to a display that is running");
}

// Starts SDL's video on a display that shows windows; ends the program
// with a message when there is none. SDL's own choice would fall back to a
// driver that draws nowhere, so the driver is picked from what is set.
bool startVideo() {
    if (state.videoStarted) return true;
    // Ctrl+C in the terminal stays an interrupt rather than a window close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window surface must be the display's own pixels, not a texture
    // drawn by a (possibly software) GL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (const char* driver = setVariable("SDL_VIDEODRIVER")) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return cannotOpenWindow((std::string("SDL_VIDEODRIVER=") + driver + ": " + SDL_GetError()).c_str(),
                                    "set SDL_VIDEODRIVER to a driver that shows windows or unset it");
    } else if (!startOnSetDisplay()) {
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        SDL_Quit();
        return cannotOpenWindow(("SDL's \"" + driver + "\" video driver shows no window").c_str(),
                                "unset SDL_VIDEODRIVER");
    }
    state.videoStarted = true;
    prepareEnding(driver == "x11");
    return true;
}

// The largest multiple of 320x240 within 90 % of the desktop, at least
// 640x480; on a desktop smaller than that, the largest 4:3 size that fits it.
void chooseWindowSize(int& width, int& height) {
    int factor = 2;
    SDL_DisplayMode desktop;
    const bool known = SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0;
    if (known) factor = std::max(2, std::min(desktop.w * 9 / 10 / 320, desktop.h * 9 / 10 / 240));
    factor = std::min(factor, largestSide / 320);
    width = 320 * factor;
    height = 240 * factor;
    if (known && (width > desktop.w || height > desktop.h)) {
        const int quarter = std::min(desktop.w / 4, desktop.h / 3);
        width = 4 * quarter;
        height = 3 * quarter;
    }
}

// The program's icon, where it set one.
void setIcon() {
    const detail::ProgramIcon* icon = detail::programIcon();
    if (!icon) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(icon->argb.data()), icon->width,
                                                              icon->height, 32, icon->width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(state.window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

bool cannotOpenWindow(const char* why, const char* whatToDo) {
    if (state.windowOptional) return false;
    say("cannot open a window: %s; %s, or run %s-headless, which needs no display", why, whatToDo, programName());
    std::exit(1);
}

// On Wayland for the frame callbacks and buffers and for telling a lost
// compositor from a close request, on X11 for showing part of the OS
// window, and on both for a sleep that input ends (events.cpp). Fully
// covered OS windows are told by X11's visibility events, which SDL
// neither asks for nor passes on unless told to.
void watchVisibility() {
    state.wayland = {};
    state.x11 = {};
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(state.window, &info)) return;
    if (info.subsystem == SDL_SYSWM_WAYLAND) {
        state.wayland.display = info.info.wl.display;
        state.wayland.surface = info.info.wl.surface;
        return;
    }
    if (info.subsystem != SDL_SYSWM_X11) return;
    state.x11.display = info.info.x11.display;
    state.x11.window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(state.x11.display, state.x11.window, &attributes)) return;
    XSelectInput(state.x11.display, state.x11.window, attributes.your_event_mask | VisibilityChangeMask);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// The OS window's size is in the desktop's units; it is drawn in its own
// pixels, which a scaled (HiDPI) output has more of.
void openWindow() {
    if (!startVideo() || state.window) return;
    int width = 0, height = 0;
    chooseWindowSize(width, height);
    if (!makeWindowWithWay(width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI))
        return;
    SDL_SetWindowTitle(state.window, detail::programTitle().c_str());
    setIcon();
    SDL_SetWindowMinimumSize(state.window, std::min(320, width), std::min(240, height));
    SDL_SetWindowMaximumSize(state.window, largestSide, largestSide);
    SDL_ShowWindow(state.window);
    SDL_StartTextInput();
    state.surfaceStale = true;
    state.redrawNeeded = true;
}

void toggleFullscreen() {
    bool full = SDL_GetWindowFlags(state.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(state.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 && !state.told.fullscreen) {
        state.told.fullscreen = true;
        say("cannot switch %s full screen: %s", full ? "out of" : "to", SDL_GetError());
    }
    state.surfaceStale = true;
    state.redrawNeeded = true;
}

}  // namespace sdl

using namespace sdl;

void modeChanged(int16_t mode) {
    // Text mode shows in the OS window once there is one; a program that
    // never left text mode opens none, unless its last screen is to be held
    // (and there is a display to hold it on).
    state.windowOptional = mode == modeText80x25;
    if (mode != modeText80x25 || detail::holdLastScreenAtEnd()) openWindow();
    state.windowOptional = false;
    state.redrawNeeded = true;
}

}  // namespace dos::host
