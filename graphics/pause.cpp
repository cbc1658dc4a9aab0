// The pause: sleeps through the given time, presenting on the way.
#include <orvex/pause.h>
#include "graphics/internal/crt.h"

namespace dos {

void pause(std::chrono::nanoseconds duration) {
    detail::sleepPresentingUntil(detail::programNow() + duration);
}

}  // namespace dos
