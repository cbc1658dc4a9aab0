// Field entry: one editing routine for every field of the field table, and
// the navigator that runs it along the chain of the chosen trade.
#include "appgen.h"
#include "field_table.h"
#include <orvex/library.h>

using namespace dos;

namespace {

// Only the form's first field can abandon it.
constexpr FieldId escapeField = FieldId::handle;

// The line of a MultiLine field that visit position n falls on, as the
// line's start; the field's own start for every other kind.
struct LinePosition {
    int16_t x, y;
    bool startsLine;  // n is the first position of a line after the first
};

LinePosition lineOf(const FieldSpec& f, int16_t n) {
    LinePosition line{f.x, f.y, false};
    if (f.kind != FieldKind::MultiLine) return line;
    for (const LineStart& start : f.lineStarts) {
        if (start.count == 0 || start.count > n) break;
        line = {start.x, start.y, start.count == n};
    }
    return line;
}

void storeChar(const FieldSpec& f, int16_t n, char c) {
    if (f.kind == FieldKind::OneChar) {
        *f.answer = c;
    } else {
        f.answer[n] = c;
        f.answer[n + 1] = 0;
    }
}

// Types c at visit position n: the first character blanks what the field
// showed and starts the answer afresh.
void typeChar(const FieldSpec& f, int16_t n, char c) {
    if (n == 0) {
        for (const ClearArea& area : f.clearAreas)
            if (area.right != 0) clearInputArea(area.x, area.y, area.right);
        if (f.kind != FieldKind::OneChar) f.answer[0] = 0;
    }
    LinePosition line = lineOf(f, n);
    if (line.startsLine) _moveto(line.x, line.y);
    const char text[2] = {c, 0};
    _outgtext(text);
    storeChar(f, n, c);
    PenPosition pen = _getcurrentposition();
    lastX = pen.x;
    lastY = pen.y;
    charEndX[n] = pen.x;
}

// Removes the character at visit position n - 1 from the screen and the
// answer. A Phone field then redraws its label, since the box of a group's
// first digit spans the brackets and hyphen before it.
void eraseLastChar(const FieldSpec& f, int16_t n) {
    LinePosition line = lineOf(f, int16_t(n - 1));
    int16_t start = (n == 1 || line.startsLine) ? line.x : charEndX[n - 2];
    int16_t end = charEndX[n - 1];
    _setcolor(eraseColour);
    _rectangle(shapeFilled, start, line.y, end, inputAreaBottom(line.y));
    _moveto(start, line.y);
    _setcolor(answerColour);
    f.answer[n - 1] = 0;
    if (f.kind == FieldKind::Phone) {
        PenPosition pen = _getcurrentposition();
        lastX = pen.x;
        lastY = pen.y;
        _moveto(labelX, f.y);
        _setcolor(labelColour);
        _outgtext(f.templateText);
        _setcolor(answerColour);
        _moveto(lastX, f.y);
    }
}

// A Phone field's digit groups start at fixed x, however wide the digits.
void moveToGroup(const FieldSpec& f, int16_t n) {
    if (f.kind != FieldKind::Phone) return;
    if (n == 3) _moveto(f.groupStarts[0], f.y);
    if (n == 6) _moveto(f.groupStarts[1], f.y);
}

FieldExit readKeys(const FieldSpec& f) {
    const bool oneChar = f.kind == FieldKind::OneChar;
    int16_t count = 0;
    for (;;) {
        moveToGroup(f, count);
        int16_t key = int16_t(waitKey(Form) & 0xFF);
        switch (key) {
        case keyEnter:
        case keyPlus:
        case keyEquals:
            return FieldExit::Forward;
        case keyMinus:
            return FieldExit::Backward;
        case keyBackspace:
            if (oneChar) break;
            if (count > 0) eraseLastChar(f, count--);
            continue;
        case keyEsc:
            if (f.id == escapeField) return FieldExit::Escape;
            break;
        default:
            break;
        }
        typeChar(f, count, char(key));
        if (++count == f.maxChars) return FieldExit::Forward;
    }
}

bool runsABoard() { return runsBoard == 'y' || runsBoard == 'Y'; }

}  // namespace

FieldExit editField(const FieldSpec& f) {
    const int16_t markerY = f.markerY ? f.markerY : f.y;
    _moveto(f.x, f.y);
    if (f.shape == MarkerShape::Square)
        drawSquareMarker(markerX, markerY);
    else
        drawRoundMarker(markerX, markerY);
    if (f.font) _setfont(f.font);

    FieldExit exit = readKeys(f);
    // After Escape the form page blanks everything itself.
    if (exit != FieldExit::Escape) {
        eraseMarker(markerX, markerY);
        if (f.font) _setfont(labelFont);
    }
    return exit;
}

FieldId routeField(int16_t type, FieldId from, FieldExit exit) {
    if (exit == FieldExit::Escape) return FieldId::endOfForm;
    const FieldSpec& f = fieldSpec(from);
    FieldId link = exit == FieldExit::Forward ? f.next : f.previous;
    switch (link) {
    case FieldId::boardNameOrTradeFirst:
        return runsABoard() ? FieldId::boardName : tradeChain[type].first;
    case FieldId::tradeFirst:
        return tradeChain[type].first;
    case FieldId::tradeLast:
        return tradeChain[type].last;
    case FieldId::boardNupOrRunsBoard:
        return runsABoard() ? FieldId::boardNup : FieldId::runsBoard;
    default:
        return link;
    }
}

void runFieldEntry(int16_t type) {
    FieldId field = FieldId::handle;
    for (;;) {
        field = routeField(type, field, editField(fieldSpec(field)));
        if (field == FieldId::endOfForm) return;
        if (field == FieldId::toClosingPage) closingPage();
    }
}
