// The form page: three framed boxes, the common and the trade's labels and
// the hint, then field entry; blanked again when the form is abandoned.
#include "appgen/appgen.h"
#include "appgen/field_table.h"
#include "appgen/form_layout.h"
#include "graphics/library.h"

using namespace dos;

const int16_t frameRamp[frameRings] = {6, 7, 8, 9, 10, 9, 8, 7, 6};

void drawLabels(const FormLabel* labels) {
    for (; labels->text; ++labels) {
        _moveto(labelX, labels->y);
        _outgtext(labels->text);
    }
}

// Fills the form area, everything below the menu's title.
static void blankFormArea() {
    _setcolor(0);
    _rectangle(shapeFilled, 5, 55, 640, 480);
}

void drawFramedBox(ScreenBox b, int16_t shift) {
    for (int16_t i = 0; i < frameRings; ++i) {
        _setcolor(int16_t(frameRamp[i] + shift));
        _rectangle(shapeOutline, int16_t(b.x1 + i), int16_t(b.y1 + i), int16_t(b.x2 - i), int16_t(b.y2 - i));
    }
}

void drawFormFrame() {
    drawFramedBox(formLeftBox, 0);
    drawFramedBox(formUpperRightBox, rightFrameShift);
    drawFramedBox(formLowerRightBox, rightFrameShift);
}

void drawTradeLabels(int16_t type) { drawLabels(tradeLabels[type]); }

void formPage() {
    blankFormArea();
    drawFormFrame();
    _setcolor(4);
    _setfont(labelFont);
    drawLabels(commonLabels);
    _moveto(formHint.x, formHint.y);
    _setcolor(1);
    _outgtext(formHint.text);
    _setcolor(4);
    drawTradeLabels(currentChoice);
    runFieldEntry(currentChoice);
    blankFormArea();
}
