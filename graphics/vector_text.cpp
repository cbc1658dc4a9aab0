// PLACEHOLDER: replaced by the font implementation.
#include "graphics/library.h"

namespace dos {
int16_t _registerfonts(const char*) { return -1; }
void _unregisterfonts() {}
int16_t _setfont(const char*) { return -1; }
void _outgtext(const char*) {}
int16_t _getgtextextent(const char*) { return 0; }
}  // namespace dos
