// The text a program draws, as words: each string that _outgtext or _outtext
// draws is reported with its colour and its box on the screen, and the
// program's speech hints (<orvex/speech.h>) are kept here. The page host
// listens, so that the page can read the words out to a screen reader; the
// other hosts set no listener and nothing happens. Internal to graphics/.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos::detail {

// A string as drawn: its code page 437 bytes, the colour it was drawn in and
// its box in screen pixels (the pen's place when it began, its advance, the
// font's height).
struct TextDrawn {
    std::string_view bytes;
    int colour;
    int x, y, width, height;
};

// Called for every string drawn, through a pointer: it must never wait, as
// the page host's sleep cannot unwind through a call by pointer.
using TextListener = void (*)(const TextDrawn&);
inline TextListener textListener = nullptr;

inline void noteTextDrawn(std::string_view bytes, int colour, int x, int y, int width, int height) {
    if (textListener) textListener({bytes, colour, x, y, width, height});
}

struct AnswerCapacity {
    int x, y, capacity;
};

// What the program said of its texts; -1 or empty where it said nothing.
struct SpeechHints {
    int questionColour = -1;
    int selectedColour = -1;
    char slotOpen = 0, slotClose = 0;
    std::string slotBlanks, slotKept;
    std::vector<AnswerCapacity> capacities;
    bool motionOnly = false;
};
inline SpeechHints speechHints;

// Called after every hint; the same rule as for textListener.
using SpeechHintsListener = void (*)();
inline SpeechHintsListener speechHintsListener = nullptr;

}  // namespace dos::detail
