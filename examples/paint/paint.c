/* A small paint program in C, as period sources were written: 640x480 with
   16 colours, the mouse through the driver's interrupt, the palette along
   the bottom.

   Left button: draw with the pen, or pick a colour from the palette.
   F: the next left click fills, bounded by the pen's colour.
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
static int filling = 0;   /* the next left click fills */
static int stampXor = 0;  /* stamps XOR instead of covering */
static char* block = NULL;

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
    short lastX = -1, lastY = -1;
    int held = 0, rightHeld = 0;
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
    for (;;) {
        union REGS s;
        short x, y;
        if (kbhit()) {
            int key = getch();
            if (key == 27) break;
            if (key == 0) getch();
            else if (key == 'f' || key == 'F') filling = 1;
            else if (key == 's' || key == 'S') stampXor = !stampXor;
            else if (key == 'p' || key == 'P') rollPalette();
        }
        s = mouse(3, 0, 0, 0);
        x = (short)s.x.cx;
        y = (short)s.x.dx;
        if ((s.x.bx & 1) && !held && y >= SWATCH_TOP) {
            penColour = (short)(x / SWATCH_WIDTH);
            drawSwatches();
        } else if ((s.x.bx & 1) && !held && filling) {
            mouse(2, 0, 0, 0);
            _setcolor(penColour);
            _floodfill(x, y, penColour);
            mouse(1, 0, 0, 0);
            filling = 0;
        } else if ((s.x.bx & 1) && y < SWATCH_TOP) {
            mouse(2, 0, 0, 0);
            _setcolor(penColour);
            if (!held || lastX < 0) _setpixel(x, y);
            else {
                _moveto(lastX, lastY);
                _lineto(x, y > CANVAS_BOTTOM ? CANVAS_BOTTOM : y);
            }
            mouse(1, 0, 0, 0);
        }
        if ((s.x.bx & 2) && !rightHeld) rightClick(x, y);
        held = s.x.bx & 1;
        rightHeld = s.x.bx & 2;
        lastX = x;
        lastY = y > CANVAS_BOTTOM ? CANVAS_BOTTOM : y;
    }
    free(block);
    _setvideomode(_DEFAULTMODE);
    return 0;
}
