// BIOS video service 0: every mode, text mode 3 included, is set the way
// the library's _setvideomode sets it.
#include <orvex/bios.h>
#include <orvex/library.h>

namespace dos {

void biosSetVideoMode(uint8_t mode) { _setvideomode(mode); }

}  // namespace dos
