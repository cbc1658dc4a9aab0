// The way of presenting, chosen when the OS window opens (see present.cpp):
// the GPU's when SDL gives an accelerated renderer that is not a software
// one, or when ORVEX_SCALING=gpu; the CPU's otherwise or with
// ORVEX_SCALING=cpu: the window surface where SDL gives one, else the
// Wayland surface's own buffers, else a renderer's texture.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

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

// The GPU's way: an OpenGL OS window with an accelerated renderer, kept
// when it is a hardware one or the GPU was asked for; otherwise neither is
// kept.
void tryGpuWay(int width, int height, Uint32 flags, Scaling scaling) {
    // The renderer draws flat pictures: a depth buffer would only cost a
    // software rasteriser its upkeep at every draw. Mesa's rasteriser on
    // the processor draws here in the calling thread unless told
    // otherwise: a present draws a few thousand pixels, less than waking
    // its worker threads costs (drivers on a GPU ignore the variable).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    setenv("LP_NUM_THREADS", "0", 0);
    SDL_Window*& window = state.window;
    SDL_Renderer*& renderer = state.renderer;
    window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              flags | SDL_WINDOW_OPENGL);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer && scaling == Scaling::automatic && !hardwareRenderer(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer && scaling == Scaling::gpu) say("cannot scale on the GPU (%s); scaling on the CPU", SDL_GetError());
    if (!renderer && window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (renderer) state.way = Way::gpu;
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

}  // namespace

// Hidden and untitled until the way of presenting is settled: trying a
// renderer may make SDL build the OS window again.
bool makeWindowWithWay(int width, int height, Uint32 flags) {
    const Scaling scaling = requestedScaling();
    if (scaling != Scaling::cpu) tryGpuWay(width, height, flags, scaling);
    if (!state.window)
        state.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!state.window) return cannotOpenWindow(SDL_GetError(), "check the display");
    watchVisibility();
    if (state.renderer || chooseCpuWay()) return true;
    cannotOpenWindow((std::string("no window surface and no renderer: ") + SDL_GetError()).c_str(),
                     "check the display");
    SDL_DestroyWindow(state.window);
    state.window = nullptr;
    return false;
}

}  // namespace dos::host::sdl
