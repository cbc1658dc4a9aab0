/* The graphics library under the names, constants and records period
   sources use, with C linkage: include <graph.h> from C or C++. The calls
   are those of <orvex/library.h>, where C++ code finds them in namespace
   dos. */
#ifndef ORVEX_COMPAT_GRAPH_H
#define ORVEX_COMPAT_GRAPH_H

/* Pointers had sizes once; here every pointer is the same. */
#ifndef _far
#define _far
#endif
#ifndef __far
#define __far
#endif
#ifndef _huge
#define _huge
#endif
#ifndef __huge
#define __huge
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Carries the same two 16-bit values, in the same order, as dos::PenPosition in library.h, so a
   change to either record has to be made in both. */
struct xycoord {
    short xcoord;
    short ycoord;
};

struct _wxycoord {
    double wx;
    double wy;
};

struct rccoord {
    short row;
    short col;
};

/* Eleven shorts in the same order as dos::VideoConfig; C code sees only this declaration, so
   adding or moving a field here alone would make the two records disagree. */
struct videoconfig {
    short numxpixels;    /* pixels across, 0 in text mode */
    short numypixels;    /* pixels down, 0 in text mode */
    short numtextcols;
    short numtextrows;
    short numcolors;     /* pixel values (32 in text mode) */
    short bitsperpixel;  /* 0 in text mode */
    short numvideopages;
    short mode;
    short adapter;
    short monitor;
    short memory;        /* kilobytes of video memory */
};

struct _fontinfo {
    int type; /* 1 vector, 0 raster */
    int ascent;
    int pixwidth; /* 0 for a proportional font */
    int pixheight;
    int avgwidth;
    char filename[81];
    char facename[32];
};

/* Video modes. */
#define _DEFAULTMODE (-1)
#define _TEXTC80 3
#define _MRES16COLOR 13
#define _HRES16COLOR 14
#define _ERESCOLOR 16
#define _VRES2COLOR 17
#define _VRES16COLOR 18
#define _MRES256COLOR 19

/* Adapter and monitor of struct videoconfig. */
#define _VGA 0x0010
#define _ANALOGCOLOR 0x0010

/* _settextrows and _setvideomoderows. */
#define _MAXTEXTROWS (-1)

/* Shapes: outline or filled. */
#define _GBORDER 2
#define _GFILLINTERIOR 3

/* _clearscreen's areas. */
#define _GCLEARSCREEN 0
#define _GVIEWPORT 1
#define _GWINDOW 2

/* _putimage's actions and _setwritemode's modes. */
#define _GOR 0
/* The actions run without a gap from 0 to 4, which _putimage relies on: it tests only the two ends
   of the range and returns without drawing for a value outside it. */
#define _GAND 1
#define _GPRESET 2
#define _GPSET 3
#define _GXOR 4

/* _scrolltextwindow, _wrapon, _displaycursor. */
#define _GSCROLLUP 1
/* The scroll argument is a signed row count, so these two names are just one row either way; -3
   moves the text down three rows. */
#define _GSCROLLDOWN (-1)
#define _GWRAPOFF 0
#define _GWRAPON 1
#define _GCURSOROFF 0
#define _GCURSORON 1

/* Palette values, 0x00BBGGRR with 6-bit components: the 16 standard
   colours. */
#define _BLACK 0x000000L
/* Blue sits in the high byte and red in the low one, the reverse of the usual web order: _BROWN,
   0x00152a, is red 42, green 21, blue 0, out of 63 each. */
#define _BLUE 0x2a0000L
#define _GREEN 0x002a00L
#define _CYAN 0x2a2a00L
#define _RED 0x00002aL
#define _MAGENTA 0x2a002aL
#define _BROWN 0x00152aL
#define _WHITE 0x2a2a2aL
#define _GRAY 0x151515L
#define _LIGHTBLUE 0x3f1515L
#define _LIGHTGREEN 0x153f15L
#define _LIGHTCYAN 0x3f3f15L
#define _LIGHTRED 0x15153fL
#define _LIGHTMAGENTA 0x3f153fL
#define _YELLOW 0x153f3fL
#define _BRIGHTWHITE 0x3f3f3fL

/* Modes and the screen. */
short _setvideomode(short mode);
short _setvideomoderows(short mode, short rows);
short _settextrows(short rows);
struct videoconfig* _getvideoconfig(struct videoconfig* config);
void _clearscreen(short area);
long _setbkcolor(long colour);
long _getbkcolor(void);
long _remappalette(short index, long value);
/* Reads one entry for every pixel value of the current mode, so the array needs 2, 16 or 256 of
   them. Where long has 64 bits the elements are wider than the int32_t ones of
   dos::_remapallpalette, and the array cannot simply be reinterpreted. */
short _remapallpalette(const long* values);

/* Viewport, clip region, origin and coordinate window. */
void _setviewport(short x1, short y1, short x2, short y2);
/* Limits what _putimage draws but not what _getimage reads. */
void _setcliprgn(short x1, short y1, short x2, short y2);
struct xycoord _setvieworg(short x, short y);
short _setwindow(short invert, double x1, double y1, double x2, double y2);
struct xycoord _getviewcoord(short x, short y);
struct xycoord _getviewcoord_w(double x, double y);
struct xycoord _getviewcoord_wxy(const struct _wxycoord* point);
struct xycoord _getphyscoord(short x, short y);
/* Takes view coordinates; a screen pixel has to go through _getviewcoord first. */
struct _wxycoord _getwindowcoord(short x, short y);

/* Colour, pen, pixels and lines. */
short _setcolor(short colour);
short _getcolor(void);
struct xycoord _moveto(short x, short y);
struct _wxycoord _moveto_w(double x, double y);
struct xycoord _getcurrentposition(void);
struct _wxycoord _getcurrentposition_w(void);
short _lineto(short x, short y);
short _lineto_w(double x, double y);
/* Gives the pixel's previous value, or -1 outside the clip region, so 0 is a real pixel value and
   not a failure. */
short _setpixel(short x, short y);
short _setpixel_w(double x, double y);
short _getpixel(short x, short y);
short _getpixel_w(double x, double y);
/* Bit 15 belongs to the line's first pixel: 0xFF00 draws eight pixels, skips eight and repeats,
   starting afresh with each line. */
void _setlinestyle(unsigned short mask);
unsigned short _getlinestyle(void);
short _setwritemode(short mode);
short _getwritemode(void);

/* Shapes and fills. */
short _rectangle(short control, short x1, short y1, short x2, short y2);
short _rectangle_w(short control, double x1, double y1, double x2, double y2);
short _rectangle_wxy(short control, const struct _wxycoord* corner1, const struct _wxycoord* corner2);
short _ellipse(short control, short x1, short y1, short x2, short y2);
short _ellipse_w(short control, double x1, double y1, double x2, double y2);
short _ellipse_wxy(short control, const struct _wxycoord* corner1, const struct _wxycoord* corner2);
short _arc(short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4);
short _arc_w(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
short _arc_wxy(const struct _wxycoord* corner1, const struct _wxycoord* corner2, const struct _wxycoord* start,
               const struct _wxycoord* end);
short _pie(short control, short x1, short y1, short x2, short y2, short x3, short y3, short x4, short y4);
short _pie_w(short control, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
             double y4);
short _pie_wxy(short control, const struct _wxycoord* corner1, const struct _wxycoord* corner2,
               const struct _wxycoord* start, const struct _wxycoord* end);
short _polygon(short control, const struct xycoord* points, short count);
short _polygon_w(short control, const double* points, short count);
short _polygon_wxy(short control, const struct _wxycoord* points, short count);
short _floodfill(short x, short y, short boundary);
short _floodfill_w(double x, double y, short boundary);
/* The pattern is tied to screen position, not to the shape: with only byte 0 set, to 0x80, fills
   paint columns 0, 8, 16 and so on of rows 0, 8, 16. Null makes fills solid. */
void _setfillmask(const unsigned char* mask);
unsigned char* _getfillmask(unsigned char* mask);

/* Images. */
long _imagesize(short x1, short y1, short x2, short y2);
long _imagesize_w(double x1, double y1, double x2, double y2);
long _imagesize_wxy(const struct _wxycoord* corner1, const struct _wxycoord* corner2);
/* The caller's buffer must hold the _imagesize of the same box in the same mode, as no length is
   passed. Both corners count and rows round up to whole bytes: 10 by 3 pixels at 4 bits take 5
   bytes a row, 19 with the 4-byte header. A null buffer or text mode stores nothing. */
void _getimage(short x1, short y1, short x2, short y2, char* image);
void _getimage_w(double x1, double y1, double x2, double y2, char* image);
void _getimage_wxy(const struct _wxycoord* corner1, const struct _wxycoord* corner2, char* image);
/* The header holds width and height but no pixel depth, so rows are measured by the mode in force
   now. An image must be put in a mode with the bits per pixel it was taken with: a 10-pixel row is
   5 bytes at 4 bits but 10 at 8. */
void _putimage(short x, short y, const char* image, short action);
void _putimage_w(double x, double y, const char* image, short action);

/* Text. */
struct rccoord _settextposition(short row, short column);
struct rccoord _gettextposition(void);
short _settextcolor(short index);
short _gettextcolor(void);
void _settextwindow(short row1, short column1, short row2, short column2);
void _scrolltextwindow(short rows);
short _wrapon(short on);
short _displaycursor(short on);
void _outtext(const char* text);
void _outmem(const char* text, short length);

/* Fonts. */
short _registerfonts(const char* path);
void _unregisterfonts(void);
short _setfont(const char* options);
/* Returns -1 with no font in force, so check the result before using the record. */
short _getfontinfo(struct _fontinfo* info);
void _outgtext(const char* text);
short _getgtextextent(const char* text);
/* Here y counts upwards, unlike screen rows: (0, 1) makes text climb the screen. (0, 0) leaves the
   direction as it was. */
struct xycoord _setgtextvector(short x, short y);
struct xycoord _getgtextvector(void);

#ifdef __cplusplus
}
#endif

#endif
