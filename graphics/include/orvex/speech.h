// Hints for the words a web page reads out to screen readers from what the
// program draws. A program gives them once at start; hosts without a
// screen reader's words (the window, the headless host) keep and ignore
// them.
#pragma once

#include <cstdint>

namespace dos {

// Texts drawn in this colour are questions: labels the program waits for
// an answer under, said when the program waits for a key with its pen on
// one.
void speechQuestionColour(int16_t colour);

// A text drawn in this colour is a menu's selected entry, said as such.
void speechSelectedColour(int16_t colour);

// How an answer's place shows inside a question: open, then any of blanks,
// then any of kept (a unit that is said, such as "K"), then close; e.g.
// '(', " -", "K", ')' for "(    -      )" and "(    K)". Slots hold no words.
void speechAnswerSlot(char open, const char* blanks, const char* kept, char close);

// The answer typed from (x, y), screen pixels, holds at most capacity
// characters: said with its question, and "full" when it is.
void speechAnswerCapacity(int16_t x, int16_t y, int16_t capacity);

// The picture moves by itself and asks nothing of the user: a page may
// start it paused for a user who asks for reduced motion.
void speechMotionOnly();

}  // namespace dos
