// Control of the headless host, for tests: keys in, virtual time, pictures
// out. Only linked into headless builds.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos::headless {

// Virtual time, in the layer's clock unit.
using Duration = std::chrono::nanoseconds;

// Back to program start: text mode, clock 0, empty key buffer and script,
// no pictures requested by frame or key read.
void reset();
// Key bytes that become available now, at a virtual time, or once the given
// number of refreshes have been presented since program start.
void queueKeys(std::string_view bytes);
void queueKeysAt(Duration t, std::string_view bytes);
void queueKeysAfterFrames(uint64_t frames, std::string_view bytes);
Duration virtualNow();
uint64_t framesPresented();
// Whether the picture counts as seen (it does from reset()): unseen, the
// layer presents nothing and its waits run ahead, as for a hidden window.
void setPictureSeen(bool seen);
// The host's sleeps since reset(): the processor's wake-ups in a real host.
uint64_t sleepsTaken();
// Writes the current picture as an indexed-colour PNG (palette in the file).
// A file not written whole is removed again.
bool savePng(const std::string& path);
// Queues the keys of a key script (the headless variant's --keys format).
// On an unknown token returns false and describes it in error.
bool queueScript(std::string_view script, std::string& error);
// What a key script does with the mouse: the pointer moved to driver
// coordinates (x 0 to 639, y from 0 down the mode's rows), a button (0
// left, 1 right, 2 middle) pressed or released.
struct MouseAction {
    enum Kind : uint8_t { move, press, release } kind = move;
    uint16_t x = 0, y = 0;
    uint8_t button = 0;
};
// Mouse actions done in order once released: at the next poll, at a virtual
// time, or once the given number of refreshes have been presented.
void queueMouse(std::vector<MouseAction> actions);
void queueMouseAt(Duration t, std::vector<MouseAction> actions);
void queueMouseAfterFrames(uint64_t frames, std::vector<MouseAction> actions);
// Virtual time the program may poll with no key to read before the run
// ends with status 124, keys scheduled later or not.
void setIdleLimit(Duration limit);

// What the headless program variants' command line sets (see
// headless_arguments.cpp), and how their runs end.
// Statuses of the run's own: no key left to read within the idle limit; an
// output (a snapshot, the recording) could not be written whole.
constexpr int exitIdle = 124;
constexpr int exitOutputFailed = 3;
// The idle limit for the whole run, kept across reset().
void setRunIdleLimit(Duration limit);
// Pictures written when refresh `frame` (from 1) is presented, when key
// read `read` (from 1) happens, and when the program ends (by finishRun).
void snapAtFrame(uint64_t frame, std::string path);
void snapAtKeyRead(uint64_t read, std::string path);
void snapAtExit(std::string path);
// Decimal, or hexadecimal after 0x; the whole text must be the number.
bool parseNumber(std::string_view text, uint64_t& value);
// Text for a message on a terminal: bytes outside printable ASCII as \xHH
// and a backslash doubled, so that no control byte reaches the terminal.
std::string printableText(std::string_view text);
// Records every refresh presented from now on as a YUV4MPEG2 stream into
// path, or with "-" into standard output, whose file then becomes the
// stream's alone: the program's own standard output goes to standard error.
// A file is created (or emptied) only now. The stream is completed by
// stopRecording() or finishRun(). On failure returns false and describes
// it in error.
bool recordTo(const std::string& path, std::string& error);
// Writes the last frame and closes the stream; false if a write failed.
bool stopRecording();
// The run's end: writes the exit picture and completes the recording.
// False if any output of the run, these or a snapshot taken earlier, could
// not be written whole (each failure has been told on standard error).
bool finishRun();
// The longest virtual time a duration argument may give: what the clock,
// in nanoseconds, can hold.
constexpr uint64_t maxVirtualSeconds = uint64_t(Duration::max().count()) / 1'000'000'000;
constexpr uint64_t maxVirtualMilliseconds = uint64_t(Duration::max().count()) / 1'000'000;

}  // namespace dos::headless
