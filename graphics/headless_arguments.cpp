// The command line of the headless program variants. The programs' own main
// takes no arguments, so these are read before main, from .init_array. Only
// the program targets that link this object (orvex_program's "-headless"
// variants) read them; tests and benchmarks keep their own command lines.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "graphics/headless.h"

namespace dos::headless {

namespace {

constexpr int exitUsage = 2;

[[noreturn]] void usageError(const std::string& message) {
    const char* name = program_invocation_short_name;
    std::fprintf(stderr, "%s: %s\n", name, message.c_str());
    std::fprintf(stderr,
                 "usage: %s [--keys SCRIPT] [--keys-file FILE] [--snap-frame N:FILE]"
                 " [--snap-key K:FILE] [--snap-exit FILE] [--idle-limit SECONDS]"
                 " [--record FILE|-]\n",
                 name);
    std::exit(exitUsage);
}

// The whole file, or an error (a directory, say, opens but cannot be read).
bool readWholeFile(const std::string& path, std::string& text, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        const bool failed = std::ferror(f) != 0;
        const int readErrno = errno;
        std::fclose(f);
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

void readArguments(int argc, char** argv, char**) {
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
            if (!readWholeFile(value, text, error)) usageError(error);
            addScript(text);
        } else if (option == "--snap-frame") {
            addSnap(snapAtFrame, option, value);
        } else if (option == "--snap-key") {
            addSnap(snapAtKeyRead, option, value);
        } else if (option == "--snap-exit") {
            snapAtExit(value);
        } else if (option == "--record") {
            std::string error;
            if (value.empty() || !recordTo(value, error))
                usageError(value.empty() ? "--record wants a file name or -" : error);
        } else if (option == "--idle-limit") {
            uint64_t seconds = 0;
            if (!parseNumber(value, seconds) || seconds > maxVirtualSeconds)
                usageError("--idle-limit wants whole seconds up to " + std::to_string(maxVirtualSeconds) + ", got '" +
                           value + "'");
            setRunIdleLimit(std::chrono::seconds(seconds));
        } else {
            usageError("unknown argument '" + option + "'");
        }
    }
}

// glibc calls .init_array entries with the program's argc, argv and envp.
[[gnu::section(".init_array"), gnu::used]] void (*const readArgumentsAtStart)(int, char**, char**) =
    readArguments;

}  // namespace

}  // namespace dos::headless
