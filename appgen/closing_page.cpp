// The closing page: the handle's two-letter abbreviation, a comment of up to
// four rows, and the question that accepts the comment or sends the
// applicant back to it. Accepting writes the application file.
#include "appgen.h"
#include "field_table.h"
#include "form_layout.h"
#include <orvex/library.h>

using namespace dos;

namespace {

// Blanks the left panel, its innermost ring too, and draws the labels.
void drawClosingPage() {
    const ScreenBox& area = closingPageArea;
    _setcolor(eraseColour);
    _rectangle(shapeFilled, area.x1, area.y1, area.x2, area.y2);
    _setcolor(labelColour);
    drawLabels(closingLabels);
    _setcolor(answerColour);
}

// Asks for acceptance; true for 'y' or 'Y'. The question is removed either way.
bool commentAccepted() {
    _setcolor(labelColour);
    drawLabels(closingQuestion);
    int16_t key = waitKey(Form) & 0xFF;
    _setcolor(eraseColour);
    const ScreenBox& fill = closingQuestionFill;
    _rectangle(shapeFilled, fill.x1, fill.y1, fill.x2, fill.y2);
    _setcolor(answerColour);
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
