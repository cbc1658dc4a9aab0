// Video mode switches and palette remapping.
#include "graphics/internal/adapter.h"
#include "graphics/internal/crt.h"
#include "graphics/internal/default_palettes.h"
#include "graphics/internal/host.h"
#include "graphics/internal/text_screen.h"
#include <orvex/library.h>

namespace dos {

int16_t _setvideomode(int16_t mode) {
    struct ModeInfo {
        int16_t mode;
        int width, height;
        int16_t textRows;
        int16_t highestColour;
        const detail::PaletteTable* palette;
    };
    // The mode at start is text; 3 is accepted under its own number too.
    static const ModeInfo modes[] = {
        {modeAtStart, 0, 0, 25, 15, nullptr},
        {modeText80x25, 0, 0, 25, 15, nullptr},
        {modeVga640x480x16, 640, 480, 30, 15, &detail::standard16Palette},
        {modeVga320x200x256, 320, 200, 25, 255, &detail::vgaDefaultPalette},
    };
    const ModeInfo* info = nullptr;
    for (const ModeInfo& m : modes)
        if (m.mode == mode) info = &m;
    if (!info) return 0;

    detail::Adapter& a = detail::adapter();
    a.mode = info->width > 0 ? info->mode : modeText80x25;
    a.width = info->width;
    a.height = info->height;
    a.pixels.fill(0);
    if (a.mode == modeText80x25) detail::clearTextScreen();
    if (info->palette) a.dac.entries = *info->palette;
    a.dac.writeIndex = 0;
    a.dac.component = 0;

    a.colour = info->highestColour;
    a.penX = a.penY = 0;
    a.penWX = a.penWY = 0;
    a.viewport = {0, 0, a.width - 1, a.height - 1};
    a.coordinateWindow = {};
    a.textRow = a.textColumn = 1;
    a.textColour = info->highestColour;

    // In a graphics mode the refresh under way at the switch scans the
    // cleared frame buffer; the first one presented is the next, so a program
    // drawing one frame per retrace has its frame N shown by the mode's
    // refresh N. The text screen shows from the refresh under way, as at
    // program start: what the program writes next appears at its next wait.
    a.modeSetAt = detail::programNow();
    a.nextRefreshToPresent = a.mode == modeText80x25 ? 0 : 1;
    host::modeChanged(a.mode);
    return info->textRows;
}

int32_t _remappalette(int16_t index, int32_t value) {
    if (index < 0 || index > 255) return -1;
    auto& e = detail::adapter().dac.entries[static_cast<size_t>(index)];
    const int32_t previous = e[0] | (e[1] << 8) | (e[2] << 16);
    e[0] = static_cast<uint8_t>(value & 0x3F);
    e[1] = static_cast<uint8_t>((value >> 8) & 0x3F);
    e[2] = static_cast<uint8_t>((value >> 16) & 0x3F);
    return previous;
}

int16_t _remapallpalette(const int32_t* values) {
    if (!values) return 0;
    for (int16_t i = 0; i < 16; ++i) _remappalette(i, values[i]);
    return 1;
}

}  // namespace dos
