// A headless mode-18 screen with the label font, fresh answers, and pixel
// helpers shared by the form, marker and field tests.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appgen/appgen.h"
#include "appgen/field_table.h"
#include "graphics/internal/adapter.h"
#include "graphics/headless.h"
#include "graphics/keyboard.h"
#include "graphics/library.h"

namespace form_test {

inline uint8_t pixel(int x, int y) { return dos::detail::adapter().pixels[size_t(y) * 640 + size_t(x)]; }

inline std::vector<uint8_t> screen() {
    const auto& p = dos::detail::adapter().pixels;
    return std::vector<uint8_t>(p.begin(), p.end());
}

// Pixels of the box (both corners included) that differ between two screens.
inline int differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x1, int y1, int x2,
                       int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += a[size_t(y) * 640 + size_t(x)] != b[size_t(y) * 640 + size_t(x)];
    return n;
}

inline int nonZero(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += pixel(x, y) != 0;
    return n;
}

inline void clearAnswers() {
    for (const FieldSpec& f : fieldTable) std::memset(f.answer, 0, f.kind == FieldKind::OneChar ? 1 : size_t(f.maxChars) + 1);
    currentChoice = AnsiArtist;
}

inline void setAnswer(const FieldSpec& f, const std::string& text) {
    if (f.kind == FieldKind::OneChar)
        *f.answer = text.empty() ? 0 : text[0];
    else
        std::memcpy(f.answer, text.c_str(), text.size() + 1);
}

inline std::string answerOf(const FieldSpec& f) {
    if (f.kind == FieldKind::OneChar) return *f.answer ? std::string(1, *f.answer) : std::string();
    return std::string(f.answer, std::strlen(f.answer));
}

// Queues key bytes, embedded code 0 included.
inline void keys(const std::string& bytes) { dos::headless::queueKeys(bytes); }

// Text drawn with its pen at (x, y) in a colour, leaving the colour as it was.
inline void drawText(int16_t x, int16_t y, int16_t colour, const char* text) {
    int16_t saved = dos::_setcolor(colour);
    dos::_moveto(x, y);
    dos::_outgtext(text);
    dos::_setcolor(saved);
}

class FormScreen : public ::testing::Test {
protected:
    void SetUp() override {
        dos::headless::reset();
        dos::_setvideomode(dos::modeVga640x480x16);
        ASSERT_GE(dos::_registerfonts(ORVEX_BIN_DIR "/modern.fon"), 0);
        ASSERT_GE(dos::_setfont(labelFont), 0);
        clearAnswers();
    }
};

}  // namespace form_test
