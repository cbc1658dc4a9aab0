// The way of presenting, chosen when the OS window opens (see present.cpp):
// the GPU's when ORVEX_SCALING=gpu, or, left to choose, where a GPU driver
// may be there and the OS window is large, if SDL then gives an
// accelerated renderer that is not a software one; the CPU's otherwise or
// with ORVEX_SCALING=cpu: the window surface where SDL gives one, else the
// Wayland surface's own buffers, else a renderer's texture.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "graphics/window/sdl_host.h"

namespace dos::host::sdl {

namespace {

enum class Scaling { automatic, gpu, cpu };

Scaling requestedScaling() {
    const char* value = std::getenv("ORVEX_SCALING");
    if (!value || !*value) return Scaling::automatic;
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

// GL drivers reserve hundreds of megabytes of address space (Mesa's
// rasteriser on the processor some 370 MB) and, refused it, end the
// process from inside (an X error, or a fault in SDL_CreateRenderer). Under
// a smaller limit (ulimit -v) the GPU's way is not tried.
constexpr rlim_t leastAddressSpaceForGl = rlim_t(1) << 30;

// The limit in MiB that keeps the GPU's way from being tried, or 0.
uint64_t addressSpaceTooSmallForGl() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    return limit.rlim_cur < leastAddressSpaceForGl ? uint64_t(limit.rlim_cur >> 20) : 0;
}

// X errors while the GL driver starts are a failed start of the GPU's way,
// not the end of the program (Xlib's own handler ends it).
int glStartErrors = 0;
int countGlStartError(Display*, XErrorEvent*) {
    ++glStartErrors;
    return 0;
}

// An OpenGL OS window with an accelerated renderer; false (with neither
// made) if the driver fails.
bool makeGlWindow(int width, int height, Uint32 flags) {
    Display* x11 = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    glStartErrors = 0;
    auto* previous = XSetErrorHandler(countGlStartError);
    state.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    flags | SDL_WINDOW_OPENGL);
    if (state.window)
        state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (state.window && SDL_GetWindowWMInfo(state.window, &info) && info.subsystem == SDL_SYSWM_X11)
        x11 = info.info.x11.display;
    if (x11) XSync(x11, False);
    XSetErrorHandler(previous);
    if (glStartErrors == 0) return state.renderer != nullptr;
    SDL_SetError("X errors while the GL driver started");
    if (state.renderer) SDL_DestroyRenderer(state.renderer);
    state.renderer = nullptr;
    return false;
}

// The GPU's way, kept when its renderer is a hardware one or the GPU was
// asked for; otherwise neither the OS window nor the renderer is kept.
void tryGpuWay(int width, int height, Uint32 flags, Scaling scaling) {
    if (const uint64_t limit = addressSpaceTooSmallForGl()) {
        if (scaling == Scaling::gpu)
            say("cannot scale on the GPU (the address space is limited to %llu MiB); scaling on the CPU",
                static_cast<unsigned long long>(limit));
        return;
    }
    // The renderer draws flat pictures: a depth buffer would only cost a
    // software rasteriser its upkeep at every draw. Mesa's rasteriser on
    // the processor draws here in the calling thread unless told
    // otherwise: a present draws a few thousand pixels, less than waking
    // its worker threads costs (drivers on a GPU ignore the variable).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    setenv("LP_NUM_THREADS", "0", 0);
    makeGlWindow(width, height, flags);
    SDL_Renderer*& renderer = state.renderer;
    if (renderer && scaling == Scaling::automatic && !hardwareRenderer(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer && scaling == Scaling::gpu) say("cannot scale on the GPU (%s); scaling on the CPU", SDL_GetError());
    if (!renderer && state.window) {
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
    }
    if (renderer) state.way = Way::gpu;
}

// Whether a GL driver on a GPU may be there, told without loading one: a
// device node of the kernel's graphics (or of NVIDIA's driver) that the
// process may open and, on X11, a server that hands GPU buffers to its
// clients (DRI2, DRI3 or NVIDIA's GLX). Xvfb and a machine without a GPU
// driver have only GL on the processor.
bool gpuDriverPossible() {
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::strcmp(soft, "0") != 0)
        return false;
    bool device = access("/dev/nvidiactl", R_OK | W_OK) == 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        device = device || access(entry.path().c_str(), R_OK | W_OK) == 0;
    if (!device) return false;
    if (!state.x11.display) return true;
    int opcode = 0, event = 0, firstError = 0;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
        if (XQueryExtension(state.x11.display, extension, &opcode, &event, &firstError)) return true;
    return false;
}

// The processor scales the picture into a window up to this many pixels
// for less than starting a GL driver costs (tens of milliseconds and some
// 70 MB, for its whole run); beyond, a GPU scales it for less.
constexpr long largestOutputForCpu = 1280L * 960L - 1;

// Whether the GPU's way pays for the plain OS window just made: a GPU
// driver may be there and the OS window is large.
bool gpuPays() {
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver != "x11" && driver != "wayland") return true;  // no way to tell: tried as before
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(state.window, &width, &height);
    return long(width) * long(height) > largestOutputForCpu && gpuDriverPossible();
}

// The CPU's way into the OS window: its window surface where SDL gives one,
// else its Wayland surface's own buffers, else a renderer's texture.
bool chooseCpuWay() {
    state.way = Way::windowSurface;
    if (SDL_GetWindowSurface(state.window)) return true;
    state.way = Way::waylandBuffers;
    if (state.wayland.surface && startWaylandBuffers()) return true;
    state.way = Way::windowTexture;
    state.renderer = SDL_CreateRenderer(state.window, -1, 0);
    // The renderer may have made SDL build the OS window again.
    watchVisibility();
    return state.renderer != nullptr;
}

// The display's colour depth in bits a pixel; 0 if unknown. SDL reports no
// format for an X server's 8-bit (palette) visuals.
int displayDepth() {
    if (state.x11.display) return DefaultDepth(state.x11.display, DefaultScreen(state.x11.display));
    SDL_DisplayMode desktop;
    return SDL_GetDesktopDisplayMode(0, &desktop) == 0 ? int(SDL_BITSPERPIXEL(desktop.format)) : 0;
}

}  // namespace

// The OS window without GL, hidden and untitled; its connection kept.
bool makePlainWindow(int width, int height, Uint32 flags) {
    state.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!state.window) return cannotOpenWindow(SDL_GetError(), "check the display");
    watchVisibility();
    return true;
}

// Hidden and untitled until the way of presenting is settled: trying a
// renderer may make SDL build the OS window again. Left to choose, the
// host opens without GL and tries the GPU only where it pays; the GL
// driver is loaded only then.
bool makeWindowWithWay(int width, int height, Uint32 flags) {
    const Scaling scaling = requestedScaling();
    if (scaling == Scaling::gpu) tryGpuWay(width, height, flags, scaling);
    if (state.window) watchVisibility();
    else if (!makePlainWindow(width, height, flags)) return false;
    if (scaling == Scaling::automatic && gpuPays()) {
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
        tryGpuWay(width, height, flags, scaling);
        if (state.window) watchVisibility();
        else if (!makePlainWindow(width, height, flags)) return false;
    }
    if (state.renderer || chooseCpuWay()) return true;
    if (const int depth = displayDepth(); depth > 0 && depth < 15) {
        cannotOpenWindow(("the display's depth is " + std::to_string(depth) +
                          " bits a pixel, which no window can be drawn in").c_str(),
                         "start the display at a depth of 16, 24 or 32");
    } else {
        cannotOpenWindow((std::string("no window surface and no renderer: ") + SDL_GetError()).c_str(),
                         "check the display");
    }
    SDL_DestroyWindow(state.window);
    state.window = nullptr;
    return false;
}

}  // namespace dos::host::sdl
