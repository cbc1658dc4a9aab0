// The command line of the headless program variants. The programs' own main
// takes no arguments, so these are read before main, from .init_array. Only
// the program targets that link this object (orvex_program's "-headless"
// variants) read them; tests and benchmarks keep their own command lines.
//
// Every argument is checked before any file is made: a mistake later on the
// command line leaves an earlier --record's file as it was.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <orvex/headless.h>
#include "graphics/internal/process_start.h"

namespace dos::headless {

namespace {

constexpr int exitUsage = 2;
// A key script of this size is far more than any run types.
constexpr size_t maxKeyFileBytes = 4u << 20;
// Without --idle-limit a recording ends after this much idle virtual time,
// not after the default: each minute of a stream takes gigabytes.
constexpr auto recordingIdleLimit = std::chrono::seconds(60);

[[noreturn]] void usageError(const std::string& message) {
    const char* name = program_invocation_short_name;
    std::fprintf(stderr, "%s: %s\n", name, message.c_str());
    std::fprintf(stderr,
                 "usage: %s [--keys SCRIPT] [--keys-file FILE] [--snap-frame N:FILE]"
                 " [--snap-key K:FILE] [--snap-exit FILE] [--idle-limit SECONDS]"
                 " [--record FILE|-]\n"
                 "status %d: a bad argument; %d: a snapshot or the recording could not be written;"
                 " %d: no key left within the idle limit\n",
                 name, exitUsage, exitOutputFailed, exitIdle);
    std::exit(exitUsage);
}

// The whole file, or an error (a directory, say, opens but cannot be read).
bool readKeyFile(const std::string& path, std::string& text, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() <= maxKeyFileBytes) text.append(buf, n);
        const bool failed = std::ferror(f) != 0;
        const int readErrno = errno;
        std::fclose(f);
        if (text.size() > maxKeyFileBytes) {
            error = "key file " + path + " holds more than " + std::to_string(maxKeyFileBytes >> 20) +
                    " MiB; a key script is far smaller";
            return false;
        }
        if (!failed) return true;
        errno = readErrno;
    }
    error = "cannot read key file " + path + ": " + std::strerror(errno);
    return false;
}

void addScript(std::string_view script) {
    std::string error;
    if (!queueScript(script, error)) usageError("key script: " + error);
}

// "N:FILE" with N from 1.
void addSnap(void (*snapAt)(uint64_t, std::string), const std::string& option, std::string_view value) {
    auto colon = value.find(':');
    uint64_t n = 0;
    if (colon == std::string_view::npos || !parseNumber(value.substr(0, colon), n) || n == 0 ||
        colon + 1 == value.size())
        usageError(option + " wants N:FILE with N from 1, got '" + std::string(value) + "'");
    snapAt(n, std::string(value.substr(colon + 1)));
}

// The end of every run: the outputs written at exit, and the status that
// says whether each output was written whole. A status of the program's
// own other than 0 stands; the idle end gives way to the failed output.
void endRun(int status, void*) {
    if (finishRun() || (status != 0 && status != exitIdle)) return;
    // exit() would flush these after the handlers; _exit() does not.
    std::fflush(nullptr);
    _exit(exitOutputFailed);
}

void readArguments(int argc, char** argv, char**) {
    // Before any file is opened: a closed standard output must not become
    // the recording.
    detail::openClosedStandardDescriptors();
    std::string record;
    bool idleLimitGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        std::string value;
        auto eq = option.find('=');
        if (option.starts_with("--") && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option.resize(eq);
        } else if (option.starts_with("--") && i + 1 < argc) {
            value = argv[++i];
        } else {
            usageError(option.starts_with("--") ? option + " wants a value" : "unknown argument '" + option + "'");
        }
        if (option == "--keys") {
            addScript(value);
        } else if (option == "--keys-file") {
            std::string text, error;
            if (!readKeyFile(value, text, error)) usageError(error);
            addScript(text);
        } else if (option == "--snap-frame") {
            addSnap(snapAtFrame, option, value);
        } else if (option == "--snap-key") {
            addSnap(snapAtKeyRead, option, value);
        } else if (option == "--snap-exit") {
            if (value.empty()) usageError("--snap-exit wants a file name");
            snapAtExit(value);
        } else if (option == "--record") {
            if (value.empty()) usageError("--record wants a file name or -");
            if (!record.empty()) usageError("--record may be given once");
            record = value;
        } else if (option == "--idle-limit") {
            uint64_t seconds = 0;
            if (!parseNumber(value, seconds) || seconds > maxVirtualSeconds)
                usageError("--idle-limit wants whole seconds up to " + std::to_string(maxVirtualSeconds) + ", got '" +
                           value + "'");
            setRunIdleLimit(std::chrono::seconds(seconds));
            idleLimitGiven = true;
        } else {
            usageError("unknown argument '" + option + "'");
        }
    }
    // A file-size limit shows as a failed write, told and counted, rather
    // than ending the run unannounced.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!record.empty()) {
        std::string error;
        if (!recordTo(record, error)) usageError(error);
        if (!idleLimitGiven) setRunIdleLimit(recordingIdleLimit);
    }
    on_exit(endRun, nullptr);
}

// glibc calls .init_array entries with the program's argc, argv and envp.
[[gnu::section(".init_array"), gnu::used]] void (*const readArgumentsAtStart)(int, char**, char**) =
    readArguments;

}  // namespace

}  // namespace dos::headless
