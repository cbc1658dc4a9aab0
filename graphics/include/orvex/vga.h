// The VGA frame buffer and registers, as the programs reach them.
#pragma once

#include <cstdint>

namespace dos {

// The mode-19 frame buffer: 64000 bytes, 320 a row.
uint8_t* vgaFrameBuffer();

// The ports that answer. Other ports read 0xFF and ignore writes.
constexpr uint16_t vgaDacReadIndexPort = 0x3C7;   // write: the entry read next from the data port
constexpr uint16_t vgaDacWriteIndexPort = 0x3C8;  // the entry written next; reads back
constexpr uint16_t vgaDacDataPort = 0x3C9;        // red, green, blue in turn, 6 bits each
constexpr uint16_t vgaInputStatusPort = 0x3DA;    // read: input status, bit 3 vertical retrace
constexpr uint8_t vgaStatusRetrace = 0x08;
// Port I/O.
uint8_t inp(uint16_t port);
void outp(uint16_t port, uint8_t value);

}  // namespace dos
