// PLACEHOLDER: replaced by the adapter, CRT and console implementation.
#include "graphics/adapter.h"
#include "graphics/console.h"

namespace dos::detail {
// Built on the first call, so it is ready even when another file's static initialiser asks for it;
// later calls return the same object.
Adapter& adapter() { static Adapter a; return a; }
Clock refreshPeriod() { return Clock{14268}; }
void service() {}
void sleepUntil(Clock) {}
void pushKeyByte(uint8_t) {}
void clearKeyBuffer() {}
void windowClosed() {}
}  // namespace dos::detail
namespace dos {
int kbhit() { return 0; }
int getch() { return 0; }
void biosSetVideoMode(uint8_t) {}
// Points into the shared adapter's own pixels, so writes change them directly and the caller must
// not free it.
uint8_t* vgaFrameBuffer() { return detail::adapter().pixels.data(); }
uint8_t inp(uint16_t) { return 0; }
void outp(uint16_t, uint8_t) {}
void pause(std::chrono::nanoseconds) {}
void setWindowCloseAction(WindowCloseAction) {}
}  // namespace dos
