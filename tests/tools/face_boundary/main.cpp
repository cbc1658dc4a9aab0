/*
 * Exits with status 1 when setting the start mode returns 0, otherwise 0.
 */
#include <orvex/library.h>

int main() { return dos::_setvideomode(dos::modeAtStart) == 0; }
