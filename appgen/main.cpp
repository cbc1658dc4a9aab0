// appgen: start-up, the loop between the main menu and the form, and the
// end after Quit.
#include <cstdio>
#include <cstdlib>

#include "appgen.h"
#include "colours.h"
#include "field_table.h"
#include <orvex/library.h>
#include <orvex/program.h>
#include <orvex/speech.h>

using namespace dos;

// What a page's words for screen readers go by: the questions' and the lit
// entry's colours, the brackets of an answer's place, each field's capacity.
static void giveSpeechHints() {
    speechQuestionColour(labelColour);
    speechSelectedColour(litEntryColour);
    speechAnswerSlot('(', " -", "K", ')');
    for (const FieldSpec& f : fieldTable) speechAnswerCapacity(f.x, f.y, f.maxChars);
    for (const FieldSpec* f : {&abbreviationField, &commentField}) speechAnswerCapacity(f->x, f->y, f->maxChars);
}

int main() {
    setProgramDataFolder(ORVEX_DATA_FROM_BIN);  // modern.fon, when not in the current directory
    giveSpeechHints();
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
