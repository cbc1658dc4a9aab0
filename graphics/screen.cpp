// The screen as a whole: clearing, the background colour, the view origin
// and clip region, conversions between the coordinate systems, and the
// video configuration.
#include <algorithm>

#include "graphics/internal/adapter.h"
#include "graphics/internal/drawing.h"
#include "graphics/internal/text_screen.h"
#include "graphics/internal/video_modes.h"
#include <orvex/library.h>

namespace dos {

// Graphics modes clear to pixel value 0, which shows the background colour;
// the whole screen and the text window also put the text cursor at the
// window's top left. Text mode has only the whole screen: every area
// clears it.
void _clearscreen(int16_t area) {
    detail::Adapter& a = detail::adapter();
    if (area < clearScreen || area > clearTextWindow) return;
    if (a.width == 0) {
        detail::clearTextScreen();
        a.textRow = a.textColumn = 1;
        return;
    }
    if (area == clearViewport) {
        const detail::Rect c = detail::clipBox();
        detail::fillScreenRect(c.x1, c.y1, c.x2, c.y2, 0);
        return;
    }
    if (area == clearScreen) {
        std::fill(a.pixels.begin(), a.pixels.begin() + a.width * a.height, uint8_t{0});
    } else {
        const detail::TextWindow& w = a.drawing.textWindow;
        const int cell = detail::graphicsCellHeight();
        const int bottom = std::min(w.bottom * cell, a.height), right = std::min(w.right * 8, a.width);
        for (int y = (w.top - 1) * cell; y < bottom; ++y)
            std::fill(&a.pixels[static_cast<size_t>(y) * a.width + (w.left - 1) * 8],
                      &a.pixels[static_cast<size_t>(y) * a.width + right], uint8_t{0});
    }
    a.textRow = a.textColumn = 1;
}

// In a graphics mode the value (0x00BBGGRR) is what pixel value 0 shows;
// in text mode it is kept as the background index and shows nowhere.
int32_t _setbkcolor(int32_t colour) {
    detail::Adapter& a = detail::adapter();
    const int32_t previous = a.drawing.background;
    a.drawing.background = colour;
    if (a.width > 0) _remappalette(0, colour);
    return previous;
}

int32_t _getbkcolor() { return detail::adapter().drawing.background; }

// The clip region stays where it is on the screen.
PenPosition _setvieworg(int16_t x, int16_t y) {
    detail::Adapter& a = detail::adapter();
    const PenPosition previous{static_cast<int16_t>(a.viewport.x1), static_cast<int16_t>(a.viewport.y1)};
    a.viewport.x1 = x;
    a.viewport.y1 = y;
    return previous;
}

// In screen pixels, corners in either order; the origin stays.
void _setcliprgn(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    detail::DrawingState& d = detail::adapter().drawing;
    d.clipX1 = std::min(x1, x2);
    d.clipY1 = std::min(y1, y2);
    d.clipX2 = std::max(x1, x2);
    d.clipY2 = std::max(y1, y2);
}

PenPosition _getviewcoord(int16_t x, int16_t y) {
    const detail::Adapter& a = detail::adapter();
    return {static_cast<int16_t>(x - a.viewport.x1), static_cast<int16_t>(y - a.viewport.y1)};
}

PenPosition _getphyscoord(int16_t x, int16_t y) {
    const detail::Adapter& a = detail::adapter();
    return {static_cast<int16_t>(x + a.viewport.x1), static_cast<int16_t>(y + a.viewport.y1)};
}

CoordinateWindowPosition _getwindowcoord(int16_t x, int16_t y) {
    CoordinateWindowPosition p{};
    detail::viewToWindow(x, y, p.x, p.y);
    return p;
}

// A VGA with an analogue colour monitor and 256 KB; one video page in every
// mode. Text mode counts 32 colours, its 16 foregrounds steady and blinking.
VideoConfig* _getvideoconfig(VideoConfig* config) {
    if (!config) return nullptr;
    const detail::Adapter& a = detail::adapter();
    const detail::VideoMode& m = detail::currentVideoMode();
    *config = VideoConfig{};
    config->numxpixels = static_cast<int16_t>(m.width);
    config->numypixels = static_cast<int16_t>(m.height);
    config->numtextcols = static_cast<int16_t>(m.textColumns);
    config->numtextrows = a.drawing.textRows;
    config->numcolors = static_cast<int16_t>(m.width > 0 ? m.colours : 32);
    config->bitsperpixel = static_cast<int16_t>(m.bitsPerPixel);
    config->numvideopages = 1;
    config->mode = m.mode;
    config->adapter = adapterVga;
    config->monitor = monitorAnalogColour;
    config->memory = 256;
    return config;
}

}  // namespace dos
