/*
 * Returns the current video mode as an int, read directly from the internal adapter.
 */
#include <orvex/library.h>

#include "graphics/internal/adapter.h"

int crossing() { return int(dos::detail::adapter().mode); }
