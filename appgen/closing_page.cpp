// The closing page: the handle's two-letter abbreviation, a comment of up to
// four rows, and the question that accepts the comment or sends the
// applicant back to it. Accepting writes the application file.
#include "appgen/appgen.h"
#include "appgen/field_table.h"
#include "appgen/form_layout.h"
#include "graphics/library.h"

using namespace dos;

namespace {

// Blanks the left panel, its innermost ring too, and draws the labels.
void drawClosingPage() {
    _setcolor(0);
    _rectangle(shapeFilled, 13, 63, 322, 472);
    _setcolor(4);
    drawLabels(closingLabels);
    _setcolor(9);
}

// Asks for acceptance; true for 'y' or 'Y'. The question is removed either way.
bool commentAccepted() {
    _setcolor(4);
    drawLabels(closingQuestion);
    int16_t key = waitKey(Form) & 0xFF;
    _setcolor(0);
    const ScreenBox& fill = closingQuestionFill;
    _rectangle(shapeFilled, fill.x1, fill.y1, fill.x2, fill.y2);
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
