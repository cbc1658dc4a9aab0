// The closing page: the handle's two-letter abbreviation, a comment of up to
// four rows, and the question that accepts the comment or sends the
// applicant back to it. Accepting writes the application file.
#include <iterator>

#include "appgen/appgen.h"
#include "graphics/library.h"

using namespace dos;

namespace {

constexpr int16_t abbreviationX = 85, abbreviationY = 80, abbreviationRight = 106;
constexpr int16_t abbreviationMarkerY = 65;
constexpr int16_t abbreviationChars = 2;

constexpr int16_t commentX = 32, commentRight = 302;
constexpr int16_t commentRowY[4] = {130, 145, 160, 175};
constexpr int16_t commentRowChars = 32;
constexpr int16_t commentChars = 128;
constexpr int16_t commentMarkerY = 100;

constexpr int16_t textX = 25;

struct PageText {
    int16_t y;
    const char* text;
};

constexpr PageText pageTexts[] = {
    {65, "Two letter abbreviation for your"},
    {80, "handle(   )"},
    {100, "This is your last chance to say"},
    {115, "something intelligent. good luck!"},
    {130, "(                                  )"},
    {145, "(                                  )"},
    {160, "(                                  )"},
    {175, "(                                  )"},
};

constexpr PageText questionTexts[] = {
    {200, "Was THAT the best you could do!?"},
    {215, "(hit 'y' to accept message, 'n' to"},
    {230, "re-enter.)"},
};

enum : int16_t {
    keyBackspace = 8,
    keyEnter = 13,
};

bool isForwardKey(int16_t key) { return key == keyEnter || key == '+' || key == '='; }

void drawTexts(const PageText* texts, int count) {
    for (int i = 0; i < count; ++i) {
        _moveto(textX, texts[i].y);
        _outgtext(texts[i].text);
    }
}

// Blanks the left panel, its innermost ring too, and draws the labels.
void drawClosingPage() {
    _setcolor(0);
    _rectangle(shapeFilled, 13, 63, 322, 472);
    _setcolor(4);
    drawTexts(pageTexts, int(std::size(pageTexts)));
    _setcolor(9);
}

// Draws c at the pen, stores it as answer[n] and records the pen after it.
void typeCharacter(char* answer, int16_t n, int16_t key) {
    const char glyph[2] = {char(key), 0};
    _outgtext(glyph);
    answer[n] = char(key);
    answer[n + 1] = 0;
    PenPosition pen = _getcurrentposition();
    lastX = pen.x;
    lastY = pen.y;
    charEndX[n] = pen.x;
}

// Removes the character at n - 1, whose box runs from start to its recorded
// end on the row at y, and leaves the pen at its start.
void eraseCharacter(char* answer, int16_t n, int16_t start, int16_t y) {
    _setcolor(0);
    _rectangle(shapeFilled, start, y, charEndX[n - 1], y + 14);
    _moveto(start, y);
    _setcolor(9);
    answer[n - 1] = 0;
}

// Every key but Backspace leaves forward or is typed; '-' goes forward too.
void editAbbreviation() {
    _moveto(abbreviationX, abbreviationY);
    drawSquareMarker(markerX, abbreviationMarkerY);
    int16_t count = 0;
    while (count < abbreviationChars) {
        int16_t key = waitKey(Form) & 0xFF;
        if (isForwardKey(key) || key == '-') break;
        if (key == keyBackspace) {
            if (count > 0) {
                int16_t start = count == 1 ? abbreviationX : charEndX[count - 2];
                eraseCharacter(handleAbbreviation, count, start, abbreviationY);
                --count;
            }
            continue;
        }
        if (count == 0) {
            clearInputArea(abbreviationX, abbreviationY, abbreviationRight);
            handleAbbreviation[0] = 0;
        }
        typeCharacter(handleAbbreviation, count, key);
        ++count;
    }
    eraseMarker(markerX, abbreviationMarkerY);
}

// Returns Forward when the comment is left for the question, Backward on '-'.
FieldExit editComment() {
    _moveto(commentX, commentRowY[0]);
    drawRoundMarker(markerX, commentMarkerY);
    int16_t count = 0;
    FieldExit exit = FieldExit::Forward;
    while (count < commentChars) {
        int16_t key = waitKey(Form) & 0xFF;
        if (isForwardKey(key)) break;
        if (key == '-') {
            exit = FieldExit::Backward;
            break;
        }
        if (key == keyBackspace) {
            if (count > 0) {
                int16_t at = count - 1;
                int16_t start = at % commentRowChars == 0 ? commentX : charEndX[at - 1];
                eraseCharacter(comments, count, start, commentRowY[at / commentRowChars]);
                --count;
            }
            continue;
        }
        if (count == 0) {
            for (int16_t y : commentRowY) clearInputArea(commentX, y, commentRight);
            comments[0] = 0;
        }
        if (count > 0 && count % commentRowChars == 0)
            _moveto(commentX, commentRowY[count / commentRowChars]);
        typeCharacter(comments, count, key);
        ++count;
    }
    eraseMarker(markerX, commentMarkerY);
    return exit;
}

// Asks for acceptance; true for 'y' or 'Y'. The question is removed either way.
bool commentAccepted() {
    _setcolor(4);
    drawTexts(questionTexts, int(std::size(questionTexts)));
    int16_t key = waitKey(Form) & 0xFF;
    _setcolor(0);
    _rectangle(shapeFilled, 25, 200, 310, 250);
    _setcolor(9);
    return key == 'y' || key == 'Y';
}

}  // namespace

void closingPage() {
    drawClosingPage();
    editAbbreviation();
    for (;;) {
        if (editComment() == FieldExit::Backward) {
            editAbbreviation();
            continue;
        }
        if (commentAccepted()) writeApplicationFile();
    }
}
