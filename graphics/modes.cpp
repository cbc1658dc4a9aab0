// Video mode switches, the text grid's rows, and palette remapping.
#include "graphics/internal/adapter.h"
#include "graphics/internal/crt.h"
#include "graphics/internal/default_palettes.h"
#include "graphics/internal/host.h"
#include "graphics/internal/text_screen.h"
#include "graphics/internal/video_modes.h"
#include <orvex/library.h>

namespace dos {

namespace {

// Sets a mode with a row count of its text grid (0: the default). Returns
// the rows, 0 for an unknown mode or rows it does not offer (nothing
// changes then).
int16_t setMode(int16_t mode, int16_t rows) {
    const detail::VideoMode* info = detail::findVideoMode(mode);
    if (!info) return 0;
    if (rows == 0) rows = info->textRows[0];
    if (rows == maxTextRows) rows = info->textRows[1] ? info->textRows[1] : info->textRows[0];
    if (rows != info->textRows[0] && rows != info->textRows[1]) return 0;

    detail::Adapter& a = detail::adapter();
    a.mode = info->mode;
    a.width = info->width;
    a.height = info->height;
    a.pixels.fill(0);
    if (a.mode == modeText80x25) detail::clearTextScreen();
    if (a.mode == modeVga320x200x256) a.dac.entries = detail::vgaDefaultPalette;
    else if (a.width > 0) a.dac.entries = detail::standard16Palette;
    if (a.mode == modeVga640x480x2) a.dac.entries[1] = a.dac.entries[15];  // pixel value 1 shows white
    a.dac.writeIndex = 0;
    a.dac.component = 0;

    const int16_t highestColour = static_cast<int16_t>(info->colours - 1);
    a.colour = highestColour;
    a.penX = a.penY = 0;
    a.penWX = a.penWY = 0;
    a.viewport = {0, 0, a.width - 1, a.height - 1};
    a.coordinateWindow = {};
    a.textRow = a.textColumn = 1;
    a.textColour = highestColour;
    a.drawing = {};
    a.drawing.colourMask = detail::colourMask(*info);
    a.drawing.clipX2 = a.width - 1;
    a.drawing.clipY2 = a.height - 1;
    a.drawing.textRows = rows;
    a.drawing.textWindow = {1, 1, rows, static_cast<int16_t>(info->textColumns)};

    // In a graphics mode the refresh under way at the switch scans the
    // cleared frame buffer; the first one presented is the next, so a program
    // drawing one frame per retrace has its frame N shown by the mode's
    // refresh N. The text screen shows from the refresh under way, as at
    // program start: what the program writes next appears at its next wait.
    a.modeSetAt = detail::programNow();
    a.nextRefreshToPresent = a.mode == modeText80x25 ? 0 : 1;
    host::modeChanged(a.mode);
    return rows;
}

}  // namespace

int16_t _setvideomode(int16_t mode) { return setMode(mode, 0); }

int16_t _setvideomoderows(int16_t mode, int16_t rows) { return rows == 0 ? 0 : setMode(mode, rows); }

int16_t _settextrows(int16_t rows) { return _setvideomoderows(detail::adapter().mode, rows); }

int32_t _remappalette(int16_t index, int32_t value) {
    if (index < 0 || index > 255) return -1;
    auto& e = detail::adapter().dac.entries[static_cast<size_t>(index)];
    const int32_t previous = e[0] | (e[1] << 8) | (e[2] << 16);
    e[0] = static_cast<uint8_t>(value & 0x3F);
    e[1] = static_cast<uint8_t>((value >> 8) & 0x3F);
    e[2] = static_cast<uint8_t>((value >> 16) & 0x3F);
    return previous;
}

// As many entries as the mode has colours: 256 in mode 19, 2 in mode 17,
// 16 in the other modes, text included.
int16_t _remapallpalette(const int32_t* values) {
    if (!values) return 0;
    const int count = detail::currentVideoMode().colours;
    for (int i = 0; i < count; ++i) _remappalette(static_cast<int16_t>(i), values[i]);
    return 1;
}

}  // namespace dos
