// The GPU's way of presenting: the picture goes into a texture of its own
// size, nearest to the smallest whole multiple that reaches the 4:3
// rectangle of the OS window (a render target), then linear down to it.
// Only the rectangles that changed are converted, uploaded and scaled into
// the whole multiple; where the GL drawable can show part of its back
// buffer, a present that changes part of the picture draws only what
// samples them (glx_partial.cpp), elsewhere the whole OS window is drawn
// and swapped.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/internal/picture.h"
#include "graphics/internal/scaler.h"
#include "graphics/window/present.h"
#include "graphics/window/sdl_host.h"

namespace dos::host::sdl {

namespace {

SDL_Texture* pictureTexture = nullptr;  // the picture's own size, streamed
SDL_Texture* sharpTexture = nullptr;    // the whole-multiple step, a render target
int pictureWidth = 0, pictureHeight = 0, sharpWidth = 0, sharpHeight = 0;
std::array<uint32_t, 256> textureColours{};  // the DAC as XRGB8888, set at each whole present
std::vector<uint32_t> textureShadow;          // what pictureTexture holds, a row of screen.width a line
int drawnWidth = 0, drawnHeight = 0;          // the output size this way drew last

// The parts of the picture that changed. A gap of a pixel costs less to
// draw than another quad.
std::vector<detail::PixelRect> changedParts;
constexpr int bridgedGap = 1;

// Two triangles a quad.
std::vector<SDL_Vertex> quadVertices;
size_t quadCount = 0;

// Finds the parts that changed (the whole picture, with the palette taken
// anew, for a whole present) and sends the rectangle that bounds them to
// the picture's texture, from a copy of it in which only the changed parts
// are converted. A partial present has the palette of the last one.
bool uploadChanges(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow) {
    if (whole) {
        detail::dacColours(*screen.dac, detail::PixelFormat{}, textureColours);  // XRGB8888
        changedParts.assign(1, detail::PixelRect{0, 0, screen.width, screen.height});
    } else {
        detail::changedRects(state.shown, screen, firstRow, lastRow, bridgedGap, changedParts);
        if (changedParts.empty()) return true;
    }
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
    return true;
}

// The whole multiple of each axis: the smallest that reaches the picture's
// shown size (the picture's own where it is shown smaller). Linear down from
// it blends no more than one pixel across each edge of a picture pixel,
// close to the processor's area sampling (the renderer's sampling allows no
// closer); at a whole multiple it is the largest that fits.
struct Prescale {
    int x, y;
};
Prescale prescaleOf(const detail::ScreenView& screen, const detail::ScaleLayout& l) {
    return {std::max(1, (l.width + screen.width - 1) / screen.width),
            std::max(1, (l.height + screen.height - 1) / screen.height)};
}

// Nearest to the whole multiple: the changed rectangles scaled into the
// whole-multiple texture, which keeps what was drawn into it before.
bool scaleChangesSharp(const detail::ScreenView& screen, Prescale n) {
    if (!sizeTexture(sharpTexture, sharpWidth, sharpHeight, screen.width * n.x, screen.height * n.y,
                     SDL_TEXTUREACCESS_TARGET, SDL_ScaleModeLinear))
        return drawingFailed("the scaling texture");
    clearQuads(changedParts.size());
    const float u = 1.0f / float(screen.width), v = 1.0f / float(screen.height);
    for (const detail::PixelRect& r : changedParts)
        addQuad(float(r.x0 * n.x), float(r.y0 * n.y), float(r.x1 * n.x), float(r.y1 * n.y),
                float(r.x0) * u, float(r.y0) * v, float(r.x1) * u, float(r.y1) * v);
    const bool scaled = SDL_SetRenderTarget(state.renderer, sharpTexture) == 0 &&
                        SDL_RenderSetClipRect(state.renderer, nullptr) == 0 && drawQuads(pictureTexture);
    if (SDL_SetRenderTarget(state.renderer, nullptr) != 0 || !scaled) return drawingFailed("scaling");
    return true;
}

// The whole OS window drawn and swapped: black around the picture.
bool presentWhole(const ShownTexture& shown, int outputWidth, int outputHeight) {
    SDL_Renderer* r = state.renderer;
    if (SDL_RenderSetClipRect(r, nullptr) != 0 || SDL_SetRenderDrawColor(r, 0, 0, 0, 255) != 0 ||
        SDL_RenderClear(r) != 0 || SDL_RenderCopy(r, shown.texture, nullptr, &shown.place) != 0)
        return drawingFailed("drawing");
    drawnWidth = outputWidth;
    drawnHeight = outputHeight;
    askForFrame();
    SDL_RenderPresent(r);
    return true;
}

}  // namespace

bool presentWithRenderer(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow) {
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(state.renderer, &outputWidth, &outputHeight) != 0)
        return drawingFailed("the renderer's size");
    if (tooLarge(outputWidth, outputHeight)) return false;
    const detail::ScaleLayout l = detail::planLayout(screen.width, screen.height, outputWidth, outputHeight);
    const bool partial = partialShowing();
    if (outputWidth != drawnWidth || outputHeight != drawnHeight) {
        // A GL driver may take the drawable's new size only at a swap, and
        // a picture drawn before would land in a buffer of the old size:
        // the swap shows the last picture once more.
        if (drawnWidth != 0) SDL_RenderPresent(state.renderer);
        whole = true;
    }
    if (pictureWidth != screen.width || pictureHeight != screen.height) whole = true;
    if (!sizeTexture(pictureTexture, pictureWidth, pictureHeight, screen.width, screen.height,
                     SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest))
        return drawingFailed("the picture's texture");
    const Prescale n = prescaleOf(screen, l);
    const int wholeWidth = screen.width * n.x, wholeHeight = screen.height * n.y;
    // A picture that is a whole multiple already needs only the first step.
    const bool sharpStep = wholeWidth != l.width || wholeHeight != l.height;
    if (sharpStep && (!sharpTexture || sharpWidth != wholeWidth || sharpHeight != wholeHeight)) whole = true;
    if (!uploadChanges(screen, whole, firstRow, lastRow)) return false;
    if (changedParts.empty()) return true;
    ShownTexture shown{pictureTexture, screen.width, screen.height, 1, 1, SDL_Rect{l.x, l.y, l.width, l.height}};
    if (sharpStep) {
        if (!scaleChangesSharp(screen, n)) return false;
        shown = ShownTexture{sharpTexture, wholeWidth, wholeHeight, n.x, n.y, shown.place};
    }
    if (whole || !partial) return presentWhole(shown, outputWidth, outputHeight);
    return presentParts(changedParts, shown, outputHeight);
}

void destroyGpuTextures() {
    if (sharpTexture) SDL_DestroyTexture(sharpTexture);
    if (pictureTexture) SDL_DestroyTexture(pictureTexture);
    sharpTexture = pictureTexture = nullptr;
    pictureWidth = pictureHeight = sharpWidth = sharpHeight = 0;
}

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
           SDL_RenderGeometry(state.renderer, texture, quadVertices.data(), int(quadCount * 6), nullptr, 0) == 0;
}

}  // namespace dos::host::sdl
