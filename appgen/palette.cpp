// The 16-colour palette, loaded once at start (colours.h).
#include "appgen/appgen.h"
#include "graphics/library.h"

void setupPalette() { dos::_remapallpalette(paletteTable); }
