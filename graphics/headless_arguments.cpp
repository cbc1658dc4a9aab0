// The command line of the headless program variants, read before main (see
// readArgumentsAtStart at the end). Only what links this object reads them:
// the "-headless" variants of orvex_program and the installed headless
// library; tests and benchmarks keep their own command lines.
//
// Every argument is checked before any file is made: a mistake later on the
// command line leaves an earlier --record's file as it was.
#include <getopt.h>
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

const char* programName() { return program_invocation_short_name; }

[[noreturn]] void usageError(const std::string& message) {
    const char* name = programName();
    std::fprintf(stderr, "%s: %s\n", name, message.c_str());
    std::fprintf(stderr,
                 "usage: %s [--keys SCRIPT] [--keys-file FILE|-] [--snap-frame N:FILE]"
                 " [--snap-key K:FILE] [--snap-exit FILE] [--idle-limit SECONDS]"
                 " [--record FILE|-] [-- PROGRAM'S OWN ARGUMENTS]\n"
                 "status %d: a bad argument; %d: a snapshot or the recording could not be written;"
                 " %d: no key read within the idle limit\n",
                 name, exitUsage, exitOutputFailed, exitIdle);
    std::exit(exitUsage);
}

// The whole file, "-" standard input, or an error (a directory, say, opens
// but cannot be read).
bool readKeyFile(const std::string& path, std::string& text, std::string& error) {
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "standard input" : printableText(path);
    FILE* f = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (f) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() <= maxKeyFileBytes) text.append(buf, n);
        const bool failed = std::ferror(f) != 0;
        const int readErrno = errno;
        if (!standardInput) std::fclose(f);
        if (text.size() > maxKeyFileBytes) {
            error = "key file " + name + " holds more than " + std::to_string(maxKeyFileBytes >> 20) +
                    " MiB; a key script is far smaller";
            return false;
        }
        if (!failed) return true;
        errno = readErrno;
    }
    error = "cannot read key file " + name + ": " + std::strerror(errno);
    return false;
}

void addScript(std::string_view script) {
    std::string error;
    if (!queueScript(script, error)) usageError("key script: " + error);
}

// "N:FILE" with N from 1.
void addSnap(void (*snapAt)(uint64_t, std::string), const char* option, std::string_view value) {
    auto colon = value.find(':');
    uint64_t n = 0;
    if (colon == std::string_view::npos || !parseNumber(value.substr(0, colon), n) || n == 0 ||
        colon + 1 == value.size())
        usageError(std::string(option) + " wants N:FILE with N from 1, got '" + printableText(value) + "'");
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

enum Option { keys, keysFile, snapFrame, snapKey, snapExit, idleLimit, record };

constexpr option options[] = {
    {"keys", required_argument, nullptr, keys},
    {"keys-file", required_argument, nullptr, keysFile},
    {"snap-frame", required_argument, nullptr, snapFrame},
    {"snap-key", required_argument, nullptr, snapKey},
    {"snap-exit", required_argument, nullptr, snapExit},
    {"idle-limit", required_argument, nullptr, idleLimit},
    {"record", required_argument, nullptr, record},
    {nullptr, 0, nullptr, 0},
};

void readArguments(int argc, char** argv, char**) {
    // Before any file is opened: a closed standard output must not become
    // the recording.
    detail::openClosedStandardDescriptors();
    std::string recordPath;
    bool idleLimitGiven = false;
    // getopt's own state is left as it found it, for a program that reads
    // its arguments too. "+": no reordering of argv, the first word that is
    // no option ends the scan; ":": a missing value is told apart.
    const int givenOptind = optind, givenOpterr = opterr;
    opterr = 0;
    int c;
    int scanned = optind;  // where the words getopt has taken end
    while ((c = getopt_long(argc, argv, "+:", options, nullptr)) != -1) {
        scanned = optind;
        const std::string value = optarg ? optarg : "";
        switch (c) {
        case keys: addScript(value); break;
        case keysFile: {
            std::string text, error;
            if (!readKeyFile(value, text, error)) usageError(error);
            addScript(text);
            break;
        }
        case snapFrame: addSnap(snapAtFrame, "--snap-frame", value); break;
        case snapKey: addSnap(snapAtKeyRead, "--snap-key", value); break;
        case snapExit:
            if (value.empty()) usageError("--snap-exit wants a file name");
            snapAtExit(value);
            break;
        case record:
            if (value.empty()) usageError("--record wants a file name or -");
            if (!recordPath.empty()) usageError("--record may be given once");
            recordPath = value;
            break;
        case idleLimit: {
            uint64_t seconds = 0;
            if (!parseNumber(value, seconds) || seconds > maxVirtualSeconds)
                usageError("--idle-limit wants whole seconds up to " + std::to_string(maxVirtualSeconds) + ", got '" +
                           printableText(value) + "'");
            setRunIdleLimit(std::chrono::seconds(seconds));
            idleLimitGiven = true;
            break;
        }
        case ':': usageError(printableText(argv[optind - 1]) + " wants a value");
        default:  // '?': not an option of ours, or an abbreviation of two
            usageError("unknown argument '" +
                       (optopt ? std::string("-") + char(optopt) : printableText(argv[optind - 1])) + "'");
        }
    }
    // A program of its own arguments takes those after "--"; what comes
    // before is the host's.
    const bool programArguments = optind == scanned + 1 && std::strcmp(argv[scanned], "--") == 0;
    if (optind < argc && !programArguments) usageError("unknown argument '" + printableText(argv[optind]) + "'");
    optind = givenOptind;
    opterr = givenOpterr;
    // A file-size limit shows as a failed write, told and counted, rather
    // than ending the run unannounced.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!recordPath.empty()) {
        // The arguments were right; the file is what failed, as any output
        // that cannot be written: status 3, at once, as nothing of the run
        // could be recorded.
        std::string error;
        if (!recordTo(recordPath, error)) {
            std::fprintf(stderr, "%s: %s\n", programName(), error.c_str());
            std::exit(exitOutputFailed);
        }
        if (!idleLimitGiven) setRunIdleLimit(recordingIdleLimit);
    }
    on_exit(endRun, nullptr);
}

// The start-up hook: the programs' own main takes no arguments, so the
// arguments are read before it. glibc calls each function of an object's
// .init_array with the process's argc, argv and envp, for the executable's
// own and for every shared object's alike (at its load, before the
// executable's initialisers and main), so the hook works both linked into a
// "-headless" program and from liborvex-graphics-headless.so. It runs before
// other static initialisers may have, which is why the state it sets (the
// host's, the key buffer) is function-local. Other C libraries need not pass
// the arguments: this object is linked on glibc only.
[[gnu::section(".init_array"), gnu::used]] void (*const readArgumentsAtStart)(int, char**, char**) =
    readArguments;

}  // namespace

}  // namespace dos::headless

// Nothing calls into this object: from a static archive the linker takes it
// only when asked for this name, which the headless library's pkg-config
// flags for static linking do (-Wl,--undefined=orvex_headless_arguments).
extern "C" [[gnu::used]] const int orvex_headless_arguments = 1;
