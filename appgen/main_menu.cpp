// The main menu: the title, a framed panel of seven entries on the left and
// a framed panel on the right where the emblem turns while the menu waits.
#include "appgen.h"
#include "screen_layout.h"
#include <orvex/library.h>

using namespace dos;

namespace {

void drawLine(const PlacedText& line) {
    _moveto(line.x, line.y);
    _outgtext(line.text);
}

}  // namespace

void drawMenuFrame() {
    drawFramedBox(menuLeftBox, 0);
    drawFramedBox(menuRightBox, rightFrameShift);
}

void drawMenuEntries(int16_t lit) {
    for (int16_t i = 0; i < menuEntryCount; ++i) {
        _setcolor(i == lit ? litEntryColour : entryColour);
        drawLine(menuEntries[i].first);
        drawLine(menuEntries[i].second);
    }
}

int16_t mainMenu() {
    int16_t highlight = 0;

    _setfont(menuTitleFont);
    _moveto(menuTitle.x, menuTitle.y);
    _setcolor(titleColour);
    _outgtext(menuTitle.text);
    _setfont(menuEntryFont);

    drawMenuFrame();
    drawMenuEntries(0);

    for (;;) {
        const int16_t key = waitKey(Menu);
        if (key == keyEnter) return highlight;
        if (key == keyUp) highlight = highlight == 0 ? menuEntryCount - 1 : highlight - 1;
        if (key == keyDown) highlight = highlight == menuEntryCount - 1 ? 0 : highlight + 1;

        if (highlight == 0) drawMenuFrame();
        drawMenuEntries(highlight);
    }
}
