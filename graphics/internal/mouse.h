// The mouse driver's state, what the hosts feed it, and the cursor it draws
// over what the monitor shows. Internal to graphics/.
#pragma once

#include <cstdint>

#include "graphics/internal/adapter.h"

namespace dos::detail {

// The buttons as the driver numbers them.
enum class MouseButton : uint8_t { left = 0, right = 1, middle = 2 };

// The pointer moved to a point of the picture, as fractions of its width
// and height from its top left (0 to 1; outside, it stops at the edge).
void mouseMovedTo(double fx, double fy);
// The pointer moved to driver coordinates (the range mouseStatus reports).
void mouseMovedToDriver(int x, int y);
void mouseButtonChanged(MouseButton button, bool down);
// Whether the program has the driver's cursor shown.
bool mouseCursorShown();
// Whether the driver has seen anything since the program last asked.
bool mouseChangedSinceStatus();
// Back to the state at program start: no driver reset yet, cursor hidden.
void resetMouse();

// view, with the cursor drawn over it when it is shown: a copy, so that
// the frame buffer never holds the cursor.
ScreenView withMouseCursor(const ScreenView& view);

}  // namespace dos::detail
