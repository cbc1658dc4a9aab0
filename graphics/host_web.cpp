// The page host: runs a program in a web page. The picture goes to the
// page's canvas, keys come from the canvas's keyboard events and standard
// output reaches the text screen. The programs' blocking waits stay as they
// are: sleepWithoutPresentingUntil is the one place that yields to the
// browser (Asyncify unwinds the program there and resumes it from a timer),
// so the page keeps painting and delivering events while a program waits.
//
// The page's side (canvas, keys, words for screen readers, downloads, the
// end of a run) is web/runtime.js; the EM_JS functions below call into it.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "graphics/internal/cell_glyphs.h"
#include "graphics/internal/code_page.h"
#include "graphics/internal/host.h"
#include "graphics/internal/key_table.h"
#include "graphics/internal/picture.h"
#include "graphics/internal/mouse.h"
#include "graphics/internal/scaler.h"
#include "graphics/internal/text_events.h"
#include "graphics/internal/text_screen.h"

// The canvas shows a picture: called at every refresh presented (counted
// true) and once more when the program ends (counted false). Rows firstRow
// to lastRow changed since the last call (none when firstRow > lastRow:
// the picture is the one shown already). rgba holds width x height pixels
// for the canvas; indices and dac (colours entries of three 6-bit
// components) hold the same picture as the adapter had it.
EM_JS(void, pageShowPicture,
      (int counted, double refresh, int firstRow, int lastRow, int width, int height, const uint8_t* rgba,
       const uint8_t* indices, const uint8_t* dac, int colours),
      { orvexShowPicture(counted, refresh, firstRow, lastRow, width, height, rgba, indices, dac, colours); });
EM_JS(void, pageKeyRead, (double count, int byte), { orvexKeyRead(count, byte); });
EM_JS(void, pageToggleFullscreen, (), { orvexToggleFullscreen(); });
// A text about to be drawn in a graphics mode, as UTF-8, with its colour as
// the frame buffer holds it and its box in screen pixels; pixels is the
// frame buffer, frameWidth x frameHeight.
EM_JS(void, pageTextDrawn,
      (const char* text, int colour, int x, int y, int width, int height, const uint8_t* pixels, int frameWidth,
       int frameHeight),
      { orvexTextDrawn(UTF8ToString(text), colour, x, y, width, height, pixels, frameWidth, frameHeight); });
// The program waits for a key with its pen at (x, y), screen pixels; pixels
// is the frame buffer as the program left it, width x height.
EM_JS(void, pageWaiting, (int x, int y, const uint8_t* pixels, int width, int height),
      { orvexWaiting(x, y, pixels, width, height); });
EM_JS(void, pageModeChanged, (), { orvexModeChanged(); });
// A key whose character the code page lacks: the program gets nothing.
EM_JS(void, pageKeyRefused, (const char* key), { orvexKeyRefused(UTF8ToString(key)); });
// The program's speech hints, as they stand: the colours (-1 for none), the
// answer's place (open 0 for none; its characters as code page 437 bytes,
// blanks and kept as ASCII), count capacities as x, y, capacity triples.
EM_JS(void, pageSpeechHints,
      (int question, int selected, int open, const char* blanks, const char* kept, int close, const int* capacities,
       int count, int motionOnly),
      {
          var list = [];
          for (var i = 0; i < count; ++i) list.push(Array.from(HEAP32.subarray((capacities >> 2) + i * 3, (capacities >> 2) + i * 3 + 3)));
          orvexSpeechHints({
              question: question, selected: selected, capacities: list, motionOnly: !!motionOnly,
              slot: open ? { open: String.fromCharCode(open), blanks: UTF8ToString(blanks), kept: UTF8ToString(kept),
                             close: String.fromCharCode(close) } : null
          });
      });
// The wasm is ready: the page may ask it for the picture's layout.
EM_JS(void, pageStarted, (), { orvexStarted(); });
// Whether the page is hidden (a tab in the background, a minimised window).
EM_JS(int, pageHidden, (), { return document.hidden ? 1 : 0; });

namespace dos::host {

namespace {

const double startMs = emscripten_get_now();

// What the canvas shows, as the adapter had it and as canvas pixels. Never
// freed: the page still reads the last picture after the program has ended.
detail::Picture& shown = *new detail::Picture;
constexpr int maxPixels = 640 * 480;
static_assert(detail::textScreenWidth * detail::textScreenHeight <= maxPixels);
uint32_t shownRgba[maxPixels];
std::array<uint32_t, 256> shownColours;

// Keys the browser keeps, which the programs never need: reload (F5,
// Ctrl+R), the address bar (F6, Ctrl+L), full screen (F11), the developer
// tools (F12), tabs and windows (Ctrl+T, Ctrl+W, Ctrl+N, Ctrl+Tab,
// Ctrl+Page Up and Down) and history (Alt+Left, Alt+Right). Ctrl with a
// letter goes by the layout's letter, as the browser's own shortcuts do.
bool keptByBrowser(const EmscriptenKeyboardEvent& e) {
    const std::string_view code = e.code;
    if (code == "F5" || code == "F6" || code == "F11" || code == "F12") return true;
    if (e.altKey && !e.ctrlKey && (code == "ArrowLeft" || code == "ArrowRight")) return true;
    if (!e.ctrlKey || e.altKey) return false;
    if (code == "Tab" || code == "PageUp" || code == "PageDown") return true;
    const long c = detail::singleCharacter(e.key);
    for (const char letter : {'l', 'n', 'r', 't', 'w'})
        if (c == letter || c == letter - 'a' + 'A') return true;
    return false;
}

// A key press on the canvas, turned into console bytes by the rules the
// window host follows too (translateKey). Returns true for the keys the
// program takes, so that the page does not also act on them (scroll, move
// the focus, go back, reload).
EM_BOOL keyDown(int, const EmscriptenKeyboardEvent* e, void*) {
    // Keys with the system key stay the system's and the browser's.
    if (e->metaKey || keptByBrowser(*e)) return EM_FALSE;
    // The DOM reports AltGr as no Alt, or as Ctrl with Alt.
    detail::PressedKey press;
    press.position = detail::keyAtDomCode(e->code);
    press.alt = e->altKey;
    press.ctrl = e->ctrlKey;
    press.shift = e->shiftKey;
    press.character = detail::singleCharacter(e->key);
    const detail::KeyTranslation t = detail::translateKey(press);
    if (t.fullscreen && !e->repeat) pageToggleFullscreen();
    for (int i = 0; i < t.count; ++i) detail::pushKeyByte(t.bytes[i]);
    const bool typed = t.typesText && press.character >= 0;
    if (typed) {
        // A character the code page lacks is dropped, but still taken.
        const int byte = detail::codePage437Byte(char32_t(press.character));
        if (byte >= 0)
            detail::pushKeyByte(static_cast<uint8_t>(byte));
        else
            pageKeyRefused(e->key);
    }
    return t.fullscreen || t.count > 0 || typed ? EM_TRUE : EM_FALSE;
}

void showPicture(const detail::ScreenView& screen, bool counted, uint64_t refresh) {
    detail::PictureChange change;
    if (screen.width > 0) {
        change = detail::changeFrom(shown, screen);
        detail::takeChange(shown, screen, change);
        // Canvas pixels are red, green, blue and alpha bytes in memory order;
        // only the rows that changed are converted again.
        if (change.whole) detail::dacColours(shown.dac, detail::PixelFormat{0, 8, 16}, shownColours);
        if (change.any) {
            const size_t end = size_t(change.lastRow + 1) * size_t(shown.width);
            for (size_t i = size_t(change.firstRow) * size_t(shown.width); i < end; ++i)
                shownRgba[i] = shownColours[shown.pixels[i]] | 0xFF000000u;
        }
    }
    pageShowPicture(counted, double(refresh), change.any ? change.firstRow : 0, change.any ? change.lastRow : -1,
                    shown.width, shown.height, reinterpret_cast<const uint8_t*>(shownRgba), shown.pixels.data(),
                    shown.dac.entries[0].data(), shown.colours);
}

// What the program wrote last (the exit lines, the credits' end) shows even
// though no refresh comes after it.
void showLastPicture() { showPicture(detail::screenView(), false, 0); }

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Every text drawn goes to the page, as the characters it shows.
void textDrawn(const detail::TextDrawn& t) {
    std::string text;
    for (const char c : t.bytes) appendUtf8(text, detail::codePage437Characters[static_cast<unsigned char>(c)]);
    const detail::Adapter& a = detail::adapter();
    pageTextDrawn(text.c_str(), detail::maskColour(t.colour), t.x, t.y, t.width, t.height, a.pixels.data(), a.width,
                  a.height);
}

// Whether a key has been read since the program last began to wait for one.
bool keyReadSinceWait = true;

// The hints go to the page whole each time one is given.
void speechHintsChanged() {
    const detail::SpeechHints& h = detail::speechHints;
    static_assert(sizeof(detail::AnswerCapacity) == 3 * sizeof(int));
    pageSpeechHints(h.questionColour, h.selectedColour, static_cast<unsigned char>(h.slotOpen), h.slotBlanks.c_str(),
                    h.slotKept.c_str(), static_cast<unsigned char>(h.slotClose),
                    reinterpret_cast<const int*>(h.capacities.data()), int(h.capacities.size()), h.motionOnly);
}

// The Pause button stops the program's clock: time paused is left out of
// now(), and a wait reached while paused lasts until the page resumes.
bool paused = false;
double pausedAt = 0, pausedTotal = 0;

const bool started = [] {
    // The in-memory file system starts with a umask that gives new files
    // no permissions at all; a file must be readable after it is written.
    umask(022);
    emscripten_set_keydown_callback("#canvas", nullptr, EM_FALSE, keyDown);
    detail::textListener = textDrawn;
    detail::speechHintsListener = speechHintsChanged;
    std::atexit(showLastPicture);
    pageStarted();
    return true;
}();

}  // namespace

detail::Duration now() {
    const double ms = (paused ? pausedAt : emscripten_get_now()) - startMs - pausedTotal;
    return detail::Duration(static_cast<int64_t>(ms * 1e6));
}

void sleepWithoutPresentingUntil(detail::Duration t) {
    while (paused) emscripten_sleep(50);
    // Whole milliseconds, rounded up: waking early would only sleep again.
    const double ms = std::ceil(double((t - now()).count()) / 1e6);
    emscripten_sleep(ms > 0 ? static_cast<unsigned>(ms) : 0);
}

void present(const detail::ScreenView& screen, uint64_t refresh) { showPicture(screen, true, refresh); }

// Keys reach the key buffer from the page's event handlers while the
// program sleeps; there is nothing to collect.
void pumpEvents() {}

// A hidden page shows nothing: the layer then wakes only for the program's
// own waits, as for a hidden window.
bool pictureSeen() { return !pageHidden(); }

// The canvas takes each picture's size as it comes; the page forgets the
// texts it was told of.
void modeChanged(int16_t) { pageModeChanged(); }

void keyRead(uint64_t index, uint8_t byte) {
    pageKeyRead(double(index + 1), byte);
    keyReadSinceWait = true;
}

// The program has begun to wait for a key: the page learns where its pen
// is (in a form, the field being answered).
void idle() {
    if (!keyReadSinceWait) return;
    keyReadSinceWait = false;
    const detail::Adapter& a = detail::adapter();
    if (a.width > 0) pageWaiting(a.viewport.x1 + a.penX, a.viewport.y1 + a.penY, a.pixels.data(), a.width, a.height);
}

}  // namespace dos::host

// Standard output, byte by byte from the page's console device. Returns the
// character the byte shows, for the page's copy of the line.
extern "C" EMSCRIPTEN_KEEPALIVE int orvex_console_byte(int byte) {
    const char c = static_cast<char>(byte);
    dos::detail::textScreenWrite(&c, 1);
    return static_cast<int>(dos::detail::codePage437Characters[static_cast<unsigned char>(byte)]);
}

// The Pause button: the program's clock stops (true) or goes on (false).
extern "C" EMSCRIPTEN_KEEPALIVE void orvex_set_paused(int pause) {
    using namespace dos::host;
    if (bool(pause) == paused) return;
    const double at = emscripten_get_now();
    if (pause)
        pausedAt = at;
    else
        pausedTotal += at - pausedAt;
    paused = pause;
}

// The picture's 4:3 place in an output of width x height and the whole
// multiples of its sharp step, as the window host lays it out: x, y,
// width, height, scaleX, scaleY.
extern "C" EMSCRIPTEN_KEEPALIVE const int* orvex_plan_layout(int sourceWidth, int sourceHeight, int width,
                                                             int height) {
    static int out[6];
    const dos::detail::ScaleLayout l = dos::detail::planLayout(sourceWidth, sourceHeight, width, height);
    const int values[6] = {l.x, l.y, l.width, l.height, l.scaleX, l.scaleY};
    std::copy(values, values + 6, out);
    return out;
}

// The pointer over the picture, as fractions of its width and height from
// its top left, and its buttons (bit 0 the primary, 1 the secondary, 2 the
// middle; a touch is the primary), for the mouse driver.
extern "C" EMSCRIPTEN_KEEPALIVE void orvex_pointer(double fx, double fy, int buttons) {
    using dos::detail::MouseButton;
    dos::detail::mouseMovedTo(fx, fy);
    for (const MouseButton b : {MouseButton::left, MouseButton::right, MouseButton::middle})
        dos::detail::mouseButtonChanged(b, (buttons >> int(b)) & 1);
}

// The character a byte of code page 437 shows, for the page's file names.
extern "C" EMSCRIPTEN_KEEPALIVE int orvex_code_page_character(int byte) {
    return static_cast<int>(dos::detail::codePage437Characters[static_cast<unsigned char>(byte)]);
}
