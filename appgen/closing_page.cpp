// The closing page: the handle's two-letter abbreviation, a comment of up to
// four rows, and the question that accepts the comment or sends the
// applicant back to it. Accepting writes the application file.
#include <iterator>

#include "appgen/appgen.h"
#include "appgen/field_table.h"
#include "graphics/library.h"

using namespace dos;

namespace {

using F = FieldId;

// The two fields, as rows of the field table's kind: the editing rules are
// the form's. Their markers stand beside the first line of their labels.
// The page routes them itself ('-' leaves the abbreviation forward too);
// their links only describe that route.
const FieldSpec abbreviationField{
    F::handleAbbreviation, "handleAbbreviation", commonPage, FieldKind::Text, MarkerShape::Square, 85, 80, 2,
    handleAbbreviation, {{85, 80, 106}}, {}, {}, nullptr, nullptr, F::comments, F::comments, 65};
const FieldSpec commentField{
    F::comments, "comments", commonPage, FieldKind::MultiLine, MarkerShape::Round, 32, 130, 128, comments,
    {{32, 130, 302}, {32, 145, 302}, {32, 160, 302}, {32, 175, 302}}, {},
    {{32, 32, 145}, {64, 32, 160}, {96, 32, 175}}, nullptr, nullptr, F::endOfForm, F::handleAbbreviation, 100};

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
    editField(abbreviationField);  // every way out of it leads to the comment
    for (;;) {
        if (editField(commentField) == FieldExit::Backward) {
            editField(abbreviationField);
            continue;
        }
        if (commentAccepted()) writeApplicationFile();
    }
}
