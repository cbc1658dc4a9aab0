// PLACEHOLDER: replaced by the main menu.
#include "appgen/appgen.h"
int16_t mainMenu() { return Quit; }
void drawMenuFrame() {}
void drawMenuEntries(int16_t) {}
