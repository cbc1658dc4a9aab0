// The window host's presenting: the adapter's picture onto the OS window,
// in one of the ways chosen when the OS window opens (life.cpp):
//  - GPU: the picture goes into a texture of its own size and the renderer
//    scales it (nearest to the smallest whole multiple that reaches the
//    shown size, then linear down to it),
//    drawing only the part that changed where the OS window can show part
//    of what the renderer draws;
//  - CPU: the scaler writes straight into the window surface;
//  - CPU without a window surface: the scaler writes into pixels of the OS
//    window's size, whose changed rows go to the Wayland surface's buffers
//    (wayland_buffers.cpp) or, elsewhere, into a streaming texture that the
//    renderer copies 1:1.
// Every way a picture is sent only when the frame buffer or the palette
// changed, only the rows that changed unless the whole must be drawn again,
// and nothing at all while the OS window cannot be seen. All sizes are the
// OS window's pixels, which on a scaled (HiDPI) output outnumber its size.
#include <SDL.h>
#include <X11/Xlib.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "graphics/internal/host.h"
#include "graphics/internal/picture.h"
#include "graphics/internal/scaler.h"
#include "graphics/window/sdl_host.h"

namespace dos::host {

namespace sdl {

detail::Picture shown;

namespace {

// CPU scaling into the window surface.
SDL_Surface* windowSurface = nullptr;  // re-fetched after every resize
SDL_Surface* shadowSurface = nullptr;  // 32-bit stand-in when the window's pixels are not
detail::Scaler scaler;

// CPU scaling without a window surface.
std::vector<uint32_t> windowPixels;  // the OS window's pixels, as scaled
int windowPixelsWidth = 0, windowPixelsHeight = 0;
SDL_Texture* windowTexture = nullptr;  // the OS window's size, streamed
int windowTextureWidth = 0, windowTextureHeight = 0;

// GPU scaling.
SDL_Texture* pictureTexture = nullptr;  // the picture's own size, streamed
SDL_Texture* sharpTexture = nullptr;    // the whole-multiple step, a render target
int pictureWidth = 0, pictureHeight = 0, sharpWidth = 0, sharpHeight = 0;
std::array<uint32_t, 256> textureColours{};  // the DAC as XRGB8888, set at each whole present
std::vector<uint32_t> textureShadow;          // what pictureTexture holds, a row of screen.width a line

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

void forgetFrame() {
    if (frameCallback) wl_callback_destroy(frameCallback);
    frameCallback = nullptr;
}

// Before a present on Wayland.
void askForFrame() {
    if (!waylandSurface || frameCallback) return;
    frameCallback = wl_surface_frame(waylandSurface);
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

// An unmapped, minimised or covered OS window is not drawn in.
bool windowSeen() {
    return !windowObscured && !(SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) &&
           !compositorHidesWindow();
}

// The output is larger than is drawn in: the OS window keeps its last
// picture.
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

// The surface the scaler writes to: the OS window's own when it has 32-bit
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

// The scaler's way into 32-bit pixels of width x height, pitch pixels a
// row, which hold the last picture it wrote unless whole. Returns the rows
// written.
SDL_Rect scaleInto(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow, uint32_t* pixels,
                   int pitch, int width, int height, const detail::PixelFormat& format) {
    const detail::ScaleLayout before = scaler.layout;
    detail::configureScaler(scaler, screen.width, screen.height, width, height, format);
    const detail::ScaleLayout& l = scaler.layout;
    if (before.outputWidth != l.outputWidth || before.outputHeight != l.outputHeight ||
        before.sourceWidth != l.sourceWidth || before.sourceHeight != l.sourceHeight || !(before.x == l.x))
        whole = true;
    if (whole) {
        detail::scaleFrame(scaler, screen.pixels, *screen.dac, pixels, pitch);
        return SDL_Rect{0, 0, width, height};
    }
    detail::OutputRows rows = detail::scaleRows(scaler, screen.pixels, *screen.dac, pixels, pitch, firstRow, lastRow);
    return SDL_Rect{0, rows.first, width, std::max(0, rows.last - rows.first + 1)};
}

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

// Scales into windowPixels, made width x height; returns the rows written.
SDL_Rect scaleIntoWindowPixels(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow, int width,
                               int height) {
    if (windowPixelsWidth != width || windowPixelsHeight != height) {
        windowPixels.assign(size_t(width) * size_t(height), 0);
        windowPixelsWidth = width;
        windowPixelsHeight = height;
        whole = true;
    }
    return scaleInto(screen, whole, firstRow, lastRow, windowPixels.data(), width, width, height,
                     detail::PixelFormat{});  // XRGB8888
}

bool presentOnWaylandBuffers(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow) {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    if (tooLarge(width, height)) return false;
    const SDL_Rect rect = scaleIntoWindowPixels(screen, whole, firstRow, lastRow, width, height);
    if (rect.h == 0) return true;
    askForFrame();
    switch (sendWaylandRows(windowPixels.data(), width, height, rect.y, rect.h)) {
    case WaylandSend::sent: return true;
    case WaylandSend::allBusy: return false;  // the same rows, and any more, at the next present
    case WaylandSend::failed: break;
    }
    return drawingFailed("a shared-memory buffer");
}

// The renderer redraws its whole back buffer at every present, so the
// texture is copied whole; only the rows that changed are uploaded.
bool presentOnTexture(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return drawingFailed("the renderer's size");
    if (tooLarge(width, height)) return false;
    if (windowTextureWidth != width || windowTextureHeight != height) whole = true;
    if (!sizeTexture(windowTexture, windowTextureWidth, windowTextureHeight, width, height,
                     SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest))
        return drawingFailed("the window's texture");
    const SDL_Rect rect = scaleIntoWindowPixels(screen, whole, firstRow, lastRow, width, height);
    if (rect.h == 0) return true;
    if (SDL_UpdateTexture(windowTexture, &rect, windowPixels.data() + size_t(rect.y) * size_t(width), width * 4) != 0)
        return drawingFailed("the window's texture");
    if (SDL_RenderCopy(renderer, windowTexture, nullptr, nullptr) != 0) return drawingFailed("drawing");
    askForFrame();
    SDL_RenderPresent(renderer);
    return true;
}

// The GPU way where the GL drawable can show part of its back buffer
// (GLX_MESA_copy_sub_buffer): a present that changes part of the picture
// draws only the OS window's pixels that sample the changed rectangle and
// copies just those to the OS window, which keeps the rest of its picture;
// a software rasteriser pays for every pixel it draws. A whole present, and
// every present elsewhere, draws the whole OS window and swaps.
struct PartShown {
    bool checked = false;
    Display* display = nullptr;
    unsigned long drawable = 0;
    void (*copy)(Display*, unsigned long, int, int, int, int) = nullptr;
};
PartShown partShown;
int drawnWidth = 0, drawnHeight = 0;  // the output size the GPU way drew last

bool listsExtension(const char* list, std::string_view name) {
    for (const char* at = list; (at = std::strstr(at, name.data())) != nullptr; at += name.size()) {
        const char after = at[name.size()];
        if ((at == list || at[-1] == ' ') && (after == ' ' || after == '\0')) return true;
    }
    return false;
}

void checkPartShown() {
    if (partShown.checked) return;
    partShown.checked = true;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return;
    if (!x11Display) return;
    using CurrentContext = void* (*)();
    using Extensions = const char* (*)(Display*, int);
    auto current = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!current || !extensions || !current()) return;
    const char* names = extensions(x11Display, DefaultScreen(x11Display));
    if (!names || !listsExtension(names, "GLX_MESA_copy_sub_buffer")) return;
    partShown.copy = reinterpret_cast<decltype(partShown.copy)>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    partShown.display = x11Display;
    partShown.drawable = x11Window;
}

// The parts of the picture that changed. A gap of a pixel costs less to
// draw than another quad.
std::vector<detail::PixelRect> changedParts;
constexpr int bridgedGap = 1;

// Quads for one draw call, two triangles each: each a rectangle of the
// target with the texture coordinates that drawing the whole texture would
// give its corners.
std::vector<SDL_Vertex> quadVertices;
size_t quadCount = 0;

void clearQuads(size_t most) {
    quadCount = 0;
    if (quadVertices.size() < most * 6) quadVertices.resize(most * 6);
}

void addQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Vertex* v = quadVertices.data() + quadCount++ * 6;
    v[0] = {{x0, y0}, white, {u0, v0}};
    v[1] = {{x1, y0}, white, {u1, v0}};
    v[2] = {{x1, y1}, white, {u1, v1}};
    v[3] = v[0];
    v[4] = v[2];
    v[5] = {{x0, y1}, white, {u0, v1}};
}

bool drawQuads(SDL_Texture* texture) {
    return quadCount == 0 ||
           SDL_RenderGeometry(renderer, texture, quadVertices.data(), int(quadCount * 6), nullptr, 0) == 0;
}

// Along one axis of a texture of size texels drawn onto length pixels from
// offset, the output pixels [from[first], to[end]) are those whose sampling
// reaches texels [first, end), kept for the layout they were worked out
// for. A pixel's centre falls at texel coordinate s, and linear sampling
// reads the texels either side of s - 1/2 (nearest sampling one of them);
// the bounds are widened outward to whole pixels.
struct AxisSpans {
    int size = 0, offset = 0, length = 0;
    std::vector<int> from, to;

    void plan(int newSize, int newOffset, int newLength) {
        if (size == newSize && offset == newOffset && length == newLength) return;
        size = newSize;
        offset = newOffset;
        length = newLength;
        from.resize(size_t(size) + 1);
        to.resize(size_t(size) + 1);
        const double perTexel = double(length) / double(size);
        const auto pixel = [&](double at) { return offset + int(std::clamp(at, 0.0, double(length))); };
        for (int i = 0; i <= size; ++i) {
            from[size_t(i)] = pixel(std::floor((i - 0.5) * perTexel - 0.5));
            to[size_t(i)] = pixel(std::ceil((i + 0.5) * perTexel - 0.5));
        }
    }
};
AxisSpans columnSpans, rowSpans;

bool presentWithRenderer(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow) {
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0)
        return drawingFailed("the renderer's size");
    if (tooLarge(outputWidth, outputHeight)) return false;
    const detail::ScaleLayout l = detail::planLayout(screen.width, screen.height, outputWidth, outputHeight);
    checkPartShown();
    if (outputWidth != drawnWidth || outputHeight != drawnHeight) {
        // A GL driver may take the drawable's new size only at a swap, and
        // a picture drawn before would land in a buffer of the old size:
        // the swap shows the last picture once more.
        if (drawnWidth != 0) SDL_RenderPresent(renderer);
        whole = true;
    }
    if (pictureWidth != screen.width || pictureHeight != screen.height) whole = true;
    if (!sizeTexture(pictureTexture, pictureWidth, pictureHeight, screen.width, screen.height,
                     SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest))
        return drawingFailed("the picture's texture");
    // The smallest whole multiple that reaches the shown size: linear down
    // from it blends no more than one pixel across each edge of a picture
    // pixel, close to the processor's area sampling (the renderer's sampling
    // allows no closer). Below the picture's own size, the picture itself.
    const int factorX = std::max(1, (l.width + screen.width - 1) / screen.width);
    const int factorY = std::max(1, (l.height + screen.height - 1) / screen.height);
    const int wholeWidth = screen.width * factorX, wholeHeight = screen.height * factorY;
    const bool sharpStep = wholeWidth != l.width || wholeHeight != l.height;
    if (sharpStep && (!sharpTexture || sharpWidth != wholeWidth || sharpHeight != wholeHeight)) whole = true;

    // A partial present has the palette of the last one, and only the
    // rectangle that bounds the changes goes into the texture.
    if (whole) {
        detail::dacColours(*screen.dac, detail::PixelFormat{}, textureColours);  // XRGB8888
        changedParts.assign(1, detail::PixelRect{0, 0, screen.width, screen.height});
    } else {
        detail::changedRects(shown, screen, firstRow, lastRow, bridgedGap, changedParts);
        if (changedParts.empty()) return true;
    }
    // The texture is sent the rectangle that bounds the changes, from a copy
    // of it in which only the changed parts are converted.
    textureShadow.resize(size_t(screen.width) * size_t(screen.height));
    SDL_Rect bounds{screen.width, changedParts.front().y0, 0, 0};
    int boundsEnd = 0, boundsBottom = 0;
    for (const detail::PixelRect& r : changedParts) {
        bounds.x = std::min(bounds.x, r.x0);
        boundsEnd = std::max(boundsEnd, r.x1);
        boundsBottom = std::max(boundsBottom, r.y1);
        for (int y = r.y0; y < r.y1; ++y) {
            const size_t row = size_t(y) * size_t(screen.width);
            const uint8_t* src = screen.pixels + row;
            uint32_t* dst = textureShadow.data() + row;
            for (int x = r.x0; x < r.x1; ++x) dst[x] = textureColours[src[x]];
        }
    }
    bounds.w = boundsEnd - bounds.x;
    bounds.h = boundsBottom - bounds.y;
    const uint32_t* from = textureShadow.data() + size_t(bounds.y) * size_t(screen.width) + size_t(bounds.x);
    if (SDL_UpdateTexture(pictureTexture, &bounds, from, screen.width * 4) != 0)
        return drawingFailed("the picture's texture");

    // Nearest to the whole multiple, then linear the rest of the way;
    // a picture that is a whole multiple already needs only the first step.
    // The whole multiple keeps what was drawn into it, so only the changed
    // rectangles are scaled into it again.
    SDL_Texture* shownTexture = pictureTexture;
    int shownWidth = screen.width, shownHeight = screen.height, shownScaleX = 1, shownScaleY = 1;
    if (sharpStep) {
        if (!sizeTexture(sharpTexture, sharpWidth, sharpHeight, wholeWidth, wholeHeight, SDL_TEXTUREACCESS_TARGET,
                         SDL_ScaleModeLinear))
            return drawingFailed("the scaling texture");
        clearQuads(changedParts.size());
        const float u = 1.0f / float(screen.width), v = 1.0f / float(screen.height);
        for (const detail::PixelRect& r : changedParts)
            addQuad(float(r.x0 * factorX), float(r.y0 * factorY), float(r.x1 * factorX), float(r.y1 * factorY),
                    float(r.x0) * u, float(r.y0) * v, float(r.x1) * u, float(r.y1) * v);
        const bool scaled = SDL_SetRenderTarget(renderer, sharpTexture) == 0 &&
                            SDL_RenderSetClipRect(renderer, nullptr) == 0 && drawQuads(pictureTexture);
        if (SDL_SetRenderTarget(renderer, nullptr) != 0 || !scaled) return drawingFailed("scaling");
        shownTexture = sharpTexture;
        shownWidth = wholeWidth;
        shownHeight = wholeHeight;
        shownScaleX = factorX;
        shownScaleY = factorY;
    }
    const SDL_Rect place{l.x, l.y, l.width, l.height};
    if (whole || !partShown.copy) {
        if (SDL_RenderSetClipRect(renderer, nullptr) != 0 || SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255) != 0 ||
            SDL_RenderClear(renderer) != 0 || SDL_RenderCopy(renderer, shownTexture, nullptr, &place) != 0)
            return drawingFailed("drawing");
        drawnWidth = outputWidth;
        drawnHeight = outputHeight;
        askForFrame();
        SDL_RenderPresent(renderer);
        return true;
    }
    // The output pixels that sample each changed rectangle, drawn as the
    // whole draw would; the OS window is sent the part that bounds them.
    clearQuads(changedParts.size());
    columnSpans.plan(shownWidth, place.x, place.w);
    rowSpans.plan(shownHeight, place.y, place.h);
    int x0 = outputWidth, y0 = outputHeight, x1 = 0, y1 = 0;
    const float u = 1.0f / float(place.w), v = 1.0f / float(place.h);
    for (const detail::PixelRect& r : changedParts) {
        const int left = columnSpans.from[size_t(r.x0 * shownScaleX)];
        const int right = columnSpans.to[size_t(r.x1 * shownScaleX)];
        const int top = rowSpans.from[size_t(r.y0 * shownScaleY)];
        const int bottom = rowSpans.to[size_t(r.y1 * shownScaleY)];
        addQuad(float(left), float(top), float(right), float(bottom), float(left - place.x) * u,
                float(top - place.y) * v, float(right - place.x) * u, float(bottom - place.y) * v);
        x0 = std::min(x0, left);
        y0 = std::min(y0, top);
        x1 = std::max(x1, right);
        y1 = std::max(y1, bottom);
    }
    if (SDL_RenderSetClipRect(renderer, nullptr) != 0 || !drawQuads(shownTexture) || SDL_RenderFlush(renderer) != 0)
        return drawingFailed("drawing");
    // GL counts rows from the bottom.
    partShown.copy(partShown.display, partShown.drawable, x0, outputHeight - y1, x1 - x0, y1 - y0);
    return true;
}

}  // namespace

void destroyTextures() {
    if (sharpTexture) SDL_DestroyTexture(sharpTexture);
    if (pictureTexture) SDL_DestroyTexture(pictureTexture);
    if (windowTexture) SDL_DestroyTexture(windowTexture);
    sharpTexture = pictureTexture = windowTexture = nullptr;
    pictureWidth = pictureHeight = sharpWidth = sharpHeight = windowTextureWidth = windowTextureHeight = 0;
}

void releasePresenting() {
    forgetFrame();
    destroyTextures();
    releaseWaylandBuffers();
    windowPixels = {};
    windowPixelsWidth = windowPixelsHeight = 0;
    if (shadowSurface) SDL_FreeSurface(shadowSurface);
    shadowSurface = nullptr;
}

}  // namespace sdl

using namespace sdl;

void present(const detail::ScreenView& screen, uint64_t) {
    if (!window || screen.width == 0 || !windowSeen()) return;
    const detail::PictureChange change =
        redrawNeeded ? detail::wholeChange(screen) : detail::changeFrom(shown, screen);
    if (!change.any) return;
    bool presented = false;
    switch (way) {
    case Way::gpu: presented = presentWithRenderer(screen, change.whole, change.firstRow, change.lastRow); break;
    case Way::windowSurface: presented = presentOnSurface(screen, change.whole, change.firstRow, change.lastRow); break;
    case Way::waylandBuffers:
        presented = presentOnWaylandBuffers(screen, change.whole, change.firstRow, change.lastRow);
        break;
    case Way::windowTexture: presented = presentOnTexture(screen, change.whole, change.firstRow, change.lastRow); break;
    }
    if (!presented) return;
    detail::takeChange(shown, screen, change);
    redrawNeeded = false;
}

bool pictureSeen() { return window && windowSeen(); }

}  // namespace dos::host
