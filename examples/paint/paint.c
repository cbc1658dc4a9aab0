/* A small paint program in C, as period sources were written: 640x480 with
   16 colours, the mouse through the driver's interrupt, the palette along
   the bottom.

   Left button: draw with the pen, or pick a colour from the palette.
   F: the next left click fills with the pen's colour, bounded by the colour
   of the last stroke.
   Right button: the first click copies the 48x48 block under the pointer,
   each later one stamps it there (XOR with the S key held down first).
   P: rolls the palette's colours one entry on. Esc: ends it. */
#include <conio.h>
#include <dos.h>
#include <graph.h>
#include <stdio.h>
#include <stdlib.h>

#define SWATCH_WIDTH 40
#define SWATCH_TOP 448
#define CANVAS_BOTTOM (SWATCH_TOP - 2)
#define BLOCK 48

static long palette[16] = {_BLACK, _BLUE, _GREEN, _CYAN, _RED, _MAGENTA, _BROWN, _WHITE,
                           _GRAY, _LIGHTBLUE, _LIGHTGREEN, _LIGHTCYAN, _LIGHTRED, _LIGHTMAGENTA, _YELLOW, _BRIGHTWHITE};

static short penColour = 15;
static short strokeColour = 15; /* the colour of the last stroke, which bounds a fill */
static int filling = 0;   /* the next left click fills */
static int stampXor = 0;  /* stamps XOR instead of covering */
static char* block = NULL;
static int stroking = 0;  /* a stroke goes on while the left button is held */
static short lastX, lastY;  /* where the stroke was last drawn to */

static union REGS mouse(unsigned short function, unsigned short bx, unsigned short cx, unsigned short dx) {
    union REGS r;
    r.x.ax = function;
    r.x.bx = bx;
    r.x.cx = cx;
    r.x.dx = dx;
    int86(0x33, &r, &r);
    return r;
}

/* The palette's swatches along the bottom, the pen's colour framed. */
static void drawSwatches(void) {
    short i;
    mouse(2, 0, 0, 0); /* hide the cursor while drawing under it */
    for (i = 0; i < 16; ++i) {
        short x = (short)(i * SWATCH_WIDTH);
        _setcolor(i);
        _rectangle(_GFILLINTERIOR, x, SWATCH_TOP, (short)(x + SWATCH_WIDTH - 1), 479);
        _setcolor(i == penColour ? (short)(15 - i) : 8);
        _rectangle(_GBORDER, x, SWATCH_TOP, (short)(x + SWATCH_WIDTH - 1), 479);
    }
    mouse(1, 0, 0, 0);
}

static void rollPalette(void) {
    long first = palette[1];
    int i;
    for (i = 1; i < 15; ++i) palette[i] = palette[i + 1];
    palette[15] = first;
    _remapallpalette(palette);
}

/* A press of the left button: a colour picked from the palette, a fill,
   or the start of a stroke. */
static void leftPress(short x, short y) {
    if (y >= SWATCH_TOP) {
        penColour = (short)(x / SWATCH_WIDTH);
        drawSwatches();
        return;
    }
    mouse(2, 0, 0, 0);
    _setcolor(penColour);
    if (filling) {
        _floodfill(x, y, strokeColour);
        filling = 0;
    } else {
        strokeColour = penColour;
        _setpixel(x, y);
        stroking = 1;
        lastX = x;
        lastY = y;
    }
    mouse(1, 0, 0, 0);
}

static void rightClick(short x, short y) {
    short left = (short)(x - BLOCK / 2), top = (short)(y - BLOCK / 2);
    mouse(2, 0, 0, 0);
    if (!block) {
        block = (char*)malloc((size_t)_imagesize(0, 0, BLOCK - 1, BLOCK - 1));
        if (block) _getimage(left, top, (short)(left + BLOCK - 1), (short)(top + BLOCK - 1), block);
    } else {
        _putimage(left, top, block, stampXor ? _GXOR : _GPSET);
    }
    mouse(1, 0, 0, 0);
}

int main(void) {
    if (_setvideomode(_VRES16COLOR) == 0) {
        puts("paint: no 640x480 16-colour mode");
        return 1;
    }
    if (mouse(0, 0, 0, 0).x.ax != 0xFFFF) {
        _setvideomode(_DEFAULTMODE);
        puts("paint: no mouse driver");
        return 1;
    }
    _remapallpalette(palette);
    drawSwatches();
    mouse(1, 0, 0, 0); /* the cursor shows from here on */
    for (;;) {
        union REGS s, p;
        short x, y;
        if (kbhit()) {
            int key = getch();
            if (key == 27) break;
            if (key == 0) getch();
            else if (key == 'f' || key == 'F') filling = 1;
            else if (key == 's' || key == 'S') stampXor = !stampXor;
            else if (key == 'p' || key == 'P') rollPalette();
        }
        /* Clicks by the driver's count of presses, so that none is missed
           between two polls; strokes by the button held. */
        p = mouse(5, 0, 0, 0);
        if (p.x.bx > 0) leftPress((short)p.x.cx, (short)p.x.dx);
        p = mouse(5, 1, 0, 0);
        if (p.x.bx > 0) rightClick((short)p.x.cx, (short)p.x.dx);
        s = mouse(3, 0, 0, 0);
        x = (short)s.x.cx;
        y = (short)(s.x.dx > CANVAS_BOTTOM ? CANVAS_BOTTOM : s.x.dx);
        if ((s.x.bx & 1) && stroking && (x != lastX || y != lastY)) {
            mouse(2, 0, 0, 0);
            _setcolor(penColour);
            _moveto(lastX, lastY);
            _lineto(x, y);
            mouse(1, 0, 0, 0);
        }
        if (!(s.x.bx & 1)) stroking = 0;
        lastX = x;
        lastY = y;
    }
    free(block);
    _setvideomode(_DEFAULTMODE);
    return 0;
}
