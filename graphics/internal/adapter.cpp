// The one adapter instance and the layer's start-up.
#include <cstdio>

#include "graphics/internal/adapter.h"
#include "graphics/internal/crt.h"

namespace dos::detail {

Adapter& adapter() {
    static Adapter instance;  // trivially destructible: safe in atexit handlers
    return instance;
}

void resetAdapter() {
    adapter() = Adapter{};
    resetConsole();
    resetPorts();
}

namespace {
// Programs type text piece by piece (credits, prompts); each piece must show
// as soon as it is written.
const bool stdoutUnbuffered = [] {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return true;
}();
}  // namespace

}  // namespace dos::detail
