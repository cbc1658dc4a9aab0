/* The period's <dos.h>, as far as programs on this layer reach it: software
   interrupts through int86 with the registers in a union REGS. The mouse
   driver (0x33) and the BIOS video mode set (0x10, ah 0) answer; other
   interrupts return their registers unchanged with the carry flag set.
   C and C++ alike. */
#ifndef ORVEX_COMPAT_DOS_H
#define ORVEX_COMPAT_DOS_H

/* The registers, as words and as their low and high bytes. */
struct WORDREGS {
    unsigned short ax, bx, cx, dx, si, di, cflag;
};
struct BYTEREGS {
    unsigned char al, ah, bl, bh, cl, ch, dl, dh;
};
union REGS {
    struct WORDREGS x;
    struct BYTEREGS h;
};

#ifdef __cplusplus
extern "C" {
#endif

/* Calls interrupt `number` with *in; puts the registers it answers with in
   *out (which may be in) and returns their ax. */
int int86(int number, union REGS* in, union REGS* out);

#ifdef __cplusplus
}
#endif

#endif
