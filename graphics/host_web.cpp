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

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

// Code page 437's characters 128 to 255 by their Unicode code points.
constexpr uint16_t codePage437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The one character a key types, as UTF-8 in key, or -1 when key names no
// single character ("Shift", "Dead", ...).
long singleCodePoint(std::string_view key) {
    if (key.empty()) return -1;
    const auto lead = static_cast<unsigned char>(key[0]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || key.size() != length) return -1;
    long cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(key[i]) & 0x3F);
    return cp;
}

// The code page 437 byte of a character, or -1 if the code page lacks it.
int codePage437Byte(long cp) {
    if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
    for (int i = 0; i < 128; ++i)
        if (codePage437High[i] == cp) return 128 + i;
    return -1;
}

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
    const long cp = singleCodePoint(key);
    // Ctrl+letter is the letter's control code, by the layout's letter.
    if (e->ctrlKey && !e->altKey) {
        if (cp >= 'a' && cp <= 'z') detail::pushKeyByte(static_cast<uint8_t>(cp - 'a' + 1));
        else if (cp >= 'A' && cp <= 'Z') detail::pushKeyByte(static_cast<uint8_t>(cp - 'A' + 1));
        else return EM_FALSE;
        return EM_TRUE;
    }
    if (cp < 0 || (e->altKey && !e->ctrlKey)) return EM_FALSE;
    // A character the code page lacks is dropped, but still taken.
    const int byte = codePage437Byte(cp);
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
            uint32_t colours[256];
            for (int i = 0; i < 256; ++i) {
                const auto& c = shownDac.entries[size_t(i)];
                colours[i] = uint32_t(detail::dacTo8Bit(c[0])) | uint32_t(detail::dacTo8Bit(c[1])) << 8 |
                             uint32_t(detail::dacTo8Bit(c[2])) << 16 | 0xFF000000u;
            }
            for (int i = 0; i < size; ++i) shownRgba[i] = colours[shownIndices[i]];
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
