// The text a program draws, as words: each string that _outgtext or _outtext
// draws is reported with its colour and its box on the screen. The page host
// listens, so that the page can read the words out to a screen reader; the
// other hosts set no listener and nothing happens. Internal to graphics/.
#pragma once

#include <string_view>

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

}  // namespace dos::detail
