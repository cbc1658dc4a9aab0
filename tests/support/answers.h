// The applicant's answers as the tests set them: all back to never given, or
// one field's text.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "appgen/appgen.h"
#include "appgen/field_table.h"

namespace orvex::testing {

// Every answer of the form and the closing page back to never given, and
// the first trade chosen, so each test states what it sets.
inline void clearAnswers() {
    for (const FieldSpec& f : fieldTable)
        std::memset(f.answer, 0, f.kind == FieldKind::OneChar ? 1 : size_t(f.maxChars) + 1);
    std::memset(handleAbbreviation, 0, sizeof handleAbbreviation);
    std::memset(comments, 0, sizeof comments);
    currentChoice = AnsiArtist;
}

// A field's answer as if typed; a one-character field takes the first.
inline void setAnswer(const FieldSpec& f, const std::string& text) {
    if (f.kind == FieldKind::OneChar)
        *f.answer = text.empty() ? 0 : text[0];
    else
        std::memcpy(f.answer, text.c_str(), text.size() + 1);
}

// An answer's text, which must fit with its terminating 0; the rest of the
// array is zeroed.
template <size_t N>
void setAnswer(char (&answer)[N], std::string_view text) {
    ASSERT_LT(text.size(), N);
    std::memset(answer, 0, N);
    std::memcpy(answer, text.data(), text.size());
}

inline std::string answerOf(const FieldSpec& f) {
    if (f.kind == FieldKind::OneChar) return *f.answer ? std::string(1, *f.answer) : std::string();
    return std::string(f.answer, std::strlen(f.answer));
}

}  // namespace orvex::testing
