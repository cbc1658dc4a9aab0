// BIOS video service 0: graphics modes go through the library's mode set;
// mode 3 returns to a cleared text screen with the cursor at the top left.
#include "graphics/bios.h"
#include "graphics/internal/adapter.h"
#include "graphics/internal/host.h"
#include "graphics/internal/text_screen.h"
#include "graphics/library.h"

namespace dos {

void biosSetVideoMode(uint8_t mode) {
    if (mode != modeText80x25) {
        _setvideomode(mode);
        return;
    }
    detail::Adapter& a = detail::adapter();
    a.mode = modeText80x25;
    a.width = 0;
    a.height = 0;
    detail::clearTextScreen();
    a.modeSetAt = host::now();
    a.refreshesShown = 0;
    host::modeChanged(a.mode);
}

}  // namespace dos
