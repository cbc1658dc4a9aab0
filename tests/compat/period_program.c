/* A period-style program over <graph.h> and <conio.h>: it draws with the
   period's calls, constants and records and checks what it drew with
   _getpixel. Valid C99 and C++. Run with the keys "a", up and down
   (--keys 'a <up> <down>'); prints "a" (getche's echo, the up arrow's two
   bytes not echoed) and "all checks passed"
   and exits 0 when every check holds, or names the ones that failed. */
#include <conio.h>
#include <graph.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Drives the graphics, port and keyboard calls in one straight run and compares what they return
   or leave on screen with values worked out beforehand. A failed comparison is counted and the run
   goes on, so the counter decides the last line printed and the exit status. Order matters: mode,
   colour, pen, write mode and fill mask carry over from one group to the next, the hatched square
   is later the source of the image calls, and the keys are read in the order they were given. */
static int failures = 0;

/* The tested calls often sit inside the argument and do real work there; where && joins them, a
   failing left side skips the calls to its right. */
static void check(int ok, const char* what) {
    if (!ok) {
        printf("failed: %s\n", what);
        failures++;
    }
}

static unsigned char hatch[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
static long greys[256];
static long sixteen[16];

int main(void) {
    struct videoconfig vc;
    struct xycoord box[3];
    struct xycoord pos;
    struct _wxycoord wpos;
    struct rccoord rc;
    struct _fontinfo fi;
    unsigned char mask[8];
    char _far* image;
    long size;
    int i;

    check(_setvideomode(_VRES16COLOR) == 30, "_setvideomode gives 30 rows in mode 18");
    _getvideoconfig(&vc);
    check(vc.numxpixels == 640 && vc.numypixels == 480 && vc.numcolors == 16 && vc.mode == _VRES16COLOR,
          "_getvideoconfig describes mode 18");

    _setcolor(4);
    check(_setpixel(10, 10) == 0 && _getpixel(10, 10) == 4, "_setpixel and _getpixel");
    _moveto(0, 20);
    /* The top bit comes first: 0xF0F0 draws x 0 to 3, skips 4 to 7 and draws 8 to 11. */
    _setlinestyle(0xF0F0);
    _lineto(15, 20);
    check(_getpixel(0, 20) == 4 && _getpixel(4, 20) == 0 && _getpixel(8, 20) == 4, "styled line");
    /* Back to a solid line, since gaps in the triangle's outline would let the flood fill leak
       out. */
    _setlinestyle(0xFFFF);
    pos = _getcurrentposition();
    check(pos.xcoord == 15 && pos.ycoord == 20, "_getcurrentposition");

    _setwritemode(_GXOR);
    _moveto(0, 30);
    _lineto(9, 30);
    /* The pen is already at (9, 30), so this touches that end point alone; (5, 30) is XORed once,
       0 ^ 4 = 4. */
    _lineto(9, 30);
    check(_getwritemode() == _GXOR && _getpixel(5, 30) == 4, "XOR line");
    _setwritemode(_GPSET);

    box[0].xcoord = 100; box[0].ycoord = 100;
    box[1].xcoord = 140; box[1].ycoord = 100;
    box[2].xcoord = 120; box[2].ycoord = 130;
    _setcolor(2);
    check(_polygon(_GBORDER, box, 3) != 0, "_polygon outline");
    /* The last argument is the border colour, which here equals the fill colour. The next check
       looks below the tip at (120, 130), where a leak would show. */
    check(_floodfill(120, 110, 2) != 0 && _getpixel(120, 110) == 2, "_floodfill inside the triangle");
    check(_getpixel(120, 140) == 0, "_floodfill stays inside");

    _setfillmask(hatch);
    check(_getfillmask(mask) != NULL && memcmp(mask, hatch, 8) == 0, "_getfillmask");
    _setcolor(5);
    _rectangle(_GFILLINTERIOR, 200, 200, 207, 207);
    /* 200 is a multiple of 8, so this corner meets the mask's first row, 0xAA: its top bit is set
       and the next is clear. */
    check(_getpixel(200, 200) == 5 && _getpixel(201, 200) == 0, "filled rectangle through the mask");
    _setfillmask(NULL);
    check(_getfillmask(mask) == NULL, "solid fill again");

    _setcolor(7);
    _ellipse(_GBORDER, 300, 300, 340, 320);
    _arc(300, 300, 340, 320, 340, 310, 300, 310);
    /* The centre is (420, 320); going counterclockwise from the right to the top fills the upper
       right quarter. The second pixel checked lies in the opposite one. */
    _pie(_GFILLINTERIOR, 400, 300, 440, 340, 440, 320, 420, 300);
    check(_getpixel(430, 310) == 7 && _getpixel(410, 330) == 0, "_pie fills its quarter");

    size = _imagesize(200, 200, 207, 207);
    /* A 4-byte header, then 8 rows of 4 bytes: 8 pixels take one byte in each of four planes. */
    check(size == 4 + 4 * 8, "_imagesize");
    image = (char*)malloc((size_t)size);
    _getimage(200, 200, 207, 207, image);
    _putimage(0, 0, image, _GPSET);
    check(_getpixel(0, 0) == 5 && _getpixel(1, 0) == 0, "_putimage _GPSET");
    /* Over its own copy the image cancels out: 5 ^ 5 = 0. */
    _putimage(0, 0, image, _GXOR);
    check(_getpixel(0, 0) == 0, "_putimage _GXOR");
    free(image);

    pos = _setvieworg(50, 50);
    check(pos.xcoord == 0 && pos.ycoord == 0, "_setvieworg returns the old origin");
    pos = _getphyscoord(1, 2);
    check(pos.xcoord == 51 && pos.ycoord == 52, "_getphyscoord");
    pos = _getviewcoord(51, 52);
    check(pos.xcoord == 1 && pos.ycoord == 2, "_getviewcoord");
    _setcliprgn(0, 0, 639, 479);
    /* Also moves the origin back from (50, 50) to (0, 0), which the window coordinates below rely
       on. */
    _setviewport(0, 0, 639, 479);
    /* The nonzero flag makes y grow upwards, so pixel row 479 is wy 0. 639 units span 639 pixel
       steps, so whole coordinates survive the round trip exactly. */
    _setwindow(1, 0.0, 0.0, 639.0, 479.0);
    _moveto_w(10.0, 10.0);
    wpos = _getcurrentposition_w();
    check(wpos.wx == 10.0 && wpos.wy == 10.0, "_getcurrentposition_w");
    wpos = _getwindowcoord(0, 479);
    check(wpos.wx == 0.0 && wpos.wy == 0.0, "_getwindowcoord");

    _setbkcolor(_BLUE);
    /* _remappalette returns the colour it replaces, so this reads blue back and restores black;
       _getbkcolor has to come first. */
    check(_getbkcolor() == _BLUE && _remappalette(0, _BLACK) == _BLUE, "_setbkcolor remaps pixel value 0");
    _clearscreen(_GCLEARSCREEN);
    check(_getpixel(10, 10) == 0, "_clearscreen");

    _settextwindow(2, 2, 5, 20);
    _settextcolor(3);
    _outtext("period");
    rc = _gettextposition();
    /* Positions count from the text window's corner: six letters from column 1 leave the cursor at
       column 7. */
    check(rc.row == 1 && rc.col == 7 && _gettextcolor() == 3, "_gettextposition in the text window");
    _outmem("\n", 1);
    check(_wrapon(_GWRAPOFF) == _GWRAPON && _displaycursor(_GCURSOROFF) == _GCURSORON, "_wrapon, _displaycursor");
    _scrolltextwindow(_GSCROLLUP);

    check(_getfontinfo(&fi) == -1, "_getfontinfo without a font");
    pos = _setgtextvector(0, 1);
    check(pos.xcoord == 1 && pos.ycoord == 0, "_setgtextvector");

    check(_setvideomode(_TEXTC80) == 25 && _remapallpalette(sixteen) != 0, "_remapallpalette of 16 in text mode");
    check(_setvideomode(_MRES256COLOR) == 25, "mode 19");
    /* i / 4 runs from 0 to 63, the range of a 6-bit colour component, and the product copies it
       into all three bytes: entry 255 gives 63, or 0x3f3f3f. */
    for (i = 0; i < 256; i++) greys[i] = (long)(i / 4) * 0x010101L;
    check(_remapallpalette(greys) != 0 && _remappalette(255, 0) == 0x3f3f3fL, "_remapallpalette over 256");
    check(_setvideomoderows(_ERESCOLOR, 43) == 43, "_setvideomoderows");
    check(_settextrows(_MAXTEXTROWS) == 43, "_settextrows");

    outp(0x3C8, 7);
    check(inp(0x3C8) == 7, "outp and inp");
    /* The low byte 0x01 goes to 0x3C8 and selects the entry, the high byte 0x2A goes to 0x3C9 as
       its red. */
    check(outpw(0x3C8, 0x2A01) == 0x2A01, "outpw returns its word");
    outp(0x3C7, 1);
    check(inpw(0x3C9) == 0xFF2A, "outpw set entry 1's red, inpw reads it and the idle port above");

    /* kbhit leaves the key waiting, so the first getche still gets 'a'. */
    check(kbhit() != 0, "kbhit");
    check(getche() == 'a', "getche");
    /* An extended key takes two reads, 0 and then its scan code; && keeps them in that order. */
    check(getche() == 0 && getche() == 0x48, "getche of an extended key");
    check(getch() == 0 && getch() == 0x50, "getch of an extended key");

    _setvideomode(_DEFAULTMODE);
    printf("%s\n", failures ? "some checks failed" : "all checks passed");
    return failures ? 1 : 0;
}
