// The BIOS video service, as the programs call it.
#pragma once

#include <cstdint>

namespace dos {

// BIOS video service 0 (set mode). Mode 3 is 80x25 colour text; later
// standard output shows on the text screen.
void biosSetVideoMode(uint8_t mode);

}  // namespace dos
