// The window host's one state, the process's preparations before anything
// opens, and the host's lines on standard error.
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>

#include "graphics/internal/process_start.h"
#include "graphics/window/sdl_host.h"

namespace dos::host::sdl {

HostState state;

namespace {

// First of all: no closed standard descriptor for the display's connection
// to take, and a write to a connection whose server has gone fails rather
// than ending the process by SIGPIPE, so the lost display is told and the
// clean-up runs.
const bool processPrepared = (detail::openClosedStandardDescriptors(), std::signal(SIGPIPE, SIG_IGN), true);

}  // namespace

const char* programName() { return program_invocation_short_name; }

void say(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "%s: %s\n", programName(), line);
}

}  // namespace dos::host::sdl
