// The window host: shows the adapter's picture in an OS window and turns the
// OS window's keyboard events into the console's key bytes. Its files are
// the only ones that talk to SDL (and to Xlib, for a lost display, for a
// covered OS window and for the display's connection; to GLX, for showing
// part of the OS window; to libwayland-client, for a lost compositor and for
// a surface the compositor does not show):
//  - life.cpp: the clock; starting SDL's video, opening the OS window,
//    full screen, a lost display, the shutdown at exit and the hold of the
//    last screen before it;
//  - present.cpp: putting the picture on screen, on Wayland through the
//    shared-memory buffers of wayland_buffers.cpp;
//  - events.cpp: the OS window's events, keys and PrintScreen.
// Presenting and event pumping happen only on the program's thread, from the
// adapter's waits and polls; there is no timer thread.
//
// The OS window opens at the first graphics mode and stays until the program
// ends, showing whatever the adapter shows (the text screen included). With
// ORVEX_HOLD=1 it opens at the first mode set, text mode too, and a program
// that ends by itself leaves it open on its last screen until a key, a click
// or the close request.
// Internal to graphics/window/.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "graphics/internal/picture.h"

namespace dos::host::sdl {

const char* programName();
// A line on standard error: "NAME: message".
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Problems that would repeat at every refresh are told once.
struct Told {
    bool tooLarge = false, drawing = false, fullscreen = false;
};
extern Told told;

// The largest OS window side drawn in. Beyond it the OS window keeps its last
// picture: a surface that size would need gigabytes and overflow SDL's sizes.
constexpr int largestSide = 8192;

// How the picture reaches the OS window, chosen at the opening (life.cpp).
enum class Way {
    gpu,             // the renderer scales a texture of the picture's size
    windowSurface,   // the CPU scales into the OS window's own pixels (X11)
    waylandBuffers,  // the CPU scales into buffers of the OS window's
                     // Wayland surface (SDL gives no window surface there)
    windowTexture,   // no window surface and no Wayland: the CPU scales into
                     // a texture of the OS window's size, which the renderer
                     // copies 1:1
};

extern bool videoStarted;
extern SDL_Window* window;      // the OS window, once open
extern Way way;
extern SDL_Renderer* renderer;  // set for Way::gpu and Way::windowTexture
extern bool redrawNeeded;       // the next present draws the whole picture
extern bool surfaceStale;       // Way::windowSurface: fetch the window surface again
extern bool windowObscured;     // X11 reports the OS window wholly covered
extern detail::Picture shown;   // what the OS window shows
// On Wayland, the connection and the OS window's surface; null elsewhere.
extern struct wl_display* waylandDisplay;
extern struct wl_surface* waylandSurface;
// On X11, the connection and the OS window; null and 0 elsewhere.
extern struct _XDisplay* x11Display;
extern unsigned long x11Window;
// Set while the OS window holds the ended program's last screen.
extern bool holding;

// life.cpp
void toggleFullscreen();
// The user closed the OS window (or the display went away, which on Wayland
// SDL reports the same way): ends the program as window_close.h says, or
// ends it with status 1 and a line when the connection is lost.
void windowCloseRequested();
// While holding: whether the hold takes the event (a key, a click, the
// close request end it; other key presses and text are dropped). The OS
// window's own events and the keys the window host keeps for itself
// (Alt+Enter, PrintScreen) are left to the usual handling.
bool holdTakes(const SDL_Event& event);

// events.cpp
// Sleeps until time t of the layer's clock or until the display brings
// input, whichever is first; false (without sleeping) where the display's
// connection cannot be watched.
bool sleepUntilInput(detail::Duration t);

// present.cpp
// Textures are lost when the renderer resets; they are made again as needed.
void destroyTextures();
// Frees what presenting made (textures, buffers, the 32-bit stand-in
// surface, the awaited frame callback).
void releasePresenting();

// wayland_buffers.cpp
// Binds the compositor's shared memory; false when it offers none.
bool startWaylandBuffers();
enum class WaylandSend { sent, allBusy, failed };
// Puts rows first to first + count - 1 of picture, the OS window's latest
// pixels (width x height, XRGB8888, width pixels a row), on waylandSurface
// and commits it: allBusy when the compositor holds every buffer (nothing
// is sent; the rows go with a later call).
WaylandSend sendWaylandRows(const uint32_t* picture, int width, int height, int first, int count);
void releaseWaylandBuffers();

}  // namespace dos::host::sdl
