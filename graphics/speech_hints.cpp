// The speech hints, kept for whichever host reads them (the page host).
#include <orvex/speech.h>

#include "graphics/internal/text_events.h"

namespace dos {

namespace {

// Each setter below writes to the shared detail::speechHints before calling this, so a listener
// that reads the hints at once finds the new value.
void changed() {
    if (detail::speechHintsListener) detail::speechHintsListener();
}

}  // namespace

void speechQuestionColour(int16_t colour) {
    detail::speechHints.questionColour = colour;
    changed();
}

void speechSelectedColour(int16_t colour) {
    detail::speechHints.selectedColour = colour;
    changed();
}

void speechAnswerSlot(char open, const char* blanks, const char* kept, char close) {
    detail::SpeechHints& h = detail::speechHints;
    h.slotOpen = open;
    // A null is stored as an empty string.
    h.slotBlanks = blanks ? blanks : "";
    h.slotKept = kept ? kept : "";
    h.slotClose = close;
    changed();
}

void speechAnswerCapacity(int16_t x, int16_t y, int16_t capacity) {
    // Capacities accumulate: a second call for the same x and y adds another entry after the
    // first.
    detail::speechHints.capacities.push_back({x, y, capacity});
    changed();
}

void speechMotionOnly() {
    // One-way: no setter here turns it off again.
    detail::speechHints.motionOnly = true;
    changed();
}

}  // namespace dos
