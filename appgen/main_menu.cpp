// The main menu: the title, a framed panel of seven entries on the left and
// a framed panel on the right where the emblem turns while the menu waits.
#include "appgen/appgen.h"
#include "graphics/library.h"

using namespace dos;

namespace {

struct MenuLine {
    const char* text;
    int16_t x, y;
};

struct MenuEntry {
    MenuLine first, second;
};

constexpr MenuEntry entries[] = {
    {{"Apply for", 40, 70}, {"Ansi Artist", 32, 90}},
    {{"Apply for", 40, 130}, {"VGA Artist", 33, 150}},
    {{"Apply for", 40, 190}, {"Musician", 39, 210}},
    {{"Apply for", 40, 250}, {"Coder", 55, 270}},
    {{"Apply for", 40, 310}, {"Lit Writer", 40, 330}},
    {{"Apply for", 40, 370}, {"Distro Site", 30, 390}},
    {{"Quit to", 50, 430}, {"DOS", 60, 450}},
};
constexpr int16_t entryCount = sizeof entries / sizeof entries[0];

constexpr const char* titleFont = "t'modern' w42 h50 b";
constexpr const char* entryFont = "t'modern' w13 h20 b";

constexpr int16_t titleColour = 1;
constexpr int16_t entryColour = 7;
constexpr int16_t litColour = 9;

constexpr int16_t keyEnter = 13;
constexpr int16_t keyUp = 0x48;
constexpr int16_t keyDown = 0x50;

void drawLine(const MenuLine& line) {
    _moveto(line.x, line.y);
    _outgtext(line.text);
}

}  // namespace

void drawMenuFrame() {
    drawFramedBox({5, 55, 165, 480}, 0);
    drawFramedBox({170, 55, 640, 480}, rightFrameShift);
}

void drawMenuEntries(int16_t lit) {
    for (int16_t i = 0; i < entryCount; ++i) {
        _setcolor(i == lit ? litColour : entryColour);
        drawLine(entries[i].first);
        drawLine(entries[i].second);
    }
}

int16_t mainMenu() {
    int16_t highlight = 0;

    _setfont(titleFont);
    _moveto(10, 3);
    _setcolor(titleColour);
    _outgtext("Orvex Application");
    _setfont(entryFont);

    drawMenuFrame();
    drawMenuEntries(0);

    for (;;) {
        const int16_t key = waitKey(Menu);
        if (key == keyEnter) return highlight;
        if (key == keyUp) highlight = highlight == 0 ? entryCount - 1 : highlight - 1;
        if (key == keyDown) highlight = highlight == entryCount - 1 ? 0 : highlight + 1;

        if (highlight == 0) drawMenuFrame();
        drawMenuEntries(highlight);
    }
}
