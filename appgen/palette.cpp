// The 16-colour palette, loaded once at start (colours.h).
#include "appgen.h"
#include <orvex/library.h>

void setupPalette() { dos::_remapallpalette(paletteTable); }
