// Helpers for the drawing tests: read the frame buffer as sets of points.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "graphics/internal/adapter.h"
#include "graphics/library.h"

namespace drawtest {

using Point = std::pair<int, int>;  // x, y in screen pixels
using Points = std::set<Point>;

inline uint8_t pixel(int x, int y) {
    const auto& a = dos::detail::adapter();
    return a.pixels[static_cast<size_t>(y) * a.width + x];
}

// Screen pixels that are not 0.
inline Points litPixels() {
    const auto& a = dos::detail::adapter();
    Points p;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (pixel(x, y) != 0) p.insert({x, y});
    return p;
}

inline void clearScreen() {
    auto& a = dos::detail::adapter();
    a.pixels.fill(0);
}

}  // namespace drawtest
