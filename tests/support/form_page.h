// The form's screen for the tests: a headless mode-18 screen with the label
// font and fresh answers, keys, text drawn as the form draws it, and the
// two field markers as they must look.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "appgen/appgen.h"
#include "appgen/field_table.h"
#include "appgen/form_layout.h"
#include <orvex/headless.h>
#include "graphics/internal/adapter.h"
#include <orvex/keyboard.h>
#include <orvex/library.h>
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

// The field markers' 11x11 pixels, row by row from the box's top left
// corner: palette indices in hexadecimal, '.' where the marker draws nothing.
using MarkerPicture = const char* const[11];
inline constexpr MarkerPicture squareMarker = {
    "66666666666", "69999999996", "69666666696", "69677777696", "69678887696", "69678987696",
    "69678887696", "69677777696", "69666666696", "69999999996", "66666666666",
};
inline constexpr MarkerPicture roundMarker = {
    "....666....", "..6699966..", ".699666996.", ".696777696.", "6967.8.7696", "69678987696",
    "6967.8.7696", ".696777696.", ".699666996.", "..6699966..", "....666....",
};

// Puts a marker's pixels into the frame buffer with the box at (x, y).
inline void paintMarker(const MarkerPicture& marker, int x, int y) {
    auto& a = dos::detail::adapter();
    for (int dy = 0; dy < 11; ++dy)
        for (int dx = 0; dx < 11; ++dx) {
            const char c = marker[dy][dx];
            if (c == '.') continue;
            a.pixels[size_t(y + dy) * size_t(a.width) + size_t(x + dx)] = uint8_t(c <= '9' ? c - '0' : c - 'a' + 10);
        }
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
