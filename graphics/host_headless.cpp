// The headless host: no window, a virtual clock that moves only when the
// program sleeps, keys from a script and pictures written as indexed PNG
// files. The headless program variants set it up from their command line
// (headless_arguments.cpp); tests drive it through headless.h.
#include <png.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "graphics/headless.h"
#include "graphics/internal/host.h"

namespace dos::headless {

namespace {

using detail::Duration;

constexpr Duration defaultIdleLimit = std::chrono::seconds(600);
constexpr int exitIdle = 124;

struct ScheduledKeys {
    bool byFrame;    // released by frame count, else by virtual time
    uint64_t frames;
    Duration at;
    std::string bytes;
};

// A copy of a graphics picture: what was last presented.
struct Picture {
    int16_t mode = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    detail::Dac dac;
};

struct State {
    Duration clock{0};
    uint64_t frames = 0;
    std::vector<ScheduledKeys> schedule;
    Duration idleLimit = defaultIdleLimit;
    Duration startIdleLimit = defaultIdleLimit;  // as given on the command line
    Duration lastKeyActivity{0};  // last time a key was released or read
    bool havePicture = false;
    Picture lastPicture;
    std::map<uint64_t, std::string> snapFrames;  // frame number from 1 -> file
    std::map<uint64_t, std::string> snapKeys;    // key read number from 1 -> file
    std::string snapExit;
};

// Function-local so that it is ready when the arguments are read, which
// happens before the other static initialisers have run.
State& state() {
    static State s;
    return s;
}

const char* programName() { return program_invocation_short_name; }

bool isGraphicsMode(int16_t mode) { return mode == 18 || mode == 19; }

// Moves scheduled keys whose time or frame has come into the key buffer,
// in script order.
void releaseDueKeys() {
    State& s = state();
    std::vector<ScheduledKeys> waiting;
    bool released = false;
    for (ScheduledKeys& k : s.schedule) {
        bool due = k.byFrame ? s.frames >= k.frames : s.clock >= k.at;
        if (due) {
            for (char c : k.bytes) detail::pushKeyByte(static_cast<uint8_t>(c));
            released = true;
        } else {
            waiting.push_back(std::move(k));
        }
    }
    s.schedule = std::move(waiting);
    if (released) s.lastKeyActivity = s.clock;
}

void keepPicture(const detail::Adapter& a) {
    State& s = state();
    Picture& p = s.lastPicture;
    p.mode = a.mode;
    p.width = a.width;
    p.height = a.height;
    p.pixels.assign(a.pixels.begin(), a.pixels.begin() + a.width * a.height);
    p.dac = a.dac;
    s.havePicture = true;
}

uint8_t to8Bit(uint8_t v) { return static_cast<uint8_t>((v * 255 + 31) / 63); }

// libpng reports errors by longjmp, so this part holds no C++ objects.
bool writePngRows(FILE* f, int width, int height, png_colorp palette, int colours, png_bytepp rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, colours);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Indexed-colour PNG: the pixel values are the palette indices, so a reader
// gets back exactly what the program drew.
bool writePng(const std::string& path, const Picture& p) {
    int colours = p.mode == 18 ? 16 : 256;
    std::vector<png_color> palette(colours);
    for (int i = 0; i < colours; ++i) {
        palette[i].red = to8Bit(p.dac.entries[i][0]);
        palette[i].green = to8Bit(p.dac.entries[i][1]);
        palette[i].blue = to8Bit(p.dac.entries[i][2]);
    }
    std::vector<uint8_t> pixels(p.pixels);
    if (colours == 16)
        for (uint8_t& v : pixels) v &= 0x0F;
    std::vector<png_bytep> rows(p.height);
    for (int y = 0; y < p.height; ++y) rows[y] = pixels.data() + y * p.width;

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool written = writePngRows(f, p.width, p.height, palette.data(), colours, rows.data());
    return std::fclose(f) == 0 && written;
}

// The picture now on screen: the frame buffer in a graphics mode, otherwise
// the last graphics picture presented.
bool currentPicture(Picture& out) {
    const detail::Adapter& a = detail::adapter();
    if (isGraphicsMode(a.mode)) {
        out.mode = a.mode;
        out.width = a.width;
        out.height = a.height;
        out.pixels.assign(a.pixels.begin(), a.pixels.begin() + a.width * a.height);
        out.dac = a.dac;
        return true;
    }
    if (!state().havePicture) return false;
    out = state().lastPicture;
    return true;
}

void snapshot(const std::string& path) {
    if (!savePng(path)) std::fprintf(stderr, "%s: cannot write snapshot %s\n", programName(), path.c_str());
}

void snapExitPicture() {
    if (!state().snapExit.empty()) snapshot(state().snapExit);
}

struct KeyName {
    const char* name;
    const char* bytes;
    int length;
};

constexpr KeyName keyNames[] = {
    {"<enter>", "\r", 1}, {"<bs>", "\b", 1}, {"<esc>", "\x1b", 1}, {"<tab>", "\t", 1},
    {"<space>", " ", 1},
    {"<up>", "\0\x48", 2}, {"<down>", "\0\x50", 2}, {"<left>", "\0\x4b", 2}, {"<right>", "\0\x4d", 2},
    {"<home>", "\0\x47", 2}, {"<end>", "\0\x4f", 2}, {"<pgup>", "\0\x49", 2}, {"<pgdn>", "\0\x51", 2},
    {"<f1>", "\0\x3b", 2}, {"<f2>", "\0\x3c", 2}, {"<f3>", "\0\x3d", 2}, {"<f4>", "\0\x3e", 2},
    {"<f5>", "\0\x3f", 2}, {"<f6>", "\0\x40", 2}, {"<f7>", "\0\x41", 2}, {"<f8>", "\0\x42", 2},
    {"<f9>", "\0\x43", 2}, {"<f10>", "\0\x44", 2}, {"<f11>", "\0\x85", 2}, {"<f12>", "\0\x86", 2},
};

}  // namespace

bool parseNumber(std::string_view text, uint64_t& value) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc{} && end == text.data() + text.size();
}

namespace {

// Keys a timing token introduces, gathered until the next timing token.
struct PendingGroup {
    enum Timing { immediate, atTime, afterFrames } timing = immediate;
    uint64_t value = 0;
    std::string bytes;
};

void queueGroup(const PendingGroup& g) {
    if (g.bytes.empty()) return;
    switch (g.timing) {
    case PendingGroup::immediate: queueKeys(g.bytes); break;
    case PendingGroup::atTime: queueKeysAt(std::chrono::milliseconds(g.value), g.bytes); break;
    case PendingGroup::afterFrames: queueKeysAfterFrames(g.value, g.bytes); break;
    }
}

bool parseToken(std::string_view token, PendingGroup& group, std::vector<PendingGroup>& groups,
                std::string& error) {
    if (token.front() == '<') {
        for (const KeyName& k : keyNames)
            if (token == k.name) {
                group.bytes.append(k.bytes, k.length);
                return true;
            }
        error = "unknown key name '" + std::string(token) + "'";
        return false;
    }
    if (token.front() == '#') {
        uint64_t v = 0;
        if (!parseNumber(token.substr(1), v) || v > 255) {
            error = "bad byte '" + std::string(token) + "' (want #0 to #255 or #0x0 to #0xff)";
            return false;
        }
        group.bytes.push_back(static_cast<char>(v));
        return true;
    }
    if (token.front() == '@') {
        PendingGroup next;
        uint64_t v = 0;
        if (token.starts_with("@frame=") && parseNumber(token.substr(7), v)) {
            next.timing = PendingGroup::afterFrames;
        } else if (token.starts_with("@ms=") && parseNumber(token.substr(4), v)) {
            next.timing = PendingGroup::atTime;
        } else {
            error = "bad timing '" + std::string(token) + "' (want @frame=N or @ms=N)";
            return false;
        }
        next.value = v;
        groups.push_back(std::move(group));
        group = std::move(next);
        return true;
    }
    group.bytes.append(token);
    return true;
}

}  // namespace

void reset() {
    detail::resetAdapter();
    State& s = state();
    s.clock = Duration{0};
    s.frames = 0;
    s.schedule.clear();
    s.idleLimit = s.startIdleLimit;
    s.lastKeyActivity = Duration{0};
    s.havePicture = false;
    s.lastPicture = Picture{};
}

void queueKeys(std::string_view bytes) {
    for (char c : bytes) detail::pushKeyByte(static_cast<uint8_t>(c));
    state().lastKeyActivity = state().clock;
}

void queueKeysAt(Duration t, std::string_view bytes) {
    state().schedule.push_back({false, 0, t, std::string(bytes)});
}

void queueKeysAfterFrames(uint64_t frames, std::string_view bytes) {
    state().schedule.push_back({true, frames, Duration{0}, std::string(bytes)});
}

bool queueScript(std::string_view script, std::string& error) {
    std::vector<PendingGroup> groups;
    PendingGroup group;
    size_t pos = 0;
    while (pos < script.size()) {
        const char* blanks = " \t\r\n\f\v";
        size_t start = script.find_first_not_of(blanks, pos);
        if (start == std::string_view::npos) break;
        size_t end = script.find_first_of(blanks, start);
        if (end == std::string_view::npos) end = script.size();
        if (!parseToken(script.substr(start, end - start), group, groups, error)) return false;
        pos = end;
    }
    groups.push_back(std::move(group));
    for (const PendingGroup& g : groups) queueGroup(g);
    return true;
}

Duration virtualNow() { return state().clock; }

uint64_t framesPresented() { return state().frames; }

bool savePng(const std::string& path) {
    Picture p;
    return currentPicture(p) && writePng(path, p);
}

void setIdleLimit(Duration limit) { state().idleLimit = limit; }

void setRunIdleLimit(Duration limit) { state().idleLimit = state().startIdleLimit = limit; }

void snapAtFrame(uint64_t frame, std::string path) { state().snapFrames[frame] = std::move(path); }

void snapAtKeyRead(uint64_t read, std::string path) { state().snapKeys[read] = std::move(path); }

void snapAtExit(std::string path) {
    const bool first = state().snapExit.empty();
    state().snapExit = std::move(path);
    if (first && !state().snapExit.empty()) std::atexit(snapExitPicture);
}

}  // namespace dos::headless

namespace dos::host {

using namespace dos::headless;

detail::Duration now() { return state().clock; }

void sleepUntil(detail::Duration t) {
    if (t > state().clock) state().clock = t;
    releaseDueKeys();
}

void present(const detail::Adapter& adapter, uint64_t) {
    State& s = state();
    ++s.frames;
    if (isGraphicsMode(adapter.mode)) keepPicture(adapter);
    auto snap = s.snapFrames.find(s.frames);
    if (snap != s.snapFrames.end()) snapshot(snap->second);
    releaseDueKeys();
}

void pumpEvents() { releaseDueKeys(); }

// Leaving graphics keeps the last picture for --snap-exit, in case the
// program ends without returning from main.
void modeChanged(int16_t mode) {
    State& s = state();
    if (!isGraphicsMode(mode) && s.havePicture && !s.snapExit.empty()) snapshot(s.snapExit);
}

void keyRead(uint64_t index, uint8_t) {
    State& s = state();
    s.lastKeyActivity = s.clock;
    auto snap = s.snapKeys.find(index + 1);
    if (snap != s.snapKeys.end()) snapshot(snap->second);
}

void idle() {
    State& s = state();
    if (!s.schedule.empty() || s.clock - s.lastKeyActivity < s.idleLimit) return;
    std::fprintf(stderr, "%s: no key left to read for %lld s of virtual time; ending\n", programName(),
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(s.idleLimit).count()));
    std::exit(exitIdle);
}

}  // namespace dos::host
