// PLACEHOLDER: replaced by the key wait and emblem.
#include "appgen/appgen.h"
EmblemState emblemState;
int16_t waitKey(int16_t) { return 13; }
