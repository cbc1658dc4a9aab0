#include "graphics/internal/picture.h"

#include <cstring>
#include <numeric>

namespace dos::detail {

Picture copyPicture(const ScreenView& view) {
    Picture p;
    p.mode = view.mode;
    p.width = view.width;
    p.height = view.height;
    p.colours = view.colours;
    if (view.pixels) p.pixels.assign(view.pixels, view.pixels + size_t(view.width) * size_t(view.height));
    if (view.dac) p.dac = *view.dac;
    return p;
}

PictureChange wholeChange(const ScreenView& view) { return PictureChange{true, true, 0, view.height - 1}; }

PictureChange changeFrom(const Picture& shown, const ScreenView& view) {
    const size_t width = size_t(view.width);
    if (shown.width != view.width || shown.height != view.height || shown.colours != view.colours ||
        shown.pixels.size() != width * size_t(view.height) || shown.dac.entries != view.dac->entries)
        return wholeChange(view);
    int first = 0, last = view.height - 1;
    const uint8_t* now = view.pixels;
    const uint8_t* before = shown.pixels.data();
    while (first <= last && std::memcmp(now + first * width, before + first * width, width) == 0) ++first;
    while (last >= first && std::memcmp(now + last * width, before + last * width, width) == 0) --last;
    if (first > last) return PictureChange{};
    return PictureChange{true, false, first, last};
}

void takeChange(Picture& shown, const ScreenView& view, const PictureChange& change) {
    const size_t width = size_t(view.width);
    if (change.whole) {
        // In place: the buffer stays where it is while the size does.
        shown.mode = view.mode;
        shown.width = view.width;
        shown.height = view.height;
        shown.colours = view.colours;
        shown.pixels.assign(view.pixels, view.pixels + width * size_t(view.height));
        shown.dac = *view.dac;
        return;
    }
    if (!change.any) return;
    std::memcpy(shown.pixels.data() + size_t(change.firstRow) * width, view.pixels + size_t(change.firstRow) * width,
                size_t(change.lastRow - change.firstRow + 1) * width);
}

PixelAspect fourByThreeAspect(int width, int height) {
    // Pixel width : height = (4 / width) : (3 / height) = 4 * height : 3 * width;
    // pixels per unit are the inverse.
    uint32_t w = 4u * uint32_t(height), h = 3u * uint32_t(width);
    const uint32_t g = std::gcd(w, h);
    return g == 0 ? PixelAspect{} : PixelAspect{h / g, w / g};
}

}  // namespace dos::detail
