// The window host's presenting: the adapter's picture onto the OS window,
// in one of the ways chosen when the OS window opens (renderer_choice.cpp):
//  - GPU (present_gpu.cpp): the picture goes into a texture of its own size
//    and the renderer scales it (nearest to the smallest whole multiple that
//    reaches the shown size, then linear down to it), drawing only the part
//    that changed where the OS window can show part of what the renderer
//    draws (glx_partial.cpp);
//  - CPU (present_cpu.cpp): the scaler writes straight into the window
//    surface, or on Wayland into the surface's buffers (wayland_present.cpp),
//    or, without either, into pixels of the OS window's size, whose changed
//    rows go into a streaming texture that the renderer copies 1:1.
// Every way a picture is sent only when the frame buffer or the palette
// changed, only the rows that changed unless the whole must be drawn again,
// and nothing at all while the OS window cannot be seen. All sizes are the
// OS window's pixels, which on a scaled (HiDPI) output outnumber its size.
#include <SDL.h>

#include "graphics/internal/host.h"
#include "graphics/internal/picture.h"
#include "graphics/window/present.h"
#include "graphics/internal/mouse.h"
#include "graphics/window/sdl_host.h"

namespace dos::host {

namespace sdl {

namespace {

// An unmapped, minimised or covered OS window is not drawn in.
bool windowSeen() {
    return !state.windowObscured &&
           !(SDL_GetWindowFlags(state.window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) &&
           !compositorHidesWindow();
}

}  // namespace

bool tooLarge(int width, int height) {
    if (width <= largestSide && height <= largestSide) return false;
    if (!state.told.tooLarge) {
        state.told.tooLarge = true;
        say("the window is too large to draw in (%dx%d, at most %dx%d); it keeps its last picture", width, height,
            largestSide, largestSide);
    }
    return true;
}

bool drawingFailed(const char* what) {
    if (!state.told.drawing) {
        state.told.drawing = true;
        say("cannot draw in the window (%s: %s); it keeps its last picture", what, SDL_GetError());
    }
    state.redrawNeeded = true;
    return false;
}

bool sizeTexture(SDL_Texture*& texture, int& width, int& height, int wantWidth, int wantHeight, int access,
                 SDL_ScaleMode scale) {
    if (texture && width == wantWidth && height == wantHeight) return true;
    if (texture) SDL_DestroyTexture(texture);
    width = height = 0;
    texture = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_XRGB8888, access, wantWidth, wantHeight);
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

void destroyTextures() {
    destroyGpuTextures();
    destroyCpuTexture();
}

void releasePresenting() {
    forgetFrame();
    destroyGpuTextures();
    releaseCpuPresenting();
    releaseWaylandBuffers();
}

}  // namespace sdl

using namespace sdl;

void present(const detail::ScreenView& screen, uint64_t) {
    if (!state.window || screen.width == 0 || !windowSeen()) return;
    // The system's pointer gives way to the mouse driver's cursor, which
    // the picture shows while the program has it shown.
    static int systemPointer = SDL_ENABLE;
    const int wantedPointer = detail::mouseCursorShown() ? SDL_DISABLE : SDL_ENABLE;
    if (wantedPointer != systemPointer) systemPointer = SDL_ShowCursor(wantedPointer) < 0 ? systemPointer : wantedPointer;
    const detail::PictureChange change =
        state.redrawNeeded ? detail::wholeChange(screen) : detail::changeFrom(state.shown, screen);
    if (!change.any) return;
    bool presented = false;
    const bool whole = change.whole;
    const int first = change.firstRow, last = change.lastRow;
    switch (state.way) {
    case Way::gpu: presented = presentWithRenderer(screen, whole, first, last); break;
    case Way::windowSurface: presented = presentOnSurface(screen, whole, first, last); break;
    case Way::waylandBuffers: presented = presentOnWaylandBuffers(screen, whole, first, last); break;
    case Way::windowTexture: presented = presentOnTexture(screen, whole, first, last); break;
    }
    if (!presented) return;
    detail::takeChange(state.shown, screen, change);
    state.redrawNeeded = false;
}

bool pictureSeen() { return state.window && windowSeen(); }

}  // namespace dos::host
