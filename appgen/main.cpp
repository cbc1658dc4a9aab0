// appgen: start-up, the loop between the main menu and the form, and the
// end after Quit.
#include <cstdio>
#include <cstdlib>

#include "appgen.h"
#include <orvex/library.h>
#include <orvex/program.h>

using namespace dos;

int main() {
    setProgramDataFolder(ORVEX_DATA_FROM_BIN);  // modern.fon, when not in the current directory
    if (_registerfonts("modern.fon") < 0) {
        _setvideomode(modeAtStart);
        _outtext("modern.fon must be in the same directory to run this app generator");
        std::fputc(7, stdout);
        std::fflush(stdout);
        std::exit(0);
    }
    _setvideomode(modeVga640x480x16);
    setupPalette();
    _remappalette(whiteColour, paletteWhite);

    for (;;) {
        currentChoice = mainMenu();
        if (currentChoice == Quit) break;
        formPage();
    }

    setTextMode();
    typeCredits();
    std::exit(0);
}
