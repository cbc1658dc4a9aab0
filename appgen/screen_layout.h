// Where the main menu and the emblem stand: the menu's title, entries and
// panels, and the panels the emblem turns in on the menu and on the form.
// Plain constants only, like the form's (form_layout.h).
#pragma once

#include <cstdint>

#include "form_layout.h"

// The whole 640x480 screen.
constexpr ScreenBox wholeScreen{0, 0, 639, 479};

// ---- Main menu -------------------------------------------------------------

inline constexpr char menuTitleFont[] = "t'modern' w42 h50 b";
inline constexpr char menuEntryFont[] = "t'modern' w13 h20 b";
constexpr PlacedText menuTitle{10, 3, "Orvex Application"};

// Each entry is two lines, drawn in the same colour.
struct MenuEntry {
    PlacedText first, second;
};

// By ApplicationType, Quit last.
inline constexpr MenuEntry menuEntries[] = {
    {{40, 70, "Apply for"}, {32, 90, "Ansi Artist"}},
    {{40, 130, "Apply for"}, {33, 150, "VGA Artist"}},
    {{40, 190, "Apply for"}, {39, 210, "Musician"}},
    {{40, 250, "Apply for"}, {55, 270, "Coder"}},
    {{40, 310, "Apply for"}, {40, 330, "Lit Writer"}},
    {{40, 370, "Apply for"}, {30, 390, "Distro Site"}},
    {{50, 430, "Quit to"}, {60, 450, "DOS"}},
};
constexpr int16_t menuEntryCount = sizeof menuEntries / sizeof menuEntries[0];

// Framed like the form's boxes: the entries' panel in the blue ramp, the
// emblem's in the magenta.
constexpr ScreenBox menuLeftBox{5, 55, 165, 480};
constexpr ScreenBox menuRightBox{170, 55, 640, 480};

// ---- Emblem panels -----------------------------------------------------------

// The viewports the emblem is drawn in. On the form they are the right
// boxes' insides with their innermost rings; on the menu the panel reaches
// the innermost ring at the left and the top and stops two pixels short of
// it at the right and the bottom.
constexpr ScreenBox menuEmblemPanel{178, 63, 630, 470};
constexpr ScreenBox upperFormEmblemPanel = ring(formUpperRightBox, frameRings - 1);
constexpr ScreenBox lowerFormEmblemPanel = ring(formLowerRightBox, frameRings - 1);
