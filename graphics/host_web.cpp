// The page host: runs a program in a web page. The picture goes to the
// page's canvas, keys come from the canvas's keyboard events and standard
// output reaches the text screen. The programs' blocking waits stay as they
// are: sleepUntil is the one place that yields to the browser (Asyncify
// unwinds the program there and resumes it from a timer), so the page keeps
// painting and delivering events while a program waits.
//
// The page's side (canvas, downloads, the end of a run) is web/runtime.js;
// the EM_JS functions below call into it.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "graphics/internal/code_page.h"
#include "graphics/internal/host.h"
#include "graphics/internal/key_table.h"
#include "graphics/internal/scaler.h"
#include "graphics/internal/text_screen.h"

// The canvas shows a picture: called at every refresh presented (counted
// true) and once more when the program ends (counted false); changed is
// false when the picture is the one shown already. rgba holds width x height
// pixels for the canvas; indices and dac (colours entries of three 6-bit
// components) hold the same picture as the adapter had it.
EM_JS(void, pageShowPicture,
      (int counted, double refresh, int changed, int width, int height, const uint8_t* rgba,
       const uint8_t* indices, const uint8_t* dac, int colours),
      { orvexShowPicture(counted, refresh, changed, width, height, rgba, indices, dac, colours); });
EM_JS(void, pageKeyRead, (double count), { orvexKeyRead(count); });
EM_JS(void, pageToggleFullscreen, (), { orvexToggleFullscreen(); });

namespace dos::host {

namespace {

const double startMs = emscripten_get_now();

// What the canvas shows. Plain arrays: they stay valid after the program has
// ended, when the page still reads the last picture.
constexpr int maxPixels = 640 * 480;
static_assert(detail::textScreenWidth * detail::textScreenHeight <= maxPixels);
uint8_t shownIndices[maxPixels];
uint32_t shownRgba[maxPixels];
detail::Dac shownDac;
int shownWidth = 0, shownHeight = 0, shownColours = 0;

void pushExtended(uint8_t scanCode) {
    detail::pushKeyByte(0);
    detail::pushKeyByte(scanCode);
}

// A key press on the canvas, turned into console bytes as the window host
// does. Returns true for the keys the program takes, so that the page does
// not also act on them (scroll, move the focus, go back, reload).
EM_BOOL keyDown(int, const EmscriptenKeyboardEvent* e, void*) {
    const std::string_view code = e->code, key = e->key;
    // Keys with the system key stay the system's and the browser's.
    if (e->metaKey) return EM_FALSE;
    if ((code == "Enter" || code == "NumpadEnter") && e->altKey) {
        if (!e->repeat) pageToggleFullscreen();
        return EM_TRUE;
    }
    // Alt+letter by position. Alt together with Ctrl is AltGr on some
    // systems, which types text.
    if (e->altKey && !e->ctrlKey && code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' &&
        code[3] <= 'Z') {
        pushExtended(detail::altLetterScanCodes[code[3] - 'A']);
        return EM_TRUE;
    }
    if (code == "Tab" && e->shiftKey) {
        pushExtended(detail::shiftTabScanCode);
        return EM_TRUE;
    }
    for (const detail::NamedKey& k : detail::namedKeys) {
        if (!k.domCode || code != k.domCode) continue;
        if (k.extended) detail::pushKeyByte(0);
        detail::pushKeyByte(k.code);
        return EM_TRUE;
    }
    const long cp = detail::singleCharacter(key);
    // Ctrl+letter is the letter's control code, by the layout's letter.
    if (e->ctrlKey && !e->altKey) {
        if (cp >= 'a' && cp <= 'z') detail::pushKeyByte(static_cast<uint8_t>(cp - 'a' + 1));
        else if (cp >= 'A' && cp <= 'Z') detail::pushKeyByte(static_cast<uint8_t>(cp - 'A' + 1));
        else return EM_FALSE;
        return EM_TRUE;
    }
    if (cp < 0 || (e->altKey && !e->ctrlKey)) return EM_FALSE;
    // A character the code page lacks is dropped, but still taken.
    const int byte = detail::codePage437Byte(char32_t(cp));
    if (byte >= 0) detail::pushKeyByte(static_cast<uint8_t>(byte));
    return EM_TRUE;
}

void showPicture(const detail::ScreenView& screen, bool counted, uint64_t refresh) {
    bool changed = false;
    if (screen.width > 0) {
        const int size = screen.width * screen.height;
        changed = screen.width != shownWidth || screen.height != shownHeight || screen.colours != shownColours ||
                  std::memcmp(screen.pixels, shownIndices, size_t(size)) != 0 ||
                  screen.dac->entries != shownDac.entries;
        if (changed) {
            std::memcpy(shownIndices, screen.pixels, size_t(size));
            shownDac = *screen.dac;
            shownWidth = screen.width;
            shownHeight = screen.height;
            shownColours = screen.colours;
            // Canvas pixels are red, green, blue and alpha bytes in memory order.
            std::array<uint32_t, 256> colours;
            detail::dacColours(shownDac, detail::PixelFormat{0, 8, 16}, colours);
            for (int i = 0; i < size; ++i) shownRgba[i] = colours[shownIndices[i]] | 0xFF000000u;
        }
    }
    pageShowPicture(counted, double(refresh), changed, shownWidth, shownHeight,
                    reinterpret_cast<const uint8_t*>(shownRgba), shownIndices, shownDac.entries[0].data(),
                    shownColours);
}

// What the program wrote last (the exit lines, the credits' end) shows even
// though no refresh comes after it.
void showLastPicture() { showPicture(detail::screenView(), false, 0); }

const bool started = [] {
    // The in-memory file system starts with a umask that gives new files
    // no permissions at all; a file must be readable after it is written.
    umask(022);
    emscripten_set_keydown_callback("#canvas", nullptr, EM_FALSE, keyDown);
    std::atexit(showLastPicture);
    return true;
}();

}  // namespace

detail::Duration now() {
    const double ms = emscripten_get_now() - startMs;
    return detail::Duration(static_cast<int64_t>(ms * 1e6));
}

void sleepUntil(detail::Duration t) {
    // Whole milliseconds, rounded up: waking early would only sleep again.
    const double ms = std::ceil(double((t - now()).count()) / 1e6);
    emscripten_sleep(ms > 0 ? static_cast<unsigned>(ms) : 0);
}

void present(const detail::ScreenView& screen, uint64_t refresh) { showPicture(screen, true, refresh); }

// Keys reach the key buffer from the page's event handlers while the
// program sleeps; there is nothing to collect.
void pumpEvents() {}

// The canvas takes each picture's size as it comes.
void modeChanged(int16_t) {}

void keyRead(uint64_t index, uint8_t) { pageKeyRead(double(index + 1)); }

void idle() {}

}  // namespace dos::host

// Standard output, byte by byte from the page's console device.
extern "C" EMSCRIPTEN_KEEPALIVE void orvex_console_byte(int byte) {
    const char c = static_cast<char>(byte);
    dos::detail::textScreenWrite(&c, 1);
}
