// A sign in 640x480 with 16 colours: a framed panel, a ring at each corner
// and two lines of text in a vector font, centred by their extent. It
// needs the font file modern.fon in the current directory. Any key ends it.
#include <cstdio>
#include <cstdlib>

#include <orvex/keyboard.h>
#include <orvex/library.h>

using namespace dos;

struct SignLine {
    const char* font;  // _setfont's options
    const char* text;
    int16_t y;
    int16_t colour;
};

const SignLine signLines[] = {
    {"t'modern'h36w18b", "The Marbled Keep", 170, 14},
    {"t'modern'h20w10b", "open all night, every night", 250, 11},
};

int main() {
    if (_registerfonts("modern.fon") < 0) {
        std::puts("vector_sign: modern.fon must be in the current directory");
        return 1;
    }
    _setvideomode(modeVga640x480x16);
    _setcolor(1);
    _rectangle(shapeFilled, 80, 120, 559, 339);
    _setcolor(15);
    _rectangle(shapeOutline, 84, 124, 555, 335);
    const int16_t corners[][2] = {{84, 124}, {555, 124}, {84, 335}, {555, 335}};
    for (const auto& c : corners) _ellipse(shapeOutline, c[0] - 12, c[1] - 12, c[0] + 12, c[1] + 12);
    for (const SignLine& line : signLines) {
        if (_setfont(line.font) < 0) continue;
        _setcolor(line.colour);
        _moveto(int16_t(320 - _getgtextextent(line.text) / 2), line.y);
        _outgtext(line.text);
    }
    getch();
    _setvideomode(modeAtStart);
    _unregisterfonts();
    return 0;
}
