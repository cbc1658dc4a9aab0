// The C-linkage names of <conio.h>, over the console (keyboard.cpp) and
// the ports (vga.cpp).
#include <conio.h>

#include <cstdio>

#include <orvex/keyboard.h>
#include <orvex/vga.h>

namespace {
bool scanCodeNext = false;  // getche's last byte was an extended key's 0
}  // namespace

extern "C" {

int kbhit(void) { return dos::kbhit(); }
int getch(void) { return dos::getch(); }

// The 0 of an extended key and the scan code after it are not echoed.
int getche(void) {
    const int c = dos::getch();
    if (!scanCodeNext && c != 0) {
        std::putchar(c);
        std::fflush(stdout);
    }
    scanCodeNext = !scanCodeNext && c == 0;
    return c;
}

int inp(unsigned port) { return dos::inp(static_cast<uint16_t>(port)); }

unsigned inpw(unsigned port) {
    const unsigned low = dos::inp(static_cast<uint16_t>(port));
    return low | (unsigned{dos::inp(static_cast<uint16_t>(port + 1))} << 8);
}

int outp(unsigned port, int value) {
    dos::outp(static_cast<uint16_t>(port), static_cast<uint8_t>(value));
    return value & 0xFF;
}

unsigned outpw(unsigned port, unsigned value) {
    dos::outp(static_cast<uint16_t>(port), static_cast<uint8_t>(value & 0xFF));
    dos::outp(static_cast<uint16_t>(port + 1), static_cast<uint8_t>((value >> 8) & 0xFF));
    return value & 0xFFFF;
}

}  // extern "C"
