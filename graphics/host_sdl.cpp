// The window host: shows the adapter's picture in a window and turns the
// window's keyboard events into the console's key bytes. Presenting and
// event pumping happen only on the program's thread, from the adapter's
// waits and polls; there is no timer thread.
//
// The picture is written straight into the window surface by the scaler
// (no GPU renderer), and only when the frame buffer or the palette changed.
#include <SDL.h>
#include <iconv.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "graphics/internal/host.h"
#include "graphics/internal/key_table.h"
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

SDL_Window* window = nullptr;
SDL_Surface* windowSurface = nullptr;  // re-fetched after every resize
SDL_Surface* shadowSurface = nullptr;  // 32-bit stand-in when the window's pixels are not
bool videoStarted = false;
bool surfaceStale = true;
bool redrawNeeded = true;
detail::Scaler scaler;

// What the window shows, to skip presents that would change nothing.
std::vector<uint8_t> shownPixels;
detail::Dac shownDac;

iconv_t toCodePage437 = reinterpret_cast<iconv_t>(-1);

void shutDown() {
    if (shadowSurface) SDL_FreeSurface(shadowSurface);
    shadowSurface = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (videoStarted) SDL_Quit();
    videoStarted = false;
    if (toCodePage437 != reinterpret_cast<iconv_t>(-1)) iconv_close(toCodePage437);
    toCodePage437 = reinterpret_cast<iconv_t>(-1);
}

bool startVideo() {
    if (videoStarted) return true;
    // Ctrl+C in the terminal stays an interrupt rather than a window close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window surface must be the display's own pixels, not a texture
    // drawn by a (possibly software) GL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: cannot open the display: %s\n", program_invocation_short_name, SDL_GetError());
        std::exit(1);
    }
    videoStarted = true;
    toCodePage437 = iconv_open("IBM437", "UTF-8");
    std::atexit(shutDown);
    return true;
}

// The largest multiple of 320x240 within 90 % of the desktop, at least 640x480.
void chooseWindowSize(int& width, int& height) {
    int factor = 2;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        factor = std::max(2, std::min(desktop.w * 9 / 10 / 320, desktop.h * 9 / 10 / 240));
    width = 320 * factor;
    height = 240 * factor;
}

void openWindow() {
    startVideo();
    if (window) return;
    int width = 0, height = 0;
    chooseWindowSize(width, height);
    window = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "%s: cannot open a window: %s\n", program_invocation_short_name, SDL_GetError());
        std::exit(1);
    }
    SDL_SetWindowMinimumSize(window, 320, 240);
    SDL_StartTextInput();
    surfaceStale = true;
    redrawNeeded = true;
}

void closeWindow() {
    if (!window) return;
    SDL_StopTextInput();
    SDL_DestroyWindow(window);
    window = nullptr;
    windowSurface = nullptr;
    if (shadowSurface) SDL_FreeSurface(shadowSurface);
    shadowSurface = nullptr;
    shownPixels.clear();
}

void toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    surfaceStale = true;
    redrawNeeded = true;
}

// The surface the scaler writes to: the window's own when it has 32-bit
// pixels, otherwise a 32-bit one of the same size blitted over.
SDL_Surface* targetSurface() {
    if (surfaceStale) {
        windowSurface = SDL_GetWindowSurface(window);
        if (shadowSurface) SDL_FreeSurface(shadowSurface);
        shadowSurface = nullptr;
        if (windowSurface && windowSurface->format->BytesPerPixel != 4)
            shadowSurface = SDL_CreateRGBSurfaceWithFormat(0, windowSurface->w, windowSurface->h, 32,
                                                           SDL_PIXELFORMAT_XRGB8888);
        surfaceStale = false;
    }
    if (!windowSurface) return nullptr;
    return shadowSurface ? shadowSurface : windowSurface;
}

void pushText(const char* text) {
    if (toCodePage437 == reinterpret_cast<iconv_t>(-1)) return;
    // One character at a time, so that one the code page lacks is dropped
    // without losing the rest.
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length;) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        n = std::min(n, length - i);
        char in[4];
        std::memcpy(in, text + i, n);
        char out[8];
        char* inPtr = in;
        char* outPtr = out;
        size_t inLeft = n, outLeft = sizeof out;
        iconv(toCodePage437, nullptr, nullptr, nullptr, nullptr);
        if (iconv(toCodePage437, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
            for (char* p = out; p < outPtr; ++p) detail::pushKeyByte(static_cast<uint8_t>(*p));
        i += n;
    }
}

// Set by an Alt+letter press: the text event the same press may bring is
// not typed. Any later key press clears it.
bool dropNextText = false;

void keyDown(const SDL_KeyboardEvent& key) {
    SDL_Scancode sc = key.keysym.scancode;
    Uint16 mod = key.keysym.mod;
    dropNextText = false;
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

}  // namespace

detail::Duration now() {
    return std::chrono::duration_cast<detail::Duration>(SteadyClock::now() - startTime());
}

void sleepUntil(detail::Duration t) {
    std::this_thread::sleep_until(startTime() + t);
}

void present(const detail::ScreenView& screen, uint64_t) {
    if (!window || screen.width == 0) return;
    const size_t width = size_t(screen.width), size = width * screen.height;
    // Only the rows that changed since the last present are converted and
    // sent, unless the whole picture must be drawn again.
    bool whole = redrawNeeded || shownPixels.size() != size || shownDac.entries != screen.dac->entries;
    int firstRow = 0, lastRow = screen.height - 1;
    if (!whole) {
        const uint8_t* now = screen.pixels;
        const uint8_t* shown = shownPixels.data();
        while (firstRow <= lastRow && std::memcmp(now + firstRow * width, shown + firstRow * width, width) == 0)
            ++firstRow;
        while (lastRow >= firstRow && std::memcmp(now + lastRow * width, shown + lastRow * width, width) == 0)
            --lastRow;
        if (firstRow > lastRow) return;
    }
    SDL_Surface* target = targetSurface();
    if (!target) return;

    const SDL_PixelFormat* f = target->format;
    detail::PixelFormat format{f->Rshift, f->Gshift, f->Bshift};
    const detail::ScaleLayout before = scaler.layout;
    detail::configureScaler(scaler, screen.width, screen.height, target->w, target->h, format);
    const detail::ScaleLayout& l = scaler.layout;
    if (before.outputWidth != l.outputWidth || before.outputHeight != l.outputHeight ||
        before.sourceWidth != l.sourceWidth || before.sourceHeight != l.sourceHeight || !(before.x == l.x))
        whole = true;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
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
            SDL_BlitSurface(shadowSurface, &rect, windowSurface, &dst);
        }
        if (whole)
            SDL_UpdateWindowSurface(window);
        else
            SDL_UpdateWindowSurfaceRects(window, &rect, 1);
    }

    shownPixels.assign(screen.pixels, screen.pixels + size);
    shownDac = *screen.dac;
    redrawNeeded = false;
}

void pumpEvents() {
    if (!videoStarted) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: detail::windowClosed(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                surfaceStale = true;
                redrawNeeded = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED: redrawNeeded = true; break;
            case SDL_WINDOWEVENT_CLOSE: detail::windowClosed(); break;
            default: break;
            }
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
    if (mode == modeText80x25) {
        closeWindow();
        return;
    }
    openWindow();
    redrawNeeded = true;
}

void keyRead(uint64_t, uint8_t) {}

void idle() {}

}  // namespace dos::host
