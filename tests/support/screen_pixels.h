// The frame buffer as the tests read it: single pixels, copies of the whole
// screen, counts over boxes and the set of lit points.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics/internal/adapter.h"

namespace orvex::testing {

using Point = std::pair<int, int>;  // x, y in screen pixels
using Points = std::set<Point>;

inline uint8_t pixel(int x, int y) {
    const auto& a = dos::detail::adapter();
    return a.pixels[size_t(y) * size_t(a.width) + size_t(x)];
}

// A copy of the whole frame buffer.
inline std::vector<uint8_t> screen() {
    const auto& p = dos::detail::adapter().pixels;
    return std::vector<uint8_t>(p.begin(), p.end());
}

inline void clearScreen() { dos::detail::adapter().pixels.fill(0); }

// Screen pixels that are not 0.
inline Points litPixels() {
    const auto& a = dos::detail::adapter();
    Points p;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (pixel(x, y) != 0) p.insert({x, y});
    return p;
}

// Non-zero pixels in the box, both corners included.
inline int countLit(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += pixel(x, y) != 0;
    return n;
}

// Non-zero pixels on the whole screen.
inline int countLit() { return countLit(0, 0, dos::detail::adapter().width - 1, dos::detail::adapter().height - 1); }

// Non-zero pixels in whole rows first to last.
inline int countLitRows(int first, int last) { return countLit(0, first, dos::detail::adapter().width - 1, last); }

// Pixels of the box (both corners included) that differ between two screens
// of the given width.
inline int differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x1, int y1, int x2,
                       int y2, int width = 640) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            n += a[i] != b[i];
        }
    return n;
}

// The box's pixels as text, a line a row ending in a newline: "." for 0,
// the value as a hexadecimal digit up to 15, "#" above. For golden
// pictures written as ASCII art.
inline std::string picture(int x1, int y1, int x2, int y2) {
    std::string s;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const uint8_t v = pixel(x, y);
            s += v == 0 ? '.' : v < 16 ? "0123456789ABCDEF"[v] : '#';
        }
        s += '\n';
    }
    return s;
}

}  // namespace orvex::testing
