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
#include "graphics/headless.h"
namespace dos::headless {
void reset() {}
void queueKeys(std::string_view) {}
void queueKeysAt(detail::Clock, std::string_view) {}
void queueKeysAfterFrames(uint64_t, std::string_view) {}
detail::Clock virtualNow() { return detail::Clock{0}; }
uint64_t framesPresented() { return 0; }
bool savePng(const std::string&) { return false; }
void setIdleLimit(detail::Clock) {}
}  // namespace dos::headless
