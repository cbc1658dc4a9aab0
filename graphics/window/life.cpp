// The window host's clock and its OS window's life: starting SDL's video on
// a display that shows windows, opening the OS window with the way of
// presenting chosen, full screen, a lost display, and at exit the hold of
// the last screen and the shutdown.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "graphics/internal/crt.h"
#include "graphics/internal/host.h"
#include "graphics/internal/key_table.h"
#include "graphics/internal/process_start.h"
#include "graphics/internal/text_screen.h"
#include "graphics/window/sdl_host.h"

namespace dos::host {

namespace sdl {

Told told;
bool videoStarted = false;
SDL_Window* window = nullptr;
Way way = Way::windowSurface;
SDL_Renderer* renderer = nullptr;
bool redrawNeeded = true;
bool surfaceStale = true;
bool windowObscured = false;
wl_display* waylandDisplay = nullptr;
wl_surface* waylandSurface = nullptr;
Display* x11Display = nullptr;
unsigned long x11Window = 0;
bool holding = false;

const char* programName() { return program_invocation_short_name; }

void say(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "%s: %s\n", programName(), line);
}

namespace {

// First of all: no closed standard descriptor for the display's connection
// to take, and a write to a connection whose server has gone fails rather
// than ending the process by SIGPIPE, so the lost display is told and the
// clean-up runs.
const bool processPrepared = (detail::openClosedStandardDescriptors(), std::signal(SIGPIPE, SIG_IGN), true);

using SteadyClock = std::chrono::steady_clock;

// ---- Ending ---------------------------------------------------------------

bool displayLost = false;
bool shuttingDown = false;
bool closedByUser = false;  // the program ends because its OS window was closed
bool holdEnded = false;

// Ends the program with status 1 through exit(), so that the program's own
// clean-up (a temporary file) runs; the shutdown then leaves the display
// alone.
[[noreturn]] void connectionLost() {
    const bool again = displayLost;
    displayLost = true;
    if (!again) say("lost the connection to the display");
    // Within exit() already (or a second time): end without more clean-up.
    if (again || shuttingDown) _exit(1);
    std::exit(1);
}

// SDL's Wayland driver reports a broken connection as a quit request.
bool waylandConnectionBroken() { return waylandDisplay && wl_display_get_error(waylandDisplay) != 0; }

// ORVEX_HOLD=1 (any value but empty or 0): the OS window keeps the last
// screen of a program that ends by itself.
bool holdAtEnd() {
    static const bool hold = [] {
        const char* value = std::getenv("ORVEX_HOLD");
        return value && *value && std::strcmp(value, "0") != 0;
    }();
    return hold;
}

// Milliseconds from now to time t of the layer's clock, 0 to 1000.
Uint32 millisecondsUntil(detail::Duration t) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(t - now()).count();
    return static_cast<Uint32>(std::clamp<decltype(left)>(left, 0, 1000));
}

// Shows the last screen, with its cursor blinking in text mode, until
// holdTakes sees a key, a click or the close request. Runs within exit():
// events are taken in by pumpEvents with holdTakes first, so nothing here
// ends the process but a lost display (_exit, as within exit()).
void holdLastScreen() {
    const std::string title = std::string(programName()) + " (ended: press a key to close)";
    SDL_SetWindowTitle(window, title.c_str());
    // Keys and clicks that came before the end were meant for the program.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    holding = true;
    redrawNeeded = true;
    while (!holdEnded) {
        detail::presentAndPumpEvents();
        if (holdEnded) break;
        // Uncovered or resized: drawn again at once, not at the next wake.
        if (redrawNeeded) present(detail::screenView(), 0);
        // Asleep until an event or, in text mode, the cursor's next change.
        const detail::Adapter& a = detail::adapter();
        detail::Duration wake = now() + std::chrono::seconds(1);
        if (a.mode == modeText80x25) {
            const uint64_t blink = detail::cursorBlinkRefreshes;
            wake = std::min(wake, detail::refreshStart((a.nextRefreshToPresent + blink - 1) / blink * blink));
        }
        SDL_WaitEventTimeout(nullptr, static_cast<int>(millisecondsUntil(wake)));
    }
    holding = false;
}

void shutDown() {
    shuttingDown = true;
    // A lost connection cannot be closed; talking to it again would only
    // raise the error again.
    if (!displayLost) {
        if (window && holdAtEnd() && !closedByUser) holdLastScreen();
        releasePresenting();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    // SDL is not shut down: the connection to the display closes with the
    // process. Closing it first would unload the GL driver that choosing the
    // renderer loaded, and leave what the driver allocated looking leaked.
    renderer = nullptr;
    window = nullptr;
    videoStarted = false;
}

// Called by Xlib when the connection to the X server breaks.
int onDisplayLost(Display*) { connectionLost(); }

// ---- Opening --------------------------------------------------------------

// Whether an OS window that cannot be opened is no fault: one opened only
// to hold a text screen leaves the program on standard output alone.
bool windowOptional = false;

// Returns false for an optional window; otherwise ends the program.
bool cannotOpenWindow(const std::string& why, const char* whatToDo) {
    if (windowOptional) return false;
    say("cannot open a window: %s; %s, or run %s-headless, which needs no display", why.c_str(), whatToDo,
        programName());
    std::exit(1);
}

const char* setVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Starts SDL's video on a display that shows windows; ends the program
// with a message when there is none. SDL's own choice would fall back to a
// driver that draws nowhere, so the driver is picked from what is set.
bool startVideo() {
    if (videoStarted) return true;
    // Ctrl+C in the terminal stays an interrupt rather than a window close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window surface must be the display's own pixels, not a texture
    // drawn by a (possibly software) GL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (const char* driver = setVariable("SDL_VIDEODRIVER")) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return cannotOpenWindow(std::string("SDL_VIDEODRIVER=") + driver + ": " + SDL_GetError(),
                             "set SDL_VIDEODRIVER to a driver that shows windows or unset it");
    } else {
        const char* x11 = setVariable("DISPLAY");
        const char* wayland = setVariable("WAYLAND_DISPLAY");
        if (!x11 && !wayland)
            return cannotOpenWindow("no display is set", "set DISPLAY to an X server or WAYLAND_DISPLAY to a Wayland one");
        std::string failures;
        bool started = false;
        for (auto [driver, display] : {std::pair{"x11", x11}, std::pair{"wayland", wayland}}) {
            if (!display) continue;
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
            if (SDL_Init(SDL_INIT_VIDEO) == 0) {
                started = true;
                break;
            }
            if (!failures.empty()) failures += ", ";
            failures += std::string("\"") + display + "\" (" + SDL_GetError() + ")";
        }
        if (!started)
            return cannotOpenWindow("no display at " + failures,
                             "set DISPLAY or WAYLAND_DISPLAY to a display that is running");
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        SDL_Quit();
        return cannotOpenWindow("SDL's \"" + driver + "\" video driver shows no window", "unset SDL_VIDEODRIVER");
    }
    if (driver == "x11") XSetIOErrorHandler(onDisplayLost);
    videoStarted = true;
    std::atexit(shutDown);
    return true;
}

// The largest multiple of 320x240 within 90 % of the desktop, at least 640x480.
void chooseWindowSize(int& width, int& height) {
    int factor = 2;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        factor = std::max(2, std::min(desktop.w * 9 / 10 / 320, desktop.h * 9 / 10 / 240));
    factor = std::min(factor, largestSide / 320);
    width = 320 * factor;
    height = 240 * factor;
}

enum class Scaling { automatic, gpu, cpu };

Scaling requestedScaling() {
    const char* value = setVariable("ORVEX_SCALING");
    if (!value) return Scaling::automatic;
    if (std::strcmp(value, "gpu") == 0) return Scaling::gpu;
    if (std::strcmp(value, "cpu") == 0) return Scaling::cpu;
    say("ORVEX_SCALING=%s is neither gpu nor cpu; choosing by the renderer", value);
    return Scaling::automatic;
}

// An OpenGL renderer may be Mesa's rasteriser on the processor, which SDL
// reports as accelerated all the same.
bool softwareGl() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    if (!name) return false;
    const char* n = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(n, soft)) return true;
    return false;
}

bool hardwareRenderer(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0) return false;
    if (!(info.flags & SDL_RENDERER_ACCELERATED) || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
    if (std::strcmp(info.name, "software") == 0) return false;
    if (std::strncmp(info.name, "opengl", 6) == 0 && softwareGl()) return false;
    return true;
}

// Keeps the display's connection and the OS window's handle in it: on
// Wayland for present.cpp's frame callbacks and buffers and for telling a
// lost compositor from a close request, on X11 for showing part of the OS
// window, and on both for a sleep that input ends (events.cpp). Fully
// covered OS windows are told by X11's visibility events, which SDL
// neither asks for nor passes on unless told to.
void watchVisibility() {
    waylandDisplay = nullptr;
    waylandSurface = nullptr;
    x11Display = nullptr;
    x11Window = 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return;
    if (info.subsystem == SDL_SYSWM_WAYLAND) {
        waylandDisplay = info.info.wl.display;
        waylandSurface = info.info.wl.surface;
        return;
    }
    if (info.subsystem != SDL_SYSWM_X11) return;
    x11Display = info.info.x11.display;
    x11Window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x11Display, x11Window, &attributes)) return;
    XSelectInput(x11Display, x11Window, attributes.your_event_mask | VisibilityChangeMask);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// The CPU's way into the OS window: its window surface where SDL gives one,
// else its Wayland surface's own buffers, else a renderer's texture.
bool chooseCpuWay() {
    way = Way::windowSurface;
    if (SDL_GetWindowSurface(window)) return true;
    way = Way::waylandBuffers;
    if (waylandSurface && startWaylandBuffers()) return true;
    way = Way::windowTexture;
    renderer = SDL_CreateRenderer(window, -1, 0);
    // The renderer may have made SDL build the OS window again.
    watchVisibility();
    return renderer != nullptr;
}

// Opens the OS window and chooses the way of presenting (see present.cpp):
// the GPU's when SDL gives an accelerated renderer that is not a software
// one, or when ORVEX_SCALING=gpu; the CPU's otherwise or with
// ORVEX_SCALING=cpu (chooseCpuWay). The OS window's size is in the
// desktop's units; it is drawn in its own pixels, which a scaled (HiDPI)
// output has more of.
void openWindow() {
    if (!startVideo() || window) return;
    int width = 0, height = 0;
    chooseWindowSize(width, height);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    // Hidden and untitled until the way of presenting is settled: trying a
    // renderer may make SDL build the OS window again.
    const Scaling scaling = requestedScaling();
    if (scaling != Scaling::cpu) {
        // The renderer draws flat pictures: a depth buffer would only cost a
        // software rasteriser its upkeep at every draw. Mesa's rasteriser on
        // the processor draws here in the calling thread unless told
        // otherwise: a present draws a few thousand pixels, less than waking
        // its worker threads costs (drivers on a GPU ignore the variable).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        setenv("LP_NUM_THREADS", "0", 0);
        window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags | SDL_WINDOW_OPENGL);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (renderer && scaling == Scaling::automatic && !hardwareRenderer(renderer)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (!renderer && scaling == Scaling::gpu)
            say("cannot scale on the GPU (%s); scaling on the CPU", SDL_GetError());
        if (!renderer && window) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        if (renderer) way = Way::gpu;
    }
    if (!window)
        window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        cannotOpenWindow(SDL_GetError(), "check the display");
        return;
    }
    watchVisibility();
    if (!renderer && !chooseCpuWay()) {
        cannotOpenWindow(std::string("no window surface and no renderer: ") + SDL_GetError(), "check the display");
        SDL_DestroyWindow(window);
        window = nullptr;
        return;
    }
    SDL_SetWindowTitle(window, programName());
    SDL_SetWindowMinimumSize(window, 320, 240);
    SDL_SetWindowMaximumSize(window, largestSide, largestSide);
    SDL_ShowWindow(window);
    SDL_StartTextInput();
    surfaceStale = true;
    redrawNeeded = true;
}

// The program's start; fixed on first use, which is at the latest when the
// layer first asks for the time.
SteadyClock::time_point startTime() {
    static const SteadyClock::time_point start = SteadyClock::now();
    return start;
}
const bool startTimeFixed = (startTime(), true);

}  // namespace

void windowCloseRequested() {
    if (waylandConnectionBroken()) connectionLost();
    closedByUser = true;
    detail::windowClosed();
}

bool holdTakes(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        if (waylandConnectionBroken()) connectionLost();
        holdEnded = true;
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event != SDL_WINDOWEVENT_CLOSE) return false;
        holdEnded = true;
        return true;
    case SDL_MOUSEBUTTONDOWN: holdEnded = true; return true;
    case SDL_KEYDOWN: {
        const SDL_Scancode sc = e.key.keysym.scancode;
        if (sc == SDL_SCANCODE_PRINTSCREEN) return false;
        detail::PressedKey press;
        press.position = detail::keyAtUsbUsage(static_cast<uint16_t>(sc));
        press.alt = e.key.keysym.mod & KMOD_ALT;
        if (detail::translateKey(press).fullscreen) return false;
        // A key held down repeats; a modifier alone (Alt of Alt+Tab) is not
        // yet a key.
        const bool modifier = (sc >= SDL_SCANCODE_LCTRL && sc <= SDL_SCANCODE_RGUI) || sc == SDL_SCANCODE_MODE ||
                              sc == SDL_SCANCODE_CAPSLOCK || sc == SDL_SCANCODE_NUMLOCKCLEAR;
        if (!e.key.repeat && !modifier) holdEnded = true;
        return true;
    }
    case SDL_KEYUP:
    case SDL_TEXTEDITING:
    case SDL_TEXTINPUT: return true;
    default: return false;
    }
}

void toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 && !told.fullscreen) {
        told.fullscreen = true;
        say("cannot switch %s full screen: %s", full ? "out of" : "to", SDL_GetError());
    }
    surfaceStale = true;
    redrawNeeded = true;
}

}  // namespace sdl

using namespace sdl;

detail::Duration now() {
    return std::chrono::duration_cast<detail::Duration>(SteadyClock::now() - startTime());
}

void sleepWithoutPresentingUntil(detail::Duration t) {
    // Unseen, the layer sleeps long (crt.cpp): a key or the OS window's
    // showing again ends the sleep at once.
    if (window && !pictureSeen() && sleepUntilInput(t)) return;
    std::this_thread::sleep_until(startTime() + t);
}

void modeChanged(int16_t mode) {
    // Text mode shows in the OS window once there is one; a program that
    // never left text mode opens none, unless its last screen is to be held
    // (and there is a display to hold it on).
    windowOptional = mode == modeText80x25;
    if (mode != modeText80x25 || holdAtEnd()) openWindow();
    windowOptional = false;
    redrawNeeded = true;
}

void keyRead(uint64_t, uint8_t) {}

void idle() {}

}  // namespace dos::host
