// The one adapter instance and the layer's start-up.
#include <cstdio>

#include "graphics/internal/adapter.h"
#include "graphics/internal/crt.h"

namespace dos::detail {

Adapter& adapter() {
    static Adapter instance;  // trivially destructible: safe in atexit handlers
    return instance;
}

uint8_t maskColour(int colour) {
    return static_cast<uint8_t>(adapter().mode == modeVga640x480x16 ? colour & 0x0F : colour & 0xFF);
}

ScreenView screenView() {
    const Adapter& a = adapter();
    ScreenView v;
    v.mode = a.mode;
    if (a.mode == modeText80x25) return v;
    v.width = a.width;
    v.height = a.height;
    v.pixels = a.pixels.data();
    v.dac = &a.dac;
    v.colours = a.mode == modeVga640x480x16 ? 16 : 256;
    return v;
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
