// The processor's ways of presenting: the scaler writes straight into the
// OS window's surface (sending only the rows that changed), or, where SDL
// gives no window surface, into pixels of the OS window's size, whose
// changed rows go into a streaming texture that the renderer copies 1:1
// (on Wayland it writes the surface's buffers: wayland_present.cpp).
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graphics/internal/picture.h"
#include "graphics/internal/scaler.h"
#include "graphics/window/present.h"
#include "graphics/window/sdl_host.h"

namespace dos::host::sdl {

namespace {

detail::Scaler scaler;

// Into the window surface.
SDL_Surface* windowSurface = nullptr;  // re-fetched after every resize
SDL_Surface* shadowSurface = nullptr;  // 32-bit stand-in when the window's pixels are not

// Without a window surface.
std::vector<uint32_t> pixels;  // the OS window's pixels, as scaled
int pixelsWidth = 0, pixelsHeight = 0;
SDL_Texture* windowTexture = nullptr;  // the OS window's size, streamed
int windowTextureWidth = 0, windowTextureHeight = 0;

// The window surface, fetched again when stale.
bool fetchWindowSurface() {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(state.window, &width, &height);
    if (tooLarge(width, height)) return false;
    if (shadowSurface) SDL_FreeSurface(shadowSurface);
    shadowSurface = nullptr;
    windowSurface = SDL_GetWindowSurface(state.window);
    if (!windowSurface) return drawingFailed("the window surface");
    if (windowSurface->format->BytesPerPixel != 4) {
        shadowSurface =
            SDL_CreateRGBSurfaceWithFormat(0, windowSurface->w, windowSurface->h, 32, SDL_PIXELFORMAT_XRGB8888);
        if (!shadowSurface) return drawingFailed("a 32-bit surface");
    }
    state.surfaceStale = false;
    return true;
}

// The surface the scaler writes to: the OS window's own when it has 32-bit
// pixels, otherwise a 32-bit one of the same size blitted over.
SDL_Surface* targetSurface() {
    if (state.surfaceStale && !fetchWindowSurface()) return nullptr;
    return shadowSurface ? shadowSurface : windowSurface;
}

}  // namespace

bool placeScaler(const detail::ScreenView& screen, int width, int height, const detail::PixelFormat& format) {
    const detail::ScaleLayout before = scaler.layout;
    detail::configureScaler(scaler, screen.width, screen.height, width, height, format);
    const detail::ScaleLayout& l = scaler.layout;
    return before.outputWidth != l.outputWidth || before.outputHeight != l.outputHeight ||
           before.sourceWidth != l.sourceWidth || before.sourceHeight != l.sourceHeight || !(before.x == l.x);
}

namespace {

// The scaler's way into 32-bit pixels of width x height, pitch pixels a
// row, which hold the last picture it wrote unless whole. Returns the rows
// written.
SDL_Rect scaleInto(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow, uint32_t* into,
                   int pitch, int width, int height, const detail::PixelFormat& format) {
    if (placeScaler(screen, width, height, format)) whole = true;
    if (whole) {
        detail::scaleFrame(scaler, screen.pixels, *screen.dac, into, pitch);
        return SDL_Rect{0, 0, width, height};
    }
    detail::OutputRows rows = detail::scaleRows(scaler, screen.pixels, *screen.dac, into, pitch, firstRow, lastRow);
    return SDL_Rect{0, rows.first, width, std::max(0, rows.last - rows.first + 1)};
}

}  // namespace

bool presentOnSurface(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow) {
    SDL_Surface* target = targetSurface();
    if (!target) return false;

    const SDL_PixelFormat* f = target->format;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return drawingFailed("locking the surface");
    const SDL_Rect rect = scaleInto(screen, whole, firstRow, lastRow, static_cast<uint32_t*>(target->pixels),
                                    target->pitch / 4, target->w, target->h,
                                    detail::PixelFormat{f->Rshift, f->Gshift, f->Bshift});
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (rect.h > 0) {
        if (target == shadowSurface) {
            SDL_Rect dst = rect;
            if (SDL_BlitSurface(shadowSurface, &rect, windowSurface, &dst) != 0)
                return drawingFailed("copying to the window surface");
        }
        if ((whole ? SDL_UpdateWindowSurface(state.window) : SDL_UpdateWindowSurfaceRects(state.window, &rect, 1)) !=
            0) {
            state.surfaceStale = true;
            return drawingFailed("updating the window");
        }
    }
    return true;
}

SDL_Rect scaleIntoWindowPixels(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow, int width,
                               int height) {
    if (pixelsWidth != width || pixelsHeight != height) {
        pixels.assign(size_t(width) * size_t(height), 0);
        pixelsWidth = width;
        pixelsHeight = height;
        whole = true;
    }
    return scaleInto(screen, whole, firstRow, lastRow, pixels.data(), width, width, height,
                     detail::PixelFormat{});  // XRGB8888
}

detail::Scaler& windowScaler() { return scaler; }

// The renderer redraws its whole back buffer at every present, so the
// texture is copied whole; only the rows that changed are uploaded.
bool presentOnTexture(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(state.renderer, &width, &height) != 0) return drawingFailed("the renderer's size");
    if (tooLarge(width, height)) return false;
    if (windowTextureWidth != width || windowTextureHeight != height) whole = true;
    if (!sizeTexture(windowTexture, windowTextureWidth, windowTextureHeight, width, height,
                     SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest))
        return drawingFailed("the window's texture");
    const SDL_Rect rect = scaleIntoWindowPixels(screen, whole, firstRow, lastRow, width, height);
    if (rect.h == 0) return true;
    if (SDL_UpdateTexture(windowTexture, &rect, pixels.data() + size_t(rect.y) * size_t(width), width * 4) != 0)
        return drawingFailed("the window's texture");
    if (SDL_RenderCopy(state.renderer, windowTexture, nullptr, nullptr) != 0) return drawingFailed("drawing");
    askForFrame();
    SDL_RenderPresent(state.renderer);
    return true;
}

void destroyCpuTexture() {
    if (windowTexture) SDL_DestroyTexture(windowTexture);
    windowTexture = nullptr;
    windowTextureWidth = windowTextureHeight = 0;
}

void releaseCpuPresenting() {
    destroyCpuTexture();
    pixels = {};
    pixelsWidth = pixelsHeight = 0;
    if (shadowSurface) SDL_FreeSurface(shadowSurface);
    shadowSurface = nullptr;
}

}  // namespace dos::host::sdl
