// The VGA frame buffer and registers, as the programs reach them.
#pragma once

#include <cstdint>

namespace dos {

// The mode-19 frame buffer: 64000 bytes, 320 a row.
uint8_t* vgaFrameBuffer();
// Port I/O: 0x3DA input status (bit 3 vertical retrace), 0x3C8 DAC write
// index, 0x3C9 DAC data (red, green, blue, 6 bits each).
uint8_t inp(uint16_t port);
void outp(uint16_t port, uint8_t value);

}  // namespace dos
