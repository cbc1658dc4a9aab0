// The headless host: no OS window, a virtual clock that moves only when the
// program sleeps, keys from a script (read by headless_key_script.cpp),
// pictures written as indexed PNG files and recordings as YUV4MPEG2 streams.
// The headless program variants set it up from their command line
// (headless_arguments.cpp); tests drive it through headless.h.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <orvex/headless.h>
#include "graphics/internal/host.h"
#include "graphics/internal/mouse.h"
#include "graphics/internal/picture.h"
#include "graphics/internal/crt.h"
#include "graphics/internal/screenshot.h"
#include "graphics/internal/y4m.h"

namespace dos::headless {

namespace {

using detail::Duration;

constexpr Duration defaultIdleLimit = std::chrono::seconds(600);

struct ScheduledKeys {
    bool byFrame;    // released by frame count, else by virtual time
    uint64_t frames;
    Duration at;
    std::string bytes;
    std::vector<MouseAction> mouse;  // done before the bytes are pushed
};

struct State {
    Duration clock{0};
    uint64_t frames = 0;
    std::vector<ScheduledKeys> schedule;
    Duration idleLimit = defaultIdleLimit;
    Duration startIdleLimit = defaultIdleLimit;  // as given on the command line
    Duration lastKeyActivity{0};  // last time a key was released or read
    // Pictures still to take: frame number from 1 -> file, key read number
    // from 1 -> file. Each is removed once taken; what is left at the end
    // was never taken.
    std::multimap<uint64_t, std::string> snapFrames;
    std::multimap<uint64_t, std::string> snapKeys;
    uint64_t keysRead = 0;
    std::string snapExit;
    bool outputFailed = false;  // a snapshot or the recording was not written whole
    bool pictureSeen = true;    // as a window host's picture may not be
    uint64_t sleeps = 0;        // sleepWithoutPresentingUntil calls: the wake-ups
};

// Function-local so that it is ready when the arguments are read, which
// happens before the other static initialisers have run, and never
// destroyed, so that it still stands when the run ends within exit().
State& state() {
    static State& s = *new State;
    return s;
}

const char* programName() { return program_invocation_short_name; }

void doMouseAction(const MouseAction& m) {
    const auto button = static_cast<detail::MouseButton>(m.button);
    switch (m.kind) {
    case MouseAction::move: detail::mouseMovedToDriver(m.x, m.y); break;
    case MouseAction::press: detail::mouseButtonChanged(button, true); break;
    case MouseAction::release: detail::mouseButtonChanged(button, false); break;
    }
}

// Moves scheduled keys whose time or frame has come into the key buffer,
// and does their mouse actions, in script order.
void releaseDueKeys() {
    State& s = state();
    std::vector<ScheduledKeys> waiting;
    bool released = false;
    for (ScheduledKeys& k : s.schedule) {
        bool due = k.byFrame ? s.frames >= k.frames : s.clock >= k.at;
        if (due) {
            for (const MouseAction& m : k.mouse) doMouseAction(m);
            for (char c : k.bytes) detail::pushKeyByte(static_cast<uint8_t>(c));
            released = true;
        } else {
            waiting.push_back(std::move(k));
        }
    }
    s.schedule = std::move(waiting);
    if (released) s.lastKeyActivity = s.clock;
}

// The picture into path, replacing what is there; false (with errno) if
// it was not written whole, and the file is removed then. The picture is
// copied before the file is made, so that no memory for it leaves no file.
bool writeSnapshot(const std::string& path, int& error) {
    try {
        const detail::Picture picture = detail::copyPicture(detail::screenView());
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = errno;
            return false;
        }
        return detail::writePictureFile(fd, path, picture, {}, error);
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
        return false;
    }
}

void snapshot(const std::string& path) {
    int error = 0;
    if (writeSnapshot(path, error)) return;
    state().outputFailed = true;
    std::fprintf(stderr, "%s: cannot write snapshot %s: %s\n", programName(), path.c_str(),
                 error ? std::strerror(error) : "write failed");
}

// Takes the pictures requested for number n of snaps, and forgets them.
void takeSnapshots(std::multimap<uint64_t, std::string>& snaps, uint64_t n) {
    auto [first, last] = snaps.equal_range(n);
    for (auto it = first; it != last; ++it) snapshot(it->second);
    snaps.erase(first, last);
}

// A picture requested by refresh or key read that the run never came to is
// a failed output too: told, and the run's status says so.
void reportSnapshotsNotTaken() {
    State& s = state();
    for (const auto& [frame, path] : s.snapFrames)
        std::fprintf(stderr, "%s: snapshot %s not taken: refresh %llu was never presented (the run presented %llu)\n",
                     programName(), path.c_str(), static_cast<unsigned long long>(frame),
                     static_cast<unsigned long long>(s.frames));
    for (const auto& [read, path] : s.snapKeys)
        std::fprintf(stderr, "%s: snapshot %s not taken: key read %llu never came (the program read %llu keys)\n",
                     programName(), path.c_str(), static_cast<unsigned long long>(read),
                     static_cast<unsigned long long>(s.keysRead));
    if (!s.snapFrames.empty() || !s.snapKeys.empty()) s.outputFailed = true;
    s.snapFrames.clear();
    s.snapKeys.clear();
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
    s.snapFrames.clear();
    s.snapKeys.clear();
    s.keysRead = 0;
    s.outputFailed = false;
    s.pictureSeen = true;
    s.sleeps = 0;
}

void queueKeys(std::string_view bytes) {
    for (char c : bytes) detail::pushKeyByte(static_cast<uint8_t>(c));
    state().lastKeyActivity = state().clock;
}

void queueKeysAt(Duration t, std::string_view bytes) {
    state().schedule.push_back({false, 0, t, std::string(bytes), {}});
}

void queueKeysAfterFrames(uint64_t frames, std::string_view bytes) {
    state().schedule.push_back({true, frames, Duration{0}, std::string(bytes), {}});
}

void queueMouse(std::vector<MouseAction> actions) {
    state().schedule.push_back({true, 0, Duration{0}, {}, std::move(actions)});
}

void queueMouseAt(Duration t, std::vector<MouseAction> actions) {
    state().schedule.push_back({false, 0, t, {}, std::move(actions)});
}

void queueMouseAfterFrames(uint64_t frames, std::vector<MouseAction> actions) {
    state().schedule.push_back({true, frames, Duration{0}, {}, std::move(actions)});
}

Duration virtualNow() { return state().clock; }

uint64_t framesPresented() { return state().frames; }

void setPictureSeen(bool seen) { state().pictureSeen = seen; }

uint64_t sleepsTaken() { return state().sleeps; }

// What the monitor shows now: the frame buffer, or the text screen in text
// mode.
bool savePng(const std::string& path) {
    int error = 0;
    return writeSnapshot(path, error);
}

void setIdleLimit(Duration limit) { state().idleLimit = limit; }

void setRunIdleLimit(Duration limit) { state().idleLimit = state().startIdleLimit = limit; }

void snapAtFrame(uint64_t frame, std::string path) { state().snapFrames.emplace(frame, std::move(path)); }

void snapAtKeyRead(uint64_t read, std::string path) { state().snapKeys.emplace(read, std::move(path)); }

void snapAtExit(std::string path) { state().snapExit = std::move(path); }

// ---- Recording -------------------------------------------------------------

namespace {

struct Recording {
    std::string path;
    int fd = -1;  // open from recordTo to stopRecording
    // Null once the stream has stopped on a failure: a failed write, or no
    // memory for a frame (the frames written stay in the file).
    std::unique_ptr<detail::Y4mRecorder> recorder;
    bool reported = false;  // a write failure has been reported
};

Recording& recording() {
    static Recording& r = *new Recording;  // never destroyed, as state()
    return r;
}

void reportRecordingFailure(int error) {
    Recording& r = recording();
    state().outputFailed = true;
    if (r.reported) return;
    r.reported = true;
    std::fprintf(stderr, "%s: cannot write recording %s: %s; recording stopped\n", programName(), r.path.c_str(),
                 std::strerror(error));
}

void recordRefresh(const detail::ScreenView& screen, uint64_t refresh) {
    Recording& r = recording();
    if (!r.recorder) return;
    try {
        if (r.recorder->present(screen, detail::refreshStart(refresh))) return;
        reportRecordingFailure(r.recorder->error());
    } catch (const std::bad_alloc&) {
        reportRecordingFailure(ENOMEM);
        r.recorder.reset();
    }
}

}  // namespace

bool recordTo(const std::string& path, std::string& error) {
    Recording& r = recording();
    if (r.fd >= 0) {
        error = "only one recording at a time";
        return false;
    }
    int fd = -1;
    if (path == "-") {
        // The stream keeps the file standard output had; what the program
        // writes to standard output goes to standard error instead.
        fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        if (fd >= 0 && dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
            close(fd);
            fd = -1;
        }
    } else {
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    if (fd < 0) {
        error = "cannot write recording " + printableText(path) + ": " + std::strerror(errno);
        return false;
    }
    r.path = path == "-" ? "to standard output" : path;
    r.fd = fd;
    r.recorder = std::make_unique<detail::Y4mRecorder>(fd);
    r.reported = false;
    return true;
}

bool stopRecording() {
    Recording& r = recording();
    if (r.fd < 0) return true;
    bool ok = !r.reported;
    if (r.recorder) {
        bool finished = false;
        try {
            finished = r.recorder->finish();
        } catch (const std::bad_alloc&) {
            errno = ENOMEM;
        }
        if (!finished) {
            reportRecordingFailure(r.recorder->error() ? r.recorder->error() : errno);
            ok = false;
        }
        if (finished && !r.recorder->started())
            std::fprintf(stderr, "%s: recording %s holds no frames: nothing was shown\n", programName(),
                         r.path.c_str());
    }
    if (close(r.fd) != 0 && ok) {
        ok = false;
        state().outputFailed = true;
        std::fprintf(stderr, "%s: cannot write recording %s: %s\n", programName(), r.path.c_str(),
                     std::strerror(errno));
    }
    r.recorder.reset();
    r.fd = -1;
    return ok;
}

bool finishRun() {
    if (!state().snapExit.empty()) snapshot(state().snapExit);
    stopRecording();
    reportSnapshotsNotTaken();
    return !state().outputFailed;
}

}  // namespace dos::headless

namespace dos::host {

using namespace dos::headless;

detail::Duration now() { return state().clock; }

void sleepWithoutPresentingUntil(detail::Duration t) {
    ++state().sleeps;
    if (t > state().clock) state().clock = t;
    releaseDueKeys();
}

void present(const detail::ScreenView& screen, uint64_t refresh) {
    recordRefresh(screen, refresh);
    State& s = state();
    ++s.frames;
    takeSnapshots(s.snapFrames, s.frames);
    releaseDueKeys();
}

void pumpEvents() { releaseDueKeys(); }

bool pictureSeen() { return state().pictureSeen; }

void modeChanged(int16_t) {}

void keyRead(uint64_t index, uint8_t) {
    State& s = state();
    s.lastKeyActivity = s.clock;
    s.keysRead = index + 1;
    takeSnapshots(s.snapKeys, s.keysRead);
}

// The idle limit holds whatever the program waits for: keys scheduled
// further ahead than it do not keep a run going (a key at refresh 10^8
// would take hours of full-speed running to reach).
void idle() {
    State& s = state();
    if (s.clock - s.lastKeyActivity < s.idleLimit) return;
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(s.idleLimit).count();
    if (s.schedule.empty()) {
        std::fprintf(stderr, "%s: no key left to read for %lld s of virtual time; ending\n", programName(), seconds);
    } else {
        const ScheduledKeys& next = s.schedule.front();
        const std::string due =
            next.byFrame ? "refresh " + std::to_string(next.frames)
                         : std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(next.at).count()) +
                               " ms";
        std::fprintf(stderr,
                     "%s: no key to read for %lld s of virtual time, the idle limit, while the next keys are due at"
                     " %s; ending\n",
                     programName(), seconds, due.c_str());
    }
    std::exit(exitIdle);
}

}  // namespace dos::host
