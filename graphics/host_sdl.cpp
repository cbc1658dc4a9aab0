// The window host: shows the adapter's picture in a window and turns the
// window's keyboard events into the console's key bytes. Presenting and
// event pumping happen only on the program's thread, from the adapter's
// waits and polls; there is no timer thread.
//
// The window opens at the first graphics mode and stays until the program
// ends, showing whatever the adapter shows (the text screen included).
// Two ways to put the picture on screen, chosen when the window opens:
//  - GPU: the picture goes into a texture of its own size and the renderer
//    scales it (nearest to a whole multiple, then linear to the window);
//    used when SDL gives an accelerated renderer that is not a software one.
//  - CPU: the scaler writes straight into the window surface.
// ORVEX_SCALING=gpu or ORVEX_SCALING=cpu forces either.
// Either way a picture is sent only when the frame buffer or the palette
// changed, and nothing at all while the window cannot be seen.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "graphics/internal/code_page.h"
#include "graphics/internal/host.h"
#include "graphics/internal/key_table.h"
#include "graphics/internal/picture.h"
#include "graphics/internal/scaler.h"

namespace dos::host {

namespace {

using SteadyClock = std::chrono::steady_clock;
// The program's start; fixed on first use, which is at the latest when the
// layer first asks for the time.
SteadyClock::time_point startTime() {
    static const SteadyClock::time_point start = SteadyClock::now();
    return start;
}
const bool startTimeFixed = (startTime(), true);

// The largest window side drawn in. Beyond it the window keeps its last
// picture: a surface that size would need gigabytes and overflow SDL's sizes.
constexpr int largestSide = 8192;

const char* programName() { return program_invocation_short_name; }

void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "%s: %s\n", programName(), line);
}

// Problems that would repeat at every refresh are told once.
struct Told {
    bool tooLarge = false, drawing = false, fullscreen = false;
};
Told told;

SDL_Window* window = nullptr;
bool videoStarted = false;
bool redrawNeeded = true;

// Set while X11 reports the window wholly covered by other windows.
bool windowObscured = false;
// An unmapped, minimised or covered window is not drawn in.
bool windowSeen() {
    return !windowObscured && !(SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

// CPU scaling into the window surface.
SDL_Surface* windowSurface = nullptr;  // re-fetched after every resize
SDL_Surface* shadowSurface = nullptr;  // 32-bit stand-in when the window's pixels are not
bool surfaceStale = true;
detail::Scaler scaler;

// GPU scaling.
SDL_Renderer* renderer = nullptr;
SDL_Texture* pictureTexture = nullptr;  // the picture's own size, streamed
SDL_Texture* sharpTexture = nullptr;    // the whole-multiple step, a render target
int pictureWidth = 0, pictureHeight = 0, sharpWidth = 0, sharpHeight = 0;
std::array<uint32_t, 256> textureColours{};  // the DAC as XRGB8888, set at each whole present

// What the window shows, to skip presents that would change nothing and to
// save it on PrintScreen.
detail::Picture shown;


// ---- Ending ---------------------------------------------------------------

bool displayLost = false;
bool shuttingDown = false;

void destroyTextures() {
    if (sharpTexture) SDL_DestroyTexture(sharpTexture);
    if (pictureTexture) SDL_DestroyTexture(pictureTexture);
    sharpTexture = pictureTexture = nullptr;
    pictureWidth = pictureHeight = sharpWidth = sharpHeight = 0;
}

void shutDown() {
    shuttingDown = true;
    // A lost connection cannot be closed; talking to it again would only
    // raise the error again.
    if (!displayLost) {
        destroyTextures();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (shadowSurface) SDL_FreeSurface(shadowSurface);
        if (window) SDL_DestroyWindow(window);
    }
    // SDL is not shut down: the connection to the display closes with the
    // process. Closing it first would unload the GL driver that choosing the
    // renderer loaded, and leave what the driver allocated looking leaked.
    renderer = nullptr;
    shadowSurface = nullptr;
    window = nullptr;
    videoStarted = false;
}

// Called by Xlib when the connection to the X server breaks. Ends the program
// with status 1 through exit(), so that the program's own clean-up (a
// temporary file) runs; the window shutdown then leaves the display alone.
int onDisplayLost(Display*) {
    const bool again = displayLost;
    displayLost = true;
    if (!again) say("lost the connection to the display");
    // Within exit() already (or a second time): end without more clean-up.
    if (again || shuttingDown) _exit(1);
    std::exit(1);
}

// ---- Opening --------------------------------------------------------------

[[noreturn]] void cannotOpenWindow(const std::string& why, const char* whatToDo) {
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
void startVideo() {
    if (videoStarted) return;
    // Ctrl+C in the terminal stays an interrupt rather than a window close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window surface must be the display's own pixels, not a texture
    // drawn by a (possibly software) GL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (const char* driver = setVariable("SDL_VIDEODRIVER")) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            cannotOpenWindow(std::string("SDL_VIDEODRIVER=") + driver + ": " + SDL_GetError(),
                             "set SDL_VIDEODRIVER to a driver that shows windows or unset it");
    } else {
        const char* x11 = setVariable("DISPLAY");
        const char* wayland = setVariable("WAYLAND_DISPLAY");
        if (!x11 && !wayland)
            cannotOpenWindow("no display is set", "set DISPLAY to an X server or WAYLAND_DISPLAY to a Wayland one");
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
            cannotOpenWindow("no display at " + failures,
                             "set DISPLAY or WAYLAND_DISPLAY to a display that is running");
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        SDL_Quit();
        cannotOpenWindow("SDL's \"" + driver + "\" video driver shows no window", "unset SDL_VIDEODRIVER");
    }
    if (driver == "x11") XSetIOErrorHandler(onDisplayLost);
    videoStarted = true;
    std::atexit(shutDown);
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

// Fully covered windows are told by X11's visibility events, which SDL
// neither asks for nor passes on unless told to.
void watchVisibility() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return;
    XSelectInput(info.info.x11.display, info.info.x11.window, attributes.your_event_mask | VisibilityChangeMask);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void openWindow() {
    startVideo();
    if (window) return;
    int width = 0, height = 0;
    chooseWindowSize(width, height);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    // Hidden and untitled until the way of presenting is settled: trying a
    // renderer may make SDL build the window again.
    const Scaling scaling = requestedScaling();
    if (scaling != Scaling::cpu) {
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
    }
    if (!window)
        window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) cannotOpenWindow(SDL_GetError(), "check the display");
    SDL_SetWindowTitle(window, programName());
    SDL_SetWindowMinimumSize(window, 320, 240);
    SDL_SetWindowMaximumSize(window, largestSide, largestSide);
    SDL_ShowWindow(window);
    watchVisibility();
    SDL_StartTextInput();
    surfaceStale = true;
    redrawNeeded = true;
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

// ---- Presenting -----------------------------------------------------------

// The output is larger than is drawn in: the window keeps its last picture.
bool tooLarge(int width, int height) {
    if (width <= largestSide && height <= largestSide) return false;
    if (!told.tooLarge) {
        told.tooLarge = true;
        say("the window is too large to draw in (%dx%d, at most %dx%d); it keeps its last picture", width, height,
            largestSide, largestSide);
    }
    return true;
}

// A drawing call failed: the picture on screen stays as it was, and the
// next present draws the whole picture again.
bool drawingFailed(const char* what) {
    if (!told.drawing) {
        told.drawing = true;
        say("cannot draw in the window (%s: %s); it keeps its last picture", what, SDL_GetError());
    }
    redrawNeeded = true;
    return false;
}

// The surface the scaler writes to: the window's own when it has 32-bit
// pixels, otherwise a 32-bit one of the same size blitted over.
SDL_Surface* targetSurface() {
    if (surfaceStale) {
        int width = 0, height = 0;
        SDL_GetWindowSizeInPixels(window, &width, &height);
        if (tooLarge(width, height)) return nullptr;
        if (shadowSurface) SDL_FreeSurface(shadowSurface);
        shadowSurface = nullptr;
        windowSurface = SDL_GetWindowSurface(window);
        if (!windowSurface) {
            drawingFailed("the window surface");
            return nullptr;
        }
        if (windowSurface->format->BytesPerPixel != 4) {
            shadowSurface = SDL_CreateRGBSurfaceWithFormat(0, windowSurface->w, windowSurface->h, 32,
                                                           SDL_PIXELFORMAT_XRGB8888);
            if (!shadowSurface) {
                drawingFailed("a 32-bit surface");
                return nullptr;
            }
        }
        surfaceStale = false;
    }
    return shadowSurface ? shadowSurface : windowSurface;
}

bool presentOnSurface(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow) {
    SDL_Surface* target = targetSurface();
    if (!target) return false;

    const SDL_PixelFormat* f = target->format;
    detail::PixelFormat format{f->Rshift, f->Gshift, f->Bshift};
    const detail::ScaleLayout before = scaler.layout;
    detail::configureScaler(scaler, screen.width, screen.height, target->w, target->h, format);
    const detail::ScaleLayout& l = scaler.layout;
    if (before.outputWidth != l.outputWidth || before.outputHeight != l.outputHeight ||
        before.sourceWidth != l.sourceWidth || before.sourceHeight != l.sourceHeight || !(before.x == l.x))
        whole = true;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return drawingFailed("locking the surface");
    auto* pixels = static_cast<uint32_t*>(target->pixels);
    SDL_Rect rect{0, 0, target->w, target->h};
    if (whole) {
        detail::scaleFrame(scaler, screen.pixels, *screen.dac, pixels, target->pitch / 4);
    } else {
        detail::OutputRows rows = detail::scaleRows(scaler, screen.pixels, *screen.dac, pixels,
                                                    target->pitch / 4, firstRow, lastRow);
        rect = SDL_Rect{0, rows.first, target->w, std::max(0, rows.last - rows.first + 1)};
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (rect.h > 0) {
        if (target == shadowSurface) {
            SDL_Rect dst = rect;
            if (SDL_BlitSurface(shadowSurface, &rect, windowSurface, &dst) != 0)
                return drawingFailed("copying to the window surface");
        }
        if ((whole ? SDL_UpdateWindowSurface(window) : SDL_UpdateWindowSurfaceRects(window, &rect, 1)) != 0) {
            surfaceStale = true;
            return drawingFailed("updating the window");
        }
    }
    return true;
}

// Makes a texture of the given size unless it has that size already.
bool sizeTexture(SDL_Texture*& texture, int& width, int& height, int wantWidth, int wantHeight, int access,
                 SDL_ScaleMode scale) {
    if (texture && width == wantWidth && height == wantHeight) return true;
    if (texture) SDL_DestroyTexture(texture);
    width = height = 0;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, access, wantWidth, wantHeight);
    if (!texture) return false;
    if (SDL_SetTextureScaleMode(texture, scale) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
        return false;
    }
    width = wantWidth;
    height = wantHeight;
    return true;
}

bool presentWithRenderer(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow) {
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0)
        return drawingFailed("the renderer's size");
    if (tooLarge(outputWidth, outputHeight)) return false;
    const detail::ScaleLayout l = detail::planLayout(screen.width, screen.height, outputWidth, outputHeight);

    if (pictureWidth != screen.width || pictureHeight != screen.height) whole = true;
    if (!sizeTexture(pictureTexture, pictureWidth, pictureHeight, screen.width, screen.height,
                     SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest))
        return drawingFailed("the picture's texture");
    // A partial present has the palette of the last one.
    if (whole) {
        firstRow = 0;
        lastRow = screen.height - 1;
        detail::dacColours(*screen.dac, detail::PixelFormat{}, textureColours);  // XRGB8888
    }
    SDL_Rect rows{0, firstRow, screen.width, lastRow - firstRow + 1};
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(pictureTexture, &rows, &locked, &pitch) != 0) return drawingFailed("the picture's texture");
    for (int y = firstRow; y <= lastRow; ++y) {
        const uint8_t* src = screen.pixels + size_t(y) * size_t(screen.width);
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + size_t(y - firstRow) * size_t(pitch));
        for (int x = 0; x < screen.width; ++x) dst[x] = textureColours[src[x]];
    }
    SDL_UnlockTexture(pictureTexture);

    // Nearest to the whole multiple, then linear over the rest of the way;
    // a picture that is a whole multiple already needs only the first step.
    const int wholeWidth = screen.width * l.scaleX, wholeHeight = screen.height * l.scaleY;
    SDL_Texture* shownTexture = pictureTexture;
    if (wholeWidth != l.width || wholeHeight != l.height) {
        if (!sizeTexture(sharpTexture, sharpWidth, sharpHeight, wholeWidth, wholeHeight, SDL_TEXTUREACCESS_TARGET,
                         SDL_ScaleModeLinear))
            return drawingFailed("the scaling texture");
        const bool scaled = SDL_SetRenderTarget(renderer, sharpTexture) == 0 &&
                            SDL_RenderCopy(renderer, pictureTexture, nullptr, nullptr) == 0;
        if (SDL_SetRenderTarget(renderer, nullptr) != 0 || !scaled) return drawingFailed("scaling");
        shownTexture = sharpTexture;
    }
    const SDL_Rect place{l.x, l.y, l.width, l.height};
    if (SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255) != 0 || SDL_RenderClear(renderer) != 0 ||
        SDL_RenderCopy(renderer, shownTexture, nullptr, &place) != 0)
        return drawingFailed("drawing");
    SDL_RenderPresent(renderer);
    return true;
}

// ---- Screenshots ----------------------------------------------------------

int lastScreenshot = 0;

// Saves what the window shows as NAME-0001.png, ... in the current
// directory: the next number whose file does not exist, made with O_EXCL so
// that nothing is ever overwritten.
void saveScreenshot() {
    if (shown.width == 0) {
        say("nothing on the screen to save");
        return;
    }
    char name[64];
    int fd = -1;
    for (int n = lastScreenshot + 1; n <= 9999 && fd < 0; ++n) {
        std::snprintf(name, sizeof name, "%s-%04d.png", programName(), n);
        fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            lastScreenshot = n;
        } else if (errno != EEXIST) {
            say("cannot save the screen as %s: %s", name, std::strerror(errno));
            return;
        }
    }
    if (fd < 0) {
        say("cannot save the screen: every name up to %s-9999.png is taken", programName());
        return;
    }
    close(fd);
    errno = 0;
    if (!detail::writeIndexedPng(name, shown, detail::fourByThreeAspect(shown.width, shown.height))) {
        const int error = errno;
        unlink(name);
        say("cannot save the screen as %s: %s", name, error ? std::strerror(error) : "write failed");
        return;
    }
    say("screen saved as %s", name);
}

// ---- Keys -----------------------------------------------------------------

// Typed text, a character at a time, as code page 437; one the code page
// lacks is dropped.
void pushText(const char* text) {
    detail::typeCodePage437(text, detail::pushKeyByte);
}

// Set by an Alt+letter press: the text event the same press may bring is
// not typed. Any later key press clears it.
bool dropNextText = false;

void keyDown(const SDL_KeyboardEvent& key) {
    SDL_Scancode sc = key.keysym.scancode;
    Uint16 mod = key.keysym.mod;
    dropNextText = false;
    // The window's own key: never the program's.
    if (sc == SDL_SCANCODE_PRINTSCREEN) {
        if (!key.repeat) saveScreenshot();
        return;
    }
    // Left Alt only: the right one is AltGr on many layouts, which types text.
    if ((mod & KMOD_LALT) && !(mod & (KMOD_RALT | KMOD_MODE | KMOD_CTRL)) && sc >= detail::usbUsageA &&
        sc < detail::usbUsageA + 26) {
        detail::pushKeyByte(0);
        detail::pushKeyByte(detail::altLetterScanCodes[sc - detail::usbUsageA]);
        dropNextText = true;
        return;
    }
    if ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) && (mod & KMOD_ALT)) {
        if (!key.repeat) toggleFullscreen();
        return;
    }
    if (sc == SDL_SCANCODE_TAB && (mod & KMOD_SHIFT)) {
        detail::pushKeyByte(0);
        detail::pushKeyByte(detail::shiftTabScanCode);
        return;
    }
    // SDL's scancodes are the keys' USB HID usages: keys by position, so
    // keyboard layouts do not matter.
    for (const detail::NamedKey& k : detail::namedKeys) {
        if (k.usbUsage == 0 || k.usbUsage != sc) continue;
        if (k.extended) detail::pushKeyByte(0);
        detail::pushKeyByte(k.code);
        return;
    }
    // Ctrl+letter gives no text event; it is the letter's control code.
    SDL_Keycode sym = key.keysym.sym;
    if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && sym >= SDLK_a && sym <= SDLK_z)
        detail::pushKeyByte(static_cast<uint8_t>(sym - SDLK_a + 1));
}

void windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        surfaceStale = true;
        redrawNeeded = true;
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_EXPOSED: redrawNeeded = true; break;
    case SDL_WINDOWEVENT_CLOSE: detail::windowClosed(); break;
    default: break;
    }
}

void systemEvent(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != VisibilityNotify) return;
    const bool obscured = message.msg.x11.event.xvisibility.state == VisibilityFullyObscured;
    if (windowObscured && !obscured) redrawNeeded = true;
    windowObscured = obscured;
}

}  // namespace

detail::Duration now() {
    return std::chrono::duration_cast<detail::Duration>(SteadyClock::now() - startTime());
}

void sleepUntil(detail::Duration t) {
    std::this_thread::sleep_until(startTime() + t);
}

void present(const detail::ScreenView& screen, uint64_t) {
    if (!window || screen.width == 0 || !windowSeen()) return;
    const size_t width = size_t(screen.width), size = width * screen.height;
    // Only the rows that changed since the last present are converted and
    // sent, unless the whole picture must be drawn again.
    bool whole = redrawNeeded || shown.width != screen.width || shown.height != screen.height ||
                 shown.pixels.size() != size || shown.dac.entries != screen.dac->entries;
    int firstRow = 0, lastRow = screen.height - 1;
    if (!whole) {
        const uint8_t* now = screen.pixels;
        const uint8_t* before = shown.pixels.data();
        while (firstRow <= lastRow && std::memcmp(now + firstRow * width, before + firstRow * width, width) == 0)
            ++firstRow;
        while (lastRow >= firstRow && std::memcmp(now + lastRow * width, before + lastRow * width, width) == 0)
            --lastRow;
        if (firstRow > lastRow) return;
    }
    const bool presented = renderer ? presentWithRenderer(screen, whole, firstRow, lastRow)
                                    : presentOnSurface(screen, whole, firstRow, lastRow);
    if (!presented) return;

    // A partial present differs from the last one only in rows firstRow to
    // lastRow, with the same size and palette.
    if (whole) {
        shown.mode = screen.mode;
        shown.width = screen.width;
        shown.height = screen.height;
        shown.colours = screen.colours;
        shown.pixels.assign(screen.pixels, screen.pixels + size);
        shown.dac = *screen.dac;
    } else {
        std::memcpy(shown.pixels.data() + size_t(firstRow) * width, screen.pixels + size_t(firstRow) * width,
                    size_t(lastRow - firstRow + 1) * width);
    }
    redrawNeeded = false;
}

void pumpEvents() {
    if (!videoStarted) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: detail::windowClosed(); break;
        case SDL_WINDOWEVENT: windowEvent(e.window); break;
        case SDL_SYSWMEVENT: systemEvent(*e.syswm.msg); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            destroyTextures();
            redrawNeeded = true;
            break;
        case SDL_KEYDOWN: keyDown(e.key); break;
        case SDL_TEXTINPUT:
            if (!dropNextText) pushText(e.text.text);
            dropNextText = false;
            break;
        default: break;
        }
    }
}

void modeChanged(int16_t mode) {
    // Text mode shows in the window once there is one; a program that never
    // left text mode opens none.
    if (mode != modeText80x25) openWindow();
    redrawNeeded = true;
}

void keyRead(uint64_t, uint8_t) {}

void idle() {}

}  // namespace dos::host
