// PLACEHOLDER: replaced by field entry and the field table.
#include "appgen/appgen.h"
void runFieldEntry(int16_t) {}
