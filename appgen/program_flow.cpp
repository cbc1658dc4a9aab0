// PLACEHOLDER: replaced by start-up, delays and credits.
#include "appgen/appgen.h"
const char creditsLine[] = "Generator made by Orvex, June 1995.";
void setupPalette() {}
uint32_t busyIterations(uint32_t count) { return (count << 1) + 1; }
void busyDelay(uint32_t) {}
void setTextMode() {}
void typeCredits() {}
