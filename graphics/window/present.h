// What the window host's ways of presenting share (present.cpp) and each
// way's entry. Each takes the picture and what changed in it (the whole, or
// rows firstRow to lastRow) and returns whether it was presented; one that
// was not is presented again, with what changed since, at the next present.
// Internal to graphics/window/.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "graphics/internal/picture.h"
#include "graphics/internal/scaler.h"

namespace dos::host::sdl {

// present.cpp
// The output is larger than is drawn in: the OS window keeps its last
// picture (told once).
bool tooLarge(int width, int height);
// A drawing call failed: the picture on screen stays as it was (told
// once), and the next present draws the whole picture again. Returns false.
bool drawingFailed(const char* what);
// Makes a texture of the renderer's, XRGB8888, of the given size unless it
// has that size already.
bool sizeTexture(SDL_Texture*& texture, int& width, int& height, int wantWidth, int wantHeight, int access,
                 SDL_ScaleMode scale);

// present_cpu.cpp
bool presentOnSurface(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow);
bool presentOnTexture(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow);
// Scales into the OS window's pixels, made width x height (XRGB8888, width
// pixels a row); returns the rows written.
SDL_Rect scaleIntoWindowPixels(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow, int width,
                               int height);
// Makes the scaler of the processor's ways ready for the picture in pixels
// of width x height and the format; true when the picture's place or size
// in them changed, so that what it wrote before no longer fits.
bool placeScaler(const detail::ScreenView& screen, int width, int height, const detail::PixelFormat& format);
// That scaler, for writing other pixels of the OS window's size (the
// Wayland surface's buffers).
detail::Scaler& windowScaler();
// The streamed texture alone, as a renderer reset loses it.
void destroyCpuTexture();
// Everything the CPU's ways made.
void releaseCpuPresenting();

// present_gpu.cpp
bool presentWithRenderer(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow);
void destroyGpuTextures();
// Quads for one draw call: each a rectangle of the target with the texture
// coordinates of its corners.
void clearQuads(size_t most);
void addQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1);
bool drawQuads(SDL_Texture* texture);

// What the GPU way draws the OS window from: a texture of width x height,
// the picture scaled by scaleX x scaleY, drawn at place.
struct ShownTexture {
    SDL_Texture* texture;
    int width, height, scaleX, scaleY;
    SDL_Rect place;
};

// glx_partial.cpp
// Whether the GL drawable can show part of its back buffer; checked once.
bool partialShowing();
// Draws the output pixels that sample the changed rectangles (in picture
// pixels) of what is shown, and shows the part that bounds them.
bool presentParts(const std::vector<detail::PixelRect>& parts, const ShownTexture& shown, int outputHeight);

// wayland_present.cpp
bool presentOnWaylandBuffers(const detail::ScreenView& screen, bool whole, int firstRow, int lastRow);
// Before a present on Wayland: asks for the frame callback unless one is awaited.
void askForFrame();
// Wayland tells no hidden surface, but its compositor stops answering frame
// callbacks.
bool compositorHidesWindow();
void forgetFrame();
// After the display's events: an output's new scale reaches the OS window.
void followOutputScale();

}  // namespace dos::host::sdl
