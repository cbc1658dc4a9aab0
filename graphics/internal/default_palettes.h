// The palettes a mode switch installs in the DAC.
#pragma once

#include <array>
#include <cstdint>

namespace dos::detail {

using PaletteTable = std::array<std::array<uint8_t, 3>, 256>;  // red, green, blue; 6 bits

// The VGA default 256-colour palette (mode 19).
extern const PaletteTable vgaDefaultPalette;
// The 16 standard colours in entries 0 to 15, black elsewhere (mode 18).
extern const PaletteTable standard16Palette;

}  // namespace dos::detail
