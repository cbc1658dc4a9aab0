// The form's screen for the tests: a headless mode-18 screen with the label
// font and fresh answers, keys, text drawn as the form draws it, and the
// page's frame and labels redrawn for comparison.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "appgen/appgen.h"
#include "appgen/field_table.h"
#include "appgen/form_layout.h"
#include "graphics/headless.h"
#include "graphics/keyboard.h"
#include "graphics/library.h"
#include "support/answers.h"
#include "support/fonts.h"

namespace orvex::testing {

// Queues key bytes, embedded code 0 included.
inline void keys(const std::string& bytes) { dos::headless::queueKeys(bytes); }

// Text drawn with its pen at (x, y) in a colour, leaving the colour as it was.
inline void drawText(int16_t x, int16_t y, int16_t colour, const char* text) {
    int16_t saved = dos::_setcolor(colour);
    dos::_moveto(x, y);
    dos::_outgtext(text);
    dos::_setcolor(saved);
}

// The form page's frame, the common labels, the hint and one trade's labels,
// drawn over the screen as it is, in the label font already selected.
inline void redrawFormPage(int16_t trade) {
    drawFormFrame();
    for (const FormLabel* l = commonLabels; l->text; ++l) drawText(labelX, l->y, 4, l->text);
    drawText(formHint.x, formHint.y, 1, formHint.text);
    for (const FormLabel* l = tradeLabels[trade]; l->text; ++l) drawText(labelX, l->y, 4, l->text);
}

class FormScreen : public ::testing::Test {
protected:
    void SetUp() override {
        dos::headless::reset();
        dos::_setvideomode(dos::modeVga640x480x16);
        ASSERT_GE(dos::_registerfonts(modernFon.c_str()), 0);
        ASSERT_GE(dos::_setfont(labelFont), 0);
        clearAnswers();
    }
};

}  // namespace orvex::testing
