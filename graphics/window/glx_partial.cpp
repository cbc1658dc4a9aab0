// The GPU way's partial present, where the GL drawable can show part of its
// back buffer (X11's GLX_MESA_copy_sub_buffer): a present that changes part
// of the picture draws only the OS window's pixels that sample the changed
// rectangles and copies just the part that bounds them to the OS window,
// which keeps the rest of its picture; a software rasteriser pays for every
// pixel it draws.
#include <SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "graphics/window/present.h"
#include "graphics/window/sdl_host.h"

namespace dos::host::sdl {

namespace {

struct PartShown {
    bool checked = false;
    Display* display = nullptr;
    unsigned long drawable = 0;
    void (*copy)(Display*, unsigned long, int, int, int, int) = nullptr;
};
PartShown partShown;

bool listsExtension(const char* list, std::string_view name) {
    for (const char* at = list; (at = std::strstr(at, name.data())) != nullptr; at += name.size()) {
        const char after = at[name.size()];
        if ((at == list || at[-1] == ' ') && (after == ' ' || after == '\0')) return true;
    }
    return false;
}

void checkPartShown() {
    partShown.checked = true;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(state.renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return;
    if (!state.x11.display) return;
    using CurrentContext = void* (*)();
    using Extensions = const char* (*)(Display*, int);
    auto current = reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!current || !extensions || !current()) return;
    const char* names = extensions(state.x11.display, DefaultScreen(state.x11.display));
    if (!names || !listsExtension(names, "GLX_MESA_copy_sub_buffer")) return;
    partShown.copy = reinterpret_cast<decltype(partShown.copy)>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    partShown.display = state.x11.display;
    partShown.drawable = state.x11.window;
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

}  // namespace

bool partialShowing() {
    if (!partShown.checked) checkPartShown();
    return partShown.copy != nullptr;
}

// The output pixels that sample each changed rectangle, drawn as the whole
// draw would; the OS window is sent the part that bounds them.
bool presentParts(const std::vector<detail::PixelRect>& parts, const ShownTexture& shown, int outputHeight) {
    const SDL_Rect& place = shown.place;
    clearQuads(parts.size());
    columnSpans.plan(shown.width, place.x, place.w);
    rowSpans.plan(shown.height, place.y, place.h);
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = 0, y1 = 0;
    const float u = 1.0f / float(place.w), v = 1.0f / float(place.h);
    for (const detail::PixelRect& r : parts) {
        const int left = columnSpans.from[size_t(r.x0 * shown.scaleX)];
        const int right = columnSpans.to[size_t(r.x1 * shown.scaleX)];
        const int top = rowSpans.from[size_t(r.y0 * shown.scaleY)];
        const int bottom = rowSpans.to[size_t(r.y1 * shown.scaleY)];
        addQuad(float(left), float(top), float(right), float(bottom), float(left - place.x) * u,
                float(top - place.y) * v, float(right - place.x) * u, float(bottom - place.y) * v);
        x0 = std::min(x0, left);
        y0 = std::min(y0, top);
        x1 = std::max(x1, right);
        y1 = std::max(y1, bottom);
    }
    if (SDL_RenderSetClipRect(state.renderer, nullptr) != 0 || !drawQuads(shown.texture) ||
        SDL_RenderFlush(state.renderer) != 0)
        return drawingFailed("drawing");
    // GL counts rows from the bottom.
    partShown.copy(partShown.display, partShown.drawable, x0, outputHeight - y1, x1 - x0, y1 - y0);
    return true;
}

}  // namespace dos::host::sdl
