// int86 of the period's <dos.h>: the software interrupts this layer answers,
// the mouse driver's and the BIOS video mode set.
#include <orvex/bios.h>
#include <orvex/compat/dos.h>
#include <orvex/mouse.h>

namespace {

constexpr int mouseDriverInterrupt = 0x33;
constexpr int videoInterrupt = 0x10;

}  // namespace

extern "C" int int86(int number, union REGS* in, union REGS* out) {
    REGS r = *in;
    r.x.cflag = 0;
    if (number == mouseDriverInterrupt) {
        const dos::MouseRegisters answer = dos::mouseInterrupt({r.x.ax, r.x.bx, r.x.cx, r.x.dx});
        r.x.ax = answer.ax;
        r.x.bx = answer.bx;
        r.x.cx = answer.cx;
        r.x.dx = answer.dx;
    } else if (number == videoInterrupt && r.h.ah == 0) {
        dos::biosSetVideoMode(r.h.al);
    } else {
        r.x.cflag = 1;
    }
    *out = r;
    return r.x.ax;
}
