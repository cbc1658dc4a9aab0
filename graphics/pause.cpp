// The pause: sleeps through the given time, presenting on the way.
#include "graphics/pause.h"
#include "graphics/internal/adapter.h"
#include "graphics/internal/host.h"

namespace dos {

void pause(std::chrono::nanoseconds duration) {
    detail::sleepPresentingUntil(host::now() + duration);
}

}  // namespace dos
