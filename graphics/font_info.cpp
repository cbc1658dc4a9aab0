// What the font in force is, and the direction _outgtext draws in.
#include <cstdlib>

#include "graphics/internal/adapter.h"
#include "graphics/internal/drawing.h"
#include <orvex/library.h>

namespace dos {

int16_t _getfontinfo(FontInfo* info) {
    if (!info) return -1;
    return detail::selectedFontInfo(*info) ? 0 : -1;
}

// Only the four directions along the axes are drawn: a vector between them
// takes the axis nearer to it (the horizontal one at 45 degrees).
PenPosition _setgtextvector(int16_t x, int16_t y) {
    detail::DrawingState& d = detail::adapter().drawing;
    const PenPosition previous{d.textVectorX, d.textVectorY};
    if (x == 0 && y == 0) return previous;
    const bool horizontal = std::abs(x) >= std::abs(y);
    d.textVectorX = static_cast<int16_t>(horizontal ? (x > 0 ? 1 : -1) : 0);
    d.textVectorY = static_cast<int16_t>(horizontal ? 0 : (y > 0 ? 1 : -1));
    return previous;
}

PenPosition _getgtextvector() {
    const detail::DrawingState& d = detail::adapter().drawing;
    return {d.textVectorX, d.textVectorY};
}

}  // namespace dos
