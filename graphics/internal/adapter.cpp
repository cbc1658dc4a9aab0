// The one adapter instance and the layer's start-up.
#include <cstdio>

#ifdef __GLIBC__
#include <unistd.h>

#include <cerrno>
#endif

#include "graphics/internal/adapter.h"
#include "graphics/internal/mouse.h"
#include "graphics/internal/text_screen.h"
#include "graphics/internal/video_modes.h"

namespace dos::detail {

Adapter& adapter() {
    static Adapter instance;  // trivially destructible: safe in atexit handlers
    return instance;
}

uint8_t maskColour(int colour) {
    return static_cast<uint8_t>(colour & adapter().drawing.colourMask);
}

namespace {

ScreenView monitorView() {
    const Adapter& a = adapter();
    ScreenView v;
    v.mode = a.mode;
    if (a.mode == modeText80x25) {
        // The refresh being presented, or the first one of the mode.
        const uint64_t refresh = a.nextRefreshToPresent > 0 ? a.nextRefreshToPresent - 1 : 0;
        v.width = textScreenWidth;
        v.height = textScreenHeight;
        v.pixels = textScreenPicture(a.drawing.cursorShown && textCursorShown(refresh));
        v.dac = &textPalette();
        v.colours = textScreenColours;
        return v;
    }
    v.width = a.width;
    v.height = a.height;
    v.pixels = a.pixels.data();
    v.dac = &a.dac;
    v.colours = currentVideoMode().colours;
    return v;
}

}  // namespace

ScreenView screenView() { return withMouseCursor(monitorView()); }

void resetAdapter() {
    adapter() = Adapter{};
    clearTextScreen();
    resetConsole();
    resetMouse();
    resetPorts();
}

namespace {

#ifdef __GLIBC__
// Standard output goes to file descriptor 1 unchanged, and to the text
// screen, which shows it as the console did. The bytes always count as
// written: the C library would hand back what a failed or short write left
// and the screen would show it twice or out of order, while the programs
// never look at output errors. So the screen shows everything even when
// file descriptor 1 is closed.
ssize_t writeConsole(void*, const char* bytes, size_t count) {
    textScreenWrite(bytes, count);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(count);
}

void captureStandardOutput() {
    std::fflush(stdout);
    if (FILE* console = fopencookie(nullptr, "w", {nullptr, writeConsole, nullptr, nullptr})) stdout = console;
}
#else
// Elsewhere the host feeds standard output to textScreenWrite.
void captureStandardOutput() {}
#endif

// Programs type text piece by piece (credits, prompts); each piece must show
// as soon as it is written.
const bool stdoutCaptured = [] {
    captureStandardOutput();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return true;
}();

}  // namespace

}  // namespace dos::detail
