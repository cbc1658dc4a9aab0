// PLACEHOLDER: replaced by the host implementation.
#include "graphics/host.h"
namespace dos::host {
detail::Clock now() { return detail::Clock{0}; }
void sleepUntil(detail::Clock) {}
void present(const detail::Adapter&, uint64_t) {}
void pumpEvents() {}
void modeChanged(int16_t) {}
void keyRead(uint64_t, uint8_t) {}
void idle() {}
}  // namespace dos::host
