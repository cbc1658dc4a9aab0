// The window host: shows the adapter's picture in an OS window and turns the
// OS window's keyboard events into the console's key bytes. Its files are
// the only ones that talk to SDL (and to Xlib, for a lost display, for a
// covered OS window and for the display's connection; to GLX, for showing
// part of the OS window; to libwayland-client, for a lost compositor and for
// a surface the compositor does not show). By job:
//  - state.cpp: the host's one state, the process's preparations, say();
//  - clock.cpp: the layer's clock and its sleeps;
//  - open.cpp: starting SDL's video, opening the OS window, full screen;
//  - renderer_choice.cpp: the way of presenting, chosen at the opening;
//  - ending.cpp: a lost display, the close request, the shutdown at exit;
//  - hold.cpp: the hold of the last screen before the shutdown;
//  - present.cpp: what every way of presenting shares, and present();
//  - present_cpu.cpp: the processor's scaling into the window surface or
//    into pixels of the OS window's size (a streamed texture);
//  - present_gpu.cpp: the renderer's scaling of a texture of the picture;
//  - glx_partial.cpp: the GPU way drawing and showing only what changed;
//  - wayland_present.cpp: presenting on Wayland (frame callbacks, the
//    hidden surface, the shared-memory way) with wayland_buffers.cpp;
//  - events.cpp: the OS window's events, keys and PrintScreen.
// Presenting and event pumping happen only on the program's thread, from the
// adapter's waits and polls; there is no timer thread.
//
// The OS window opens at the first graphics mode and stays until the program
// ends, showing whatever the adapter shows (the text screen included). With
// the hold asked for (program.h, ORVEX_HOLD=1) it opens at the first mode set, text mode too, and a program
// that ends by itself leaves it open on its last screen until a key, a click
// or the close request.
// Internal to graphics/window/.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "graphics/internal/picture.h"
#include "graphics/window/wayland_buffer_pool.h"

struct wl_display;
struct wl_surface;
struct _XDisplay;

namespace dos::host::sdl {

const char* programName();
// A line on standard error: "NAME: message".
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The largest OS window side drawn in. Beyond it the OS window keeps its last
// picture: a surface that size would need gigabytes and overflow SDL's sizes.
constexpr int largestSide = 8192;

// How the picture reaches the OS window, chosen at the opening.
enum class Way {
    gpu,             // the renderer scales a texture of the picture's size
    windowSurface,   // the CPU scales into the OS window's own pixels (X11)
    waylandBuffers,  // the CPU scales into buffers of the OS window's
                     // Wayland surface (SDL gives no window surface there)
    windowTexture,   // no window surface and no Wayland: the CPU scales into
                     // a texture of the OS window's size, which the renderer
                     // copies 1:1
};

// The window host's state: one instance, `state`, in state.cpp.
struct HostState {
    bool videoStarted = false;
    SDL_Window* window = nullptr;      // the OS window, once open
    Way way = Way::windowSurface;
    SDL_Renderer* renderer = nullptr;  // set for Way::gpu and Way::windowTexture
    bool redrawNeeded = true;          // the next present draws the whole picture
    bool surfaceStale = true;          // Way::windowSurface: fetch the window surface again
    bool windowObscured = false;       // X11 reports the OS window wholly covered
    detail::Picture shown;             // what the OS window shows
    // The display's connection and the OS window in it: on Wayland the
    // connection and the OS window's surface, on X11 the connection and the
    // OS window; null and 0 for the other.
    struct {
        wl_display* display = nullptr;
        wl_surface* surface = nullptr;
    } wayland;
    struct {
        _XDisplay* display = nullptr;
        unsigned long window = 0;
    } x11;
    // Problems that would repeat at every refresh are told once.
    struct {
        bool tooLarge = false, drawing = false, fullscreen = false;
    } told;
    // The program's end.
    bool windowOptional = false;  // an OS window that cannot open is no fault
    bool displayLost = false;
    bool shuttingDown = false;
    bool closedByUser = false;    // the program ends because its OS window was closed
    bool holding = false;         // the OS window holds the ended program's last screen
    bool holdEnded = false;
};
extern HostState state;

// clock.cpp
// Milliseconds from now to time t of the layer's clock, 0 to 1000.
Uint32 millisecondsUntil(detail::Duration t);

// open.cpp
// Opens the OS window (once) and settles its way of presenting; ends the
// program with a message when there is no display, unless the OS window is
// optional.
void openWindow();
void toggleFullscreen();
// Keeps the display's connection and the OS window's handle in it (state's
// wayland and x11), and asks X11 for the OS window's visibility events.
void watchVisibility();
// Returns false for an optional OS window; otherwise ends the program.
bool cannotOpenWindow(const char* why, const char* whatToDo);

// renderer_choice.cpp
// Makes the OS window, hidden and untitled, width x height with flags, with
// its way of presenting (state.way, state.renderer); false when there is
// none (the reason told).
bool makeWindowWithWay(int width, int height, Uint32 flags);

// ending.cpp
// Once SDL's video has started: the shutdown at exit, and on X11 the end
// when Xlib reports a broken connection.
void prepareEnding(bool x11);
// Ends the program with status 1 and a line: the display's connection broke.
[[noreturn]] void connectionLost();
// SDL's Wayland driver reports a broken connection as a quit request.
bool waylandConnectionBroken();
// The user closed the OS window (or the display went away, which on Wayland
// SDL reports the same way): ends the program as window_close.h says, or
// ends it with status 1 and a line when the connection is lost.
void windowCloseRequested();

// hold.cpp
// Shows the last screen until a key, a click or the close request.
void holdLastScreen();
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
// A buffer of width x height (XRGB8888, width pixels a row) to write the
// picture into, the picture's rows first to last having changed since the
// last buffer was sent (all of it when whole), and what to write in it:
// allBusy when the compositor holds every buffer (nothing is taken; the
// change goes with a later call).
struct WaylandTarget {
    WaylandSend result = WaylandSend::failed;
    uint32_t* pixels = nullptr;
    BufferFill fill;
};
WaylandTarget takeWaylandBuffer(int width, int height, bool whole, int first, int last);
// Attaches the buffer taken, written, damaging the parts given (the whole
// buffer when wholeDamage), and commits the surface.
void sendWaylandBuffer(const std::vector<detail::PixelRect>& damage, bool wholeDamage);
// The picture moved in the OS window: every buffer lacks everything.
void waylandPictureMoved();
void releaseWaylandBuffers();

}  // namespace dos::host::sdl
