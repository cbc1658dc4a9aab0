/* The console's keyboard and the I/O ports under the names period sources
   use, with C linkage: include <conio.h> from C or C++. */
#ifndef ORVEX_COMPAT_CONIO_H
#define ORVEX_COMPAT_CONIO_H

#ifdef __cplusplus
extern "C" {
#endif

/* Non-zero while a key byte waits; consumes nothing. */
int kbhit(void);
/* The next key byte, waiting for one; an extended key gives 0, then its
   scan code. getche echoes an ordinary key's byte to standard output. */
int getch(void);
int getche(void);

/* Port I/O: a byte, or a word as its low byte at port and its high byte at
   port + 1. outp and outpw return what they wrote. */
int inp(unsigned port);
unsigned inpw(unsigned port);
int outp(unsigned port, int value);
unsigned outpw(unsigned port, unsigned value);

#ifdef __cplusplus
}
#endif

#endif
