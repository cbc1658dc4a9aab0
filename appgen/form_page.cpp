// The form page: three framed boxes, the common and the trade's labels and
// the hint, then field entry; blanked again when the form is abandoned.
#include "appgen.h"
#include "field_table.h"
#include "form_layout.h"
#include <orvex/library.h>

using namespace dos;

// Stops at the first null text, so a table without that end row would be read past its end. Colour
// and font are the caller's to select beforehand.
void drawLabels(const FormLabel* labels) {
    for (; labels->text; ++labels) {
        _moveto(labelX, labels->y);
        _outgtext(labels->text);
    }
}

static void blankFormArea() {
    _setcolor(eraseColour);
    _rectangle(shapeFilled, formArea.x1, formArea.y1, formArea.x2, formArea.y2);
}

// Works from the outermost ring inwards, one frameRamp entry per ring; shift moves the whole ramp
// to other colour numbers. For formLeftBox the last ring, i = 8, runs from (13, 63) to (322, 472).
void drawFramedBox(ScreenBox b, int16_t shift) {
    for (int16_t i = 0; i < frameRings; ++i) {
        _setcolor(int16_t(frameRamp[i] + shift));
        const ScreenBox r = ring(b, i);
        _rectangle(shapeOutline, r.x1, r.y1, r.x2, r.y2);
    }
}

void drawFormFrame() {
    drawFramedBox(formLeftBox, 0);
    drawFramedBox(formUpperRightBox, rightFrameShift);
    drawFramedBox(formLowerRightBox, rightFrameShift);
}

// The type is used directly as an index, so it must be 0 to 5.
void drawTradeLabels(int16_t type) { drawLabels(tradeLabels[type]); }

void formPage() {
    blankFormArea();
    drawFormFrame();
    _setcolor(labelColour);
    _setfont(labelFont);
    drawLabels(commonLabels);
    _moveto(formHint.x, formHint.y);
    _setcolor(hintColour);
    _outgtext(formHint.text);
    // The hint left its own colour selected, and drawLabels sets none.
    _setcolor(labelColour);
    drawTradeLabels(currentChoice);
    runFieldEntry(currentChoice);
    blankFormArea();
}
