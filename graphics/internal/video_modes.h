// The video modes the adapter can be set to: size, colours and the text
// grid of each. Internal to graphics/.
#pragma once

#include <cstdint>

namespace dos::detail {

struct VideoMode {
    int16_t mode;               // the number _setvideomode takes
    int width, height;          // 0 in text mode
    int colours;                // pixel values the frame buffer keeps (a power of two)
    int bitsPerPixel;           // 0 in text mode
    int textColumns;
    int16_t textRows[2];        // the row counts the mode offers, the default first (0: none)
    int scanLines;              // lines the monitor shows a refresh: 400 or 480 (350-line modes refresh as 400)
};

// The entry for a mode number, or nullptr; -1 (the mode at start) is text.
const VideoMode* findVideoMode(int16_t mode);
// The entry of the adapter's current mode.
const VideoMode& currentVideoMode();
// Pixel height of a text cell in the current graphics mode with its rows.
int graphicsCellHeight();
// The mask a pixel value is kept under: colours - 1.
inline uint8_t colourMask(const VideoMode& m) { return static_cast<uint8_t>(m.colours - 1); }

}  // namespace dos::detail
