#include "graphics/internal/picture.h"

#include <bit>
#include <cstring>
#include <numeric>

namespace dos::detail {

Picture copyPicture(const ScreenView& view) {
    Picture p;
    p.mode = view.mode;
    p.width = view.width;
    p.height = view.height;
    p.colours = view.colours;
    // Without pixels the copy stays empty, so a later changeFrom with a view of nonzero size
    // reports a whole change.
    if (view.pixels) p.pixels.assign(view.pixels, view.pixels + size_t(view.width) * size_t(view.height));
    if (view.dac) p.dac = *view.dac;
    return p;
}

PictureChange wholeChange(const ScreenView& view) { return PictureChange{true, true, 0, view.height - 1}; }

PictureChange changeFrom(const Picture& shown, const ScreenView& view) {
    const size_t width = size_t(view.width);
    // These tests come before the row comparison because it reads both buffers with the view's
    // width and height.
    if (shown.width != view.width || shown.height != view.height || shown.colours != view.colours ||
        shown.pixels.size() != width * size_t(view.height) || shown.dac.entries != view.dac->entries)
        return wholeChange(view);
    // The span is trimmed from both ends only: if rows 3 and 9 differ, the result is 3 to 9, equal
    // rows between them included.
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
    // Only rows are copied here, as a partial change means that size and palette already match.
    std::memcpy(shown.pixels.data() + size_t(change.firstRow) * width, view.pixels + size_t(change.firstRow) * width,
                size_t(change.lastRow - change.firstRow + 1) * width);
}

namespace {

// Eight columns of a row as one word, the first in its lowest byte where
// words are little-endian.
uint64_t word(const uint8_t* p) {
    uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The first column from x on in which the rows differ, or width: eight
// columns at a time, the first differing byte of a word by its lowest set
// bit where words are little-endian.
int firstDifference(const uint8_t* a, const uint8_t* b, int x, int width) {
    for (; std::endian::native == std::endian::little && x + 8 <= width; x += 8) {
        if (const uint64_t differ = word(a + x) ^ word(b + x)) return x + std::countr_zero(differ) / 8;
    }
    while (x < width && a[x] == b[x]) ++x;
    return x;
}

// One past the last column in which the rows differ, which lies at or
// after from: eight columns at a time from the end, as firstDifference.
int lastDifferenceEnd(const uint8_t* a, const uint8_t* b, int from, int width) {
    int x = width;
    for (; std::endian::native == std::endian::little && x - 8 >= from; x -= 8) {
        if (const uint64_t differ = word(a + x - 8) ^ word(b + x - 8)) return x - std::countl_zero(differ) / 8;
    }
    while (x > from && a[x - 1] == b[x - 1]) --x;
    return x;
}

}  // namespace

void changedSpans(const uint8_t* before, const uint8_t* now, int width, int firstRow, int lastRow,
                  std::vector<PixelRect>& rects) {
    rects.clear();
    bool above = false;  // the last rectangle reaches the row above
    for (int y = firstRow; y <= lastRow; ++y) {
        const uint8_t* a = before + size_t(y) * size_t(width);
        const uint8_t* b = now + size_t(y) * size_t(width);
        const int x0 = firstDifference(a, b, 0, width);
        if (x0 == width) {
            above = false;
            continue;
        }
        const int x1 = lastDifferenceEnd(a, b, x0 + 1, width);
        if (above && rects.back().x0 == x0 && rects.back().x1 == x1) rects.back().y1 = y + 1;
        else rects.push_back({x0, y, x1, y + 1});
        above = true;
    }
}

void changedRects(const Picture& shown, const ScreenView& view, int firstRow, int lastRow, int bridgedGap,
                  std::vector<PixelRect>& rects) {
    // The rectangles that reach the row above, and this one, in column order.
    static thread_local std::vector<size_t> reachAbove, reachHere;
    rects.clear();
    // The list outlives the call, and indices left from the last one would refer to rectangles
    // just cleared.
    reachAbove.clear();
    const int width = view.width;
    for (int y = firstRow; y <= lastRow; ++y) {
        const uint8_t* now = view.pixels + size_t(y) * size_t(width);
        const uint8_t* before = shown.pixels.data() + size_t(y) * size_t(width);
        reachHere.clear();
        size_t k = 0;
        for (int x = firstDifference(now, before, 0, width); x < width;) {
            int end = x + 1, next = 0;
            for (;;) {
                while (end < width && now[end] != before[end]) ++end;
                next = firstDifference(now, before, end, width);
                // With bridgedGap 2 and differences at columns 4 and 7, end is 5 and next is 7;
                // the gap of 2 is bridged and the run becomes [4, 8).
                if (next >= width || next - end > bridgedGap) break;
                end = next + 1;
            }
            while (k < reachAbove.size() && rects[reachAbove[k]].x0 < x) ++k;
            // Both lists are in column order, so k only moves forward within a row. Both edges
            // must match, otherwise growing the rectangle would cover the wrong columns.
            if (k < reachAbove.size() && rects[reachAbove[k]].x0 == x && rects[reachAbove[k]].x1 == end) {
                rects[reachAbove[k]].y1 = y + 1;
                reachHere.push_back(reachAbove[k]);
            } else {
                reachHere.push_back(rects.size());
                rects.push_back({x, y, end, y + 1});
            }
            x = next;
        }
        std::swap(reachAbove, reachHere);
    }
}

PixelAspect fourByThreeAspect(int width, int height) {
    // Pixel width : height = (4 / width) : (3 / height) = 4 * height : 3 * width;
    // pixels per unit are the inverse.
    uint32_t w = 4u * uint32_t(height), h = 3u * uint32_t(width);
    // For 320x200, w is 800, h is 960 and g is 160, giving 6:5. The divisor is 0 only when both
    // sizes are 0, which yields 1:1.
    const uint32_t g = std::gcd(w, h);
    return g == 0 ? PixelAspect{} : PixelAspect{h / g, w / g};
}

}  // namespace dos::detail
