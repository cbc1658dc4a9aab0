// The library's drawing state beyond the pen and the colours: clip region,
// line style, write mode, fill mask, background, text window and font
// orientation. Part of the adapter (adapter.h); internal to graphics/.
#pragma once

#include <array>
#include <cstdint>

namespace dos::detail {

// Write modes of lines, and the actions of _putimage (same numbers).
constexpr int16_t writeOr = 0, writeAnd = 1, writePreset = 2, writeSet = 3, writeXor = 4;

// The text window in character cells of the mode's grid, from 1, inclusive.
struct TextWindow {
    int16_t top = 1, left = 1, bottom = 25, right = 80;
};

struct DrawingState {
    uint8_t colourMask = 0x0F;     // the bits a pixel value keeps in the mode
    // Clip region in screen pixels, inclusive; the view origin is the
    // adapter's viewport corner (viewport.x1, viewport.y1).
    int clipX1 = 0, clipY1 = 0, clipX2 = -1, clipY2 = -1;
    uint16_t lineStyle = 0xFFFF;   // bit 15 first, 1 drawn
    int16_t writeMode = writeSet;
    bool fillMaskSet = false;      // unset: solid fills
    std::array<uint8_t, 8> fillMask{};
    int32_t background = 0;        // the last _setbkcolor value
    int16_t textRows = 25;         // rows of the mode's text grid
    TextWindow textWindow;
    bool wrap = true;
    bool cursorShown = true;
    int16_t textVectorX = 1, textVectorY = 0;  // _outgtext's direction
};

}  // namespace dos::detail
