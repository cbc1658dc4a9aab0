// What the form asks of the label font, read at compile time from the
// form's own tables (appgen/field_table.h, appgen/form_layout.h): where each
// label must bring the pen, which closing marks must stay clear of the
// blanked inputs, how far each line may reach, and the boxes whose erasing
// must remove all the ink drawn in them. Changing a label or a field there
// refits the font.
//
// Only constant evaluation reads the form's tables, so the builder needs
// none of the program's globals that the field table points at.
#pragma once

#include <cstdint>
#include <string_view>

#include "appgen/field_table.h"
#include "appgen/form_layout.h"

namespace mkfon {

constexpr int labelX = ::labelX;
constexpr int labelWidth = labelFontWidth;
constexpr int labelHeight = labelFontHeight;

// A label's text up to its input's opening mark, and the x where the
// input's first character is typed.
struct LabelStart {
    const char* field;
    std::string_view prefix;
    int inputX;
};

// A label's text before a closing mark (the closing bracket, or the 'K' or
// '-' inside it) and the right edge of the area that the field's first
// character blanks: the mark's strokes should lie right of that edge so
// that blanking the input keeps the label whole.
struct LabelCloser {
    const char* field;
    std::string_view before;
    char closer;
    int clearedRight;
    char after;  // the character after the mark, 0 at the line's end
};

// A label's text before an opening mark (the bracket, or the '-' before the
// last phone group) and the left edge of the area that the field's first
// character blanks: the mark's strokes should lie left of that edge.
struct LabelOpener {
    const char* field;
    std::string_view before;
    char opener;
    int clearedLeft;
};

// Text drawn with its pen at (x, y) whose ink must lie inside box, both
// corners included, so that filling the box removes all of it. With
// eachAlone, every character of text is drawn alone at (x, y) instead: the
// answers a field of one character is given.
struct InkBound {
    const char* what;
    std::string_view text;
    int x, y;
    ScreenBox box;
    bool eachAlone;
};

// An area a field's first character blanks, and the label line it lies in,
// drawn with its pen at (labelX, lineY): none of the line's ink may lie in
// the area, or typing would erase it.
struct LabelKeepOut {
    const char* field;
    std::string_view line;
    int lineY;
    ScreenBox area;
};

// The answers the one-character fields ask for (yes or no, in either case)
// and the digits; each must fit the area the field blanks.
inline constexpr char oneCharAnswers[] = "yYnN0123456789";

template <typename T>
struct List {
    T items[160]{};
    int count = 0;
    constexpr void add(const T& t) { items[count++] = t; }
    constexpr const T* begin() const { return items; }
    constexpr const T* end() const { return items + count; }
    constexpr int size() const { return count; }
    constexpr const T& operator[](int i) const { return items[i]; }
};

namespace form {

// A blank run between a label's brackets, where an input is typed: from the
// first blank to past the last.
struct Run {
    int begin, end;
};

// Run k of the blanks from the label's first opening bracket on.
constexpr Run inputRun(std::string_view text, int k) {
    const size_t bracket = text.find('(');
    if (bracket == std::string_view::npos) throw "label without an input";
    for (size_t i = bracket; i < text.size();) {
        if (text[i] != ' ') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && text[j] == ' ') ++j;
        if (k-- == 0) return {int(i), int(j)};
        i = j;
    }
    throw "label with fewer inputs than its field";
}

constexpr bool isClosing(FieldId id) { return id == FieldId::handleAbbreviation || id == FieldId::comments; }

// The label a field's input line at y sits in.
constexpr std::string_view labelAt(const FieldSpec& f, int y) {
    const FormLabel* labels = isClosing(f.id)            ? closingLabels
                              : f.page == commonPage     ? commonLabels
                                                         : tradeLabels[f.page];
    for (; labels->text; ++labels)
        if (labels->y == y) return labels->text;
    throw "field without a label on its line";
}

template <typename Visit>
constexpr void forEachField(Visit visit) {
    for (const FieldSpec& f : fieldTable) visit(f);
    visit(abbreviationField);
    visit(commentField);
}

constexpr LabelStart startOf(const char* field, std::string_view label, int run, int x) {
    return {field, label.substr(0, size_t(inputRun(label, run).begin)), x};
}

constexpr List<LabelStart> starts() {
    List<LabelStart> out;
    forEachField([&](const FieldSpec& f) {
        out.add(startOf(f.name, labelAt(f, f.y), 0, f.x));
        if (f.kind == FieldKind::MultiLine)
            for (const LineStart& line : f.lineStarts)
                if (line.count != 0) out.add(startOf(f.name, labelAt(f, line.y), 0, line.x));
    });
    return out;
}

constexpr List<LabelStart> phoneGroupStarts() {
    List<LabelStart> out;
    forEachField([&](const FieldSpec& f) {
        if (f.kind != FieldKind::Phone) return;
        for (int k = 0; k < 2; ++k) out.add(startOf(f.name, labelAt(f, f.y), k + 1, f.groupStarts[k]));
    });
    return out;
}

constexpr List<LabelCloser> closers() {
    List<LabelCloser> out;
    forEachField([&](const FieldSpec& f) {
        for (int i = 0; i < 4 && f.clearAreas[i].right != 0; ++i) {
            const ClearArea& area = f.clearAreas[i];
            int run = 0;  // the areas of one row blank its runs in turn
            for (int j = 0; j < i; ++j) run += f.clearAreas[j].y == area.y;
            const std::string_view label = labelAt(f, area.y);
            const Run r = inputRun(label, run);
            const size_t next = size_t(r.end) + 1;
            const LabelCloser c{f.name, label.substr(0, size_t(r.end)), label[size_t(r.end)], area.right,
                                next < label.size() ? label[next] : '\0'};
            bool seen = false;
            for (const LabelCloser& o : out)
                seen = seen || (o.before == c.before && o.closer == c.closer && o.clearedRight == c.clearedRight);
            if (!seen) out.add(c);
        }
    });
    return out;
}

constexpr List<LabelKeepOut> keepOuts() {
    List<LabelKeepOut> out;
    forEachField([&](const FieldSpec& f) {
        for (int i = 0; i < 4 && f.clearAreas[i].right != 0; ++i) {
            const ClearArea& a = f.clearAreas[i];
            out.add({f.name, labelAt(f, a.y), a.y, {a.x, a.y, a.right, inputAreaBottom(a.y)}});
        }
    });
    return out;
}

constexpr List<LabelOpener> openers() {
    List<LabelOpener> out;
    forEachField([&](const FieldSpec& f) {
        for (int i = 0; i < 4 && f.clearAreas[i].right != 0; ++i) {
            const ClearArea& area = f.clearAreas[i];
            int run = 0;
            for (int j = 0; j < i; ++j) run += f.clearAreas[j].y == area.y;
            const std::string_view label = labelAt(f, area.y);
            const Run r = inputRun(label, run);
            const LabelOpener o{f.name, label.substr(0, size_t(r.begin - 1)), label[size_t(r.begin - 1)], area.x};
            bool seen = false;
            for (const LabelOpener& e : out)
                seen = seen || (e.before == o.before && e.opener == o.opener && e.clearedLeft == o.clearedLeft);
            if (!seen) out.add(o);
        }
    });
    return out;
}

constexpr void addLines(List<const char*>& out, const FormLabel* labels) {
    for (; labels->text; ++labels) {
        bool seen = false;
        for (const char* o : out) seen = seen || std::string_view(o) == labels->text;
        if (!seen) out.add(labels->text);
    }
}

constexpr List<const char*> lines() {
    List<const char*> out;
    addLines(out, commonLabels);
    const FormLabel hint[] = {{formHint.y, formHint.text}, {0, nullptr}};
    addLines(out, hint);
    for (const FormLabel* trade : tradeLabels) addLines(out, trade);
    addLines(out, closingLabels);
    addLines(out, closingQuestion);
    return out;
}

constexpr void addBounds(List<InkBound>& out, const char* what, const FormLabel* labels, ScreenBox box) {
    for (; labels->text; ++labels) out.add({what, labels->text, labelX, labels->y, box, false});
}

constexpr List<InkBound> inkBounds() {
    List<InkBound> out;
    const ScreenBox panel = insideRings(formLeftBox);
    addBounds(out, "form label", commonLabels, panel);
    out.add({"form hint", formHint.text, formHint.x, formHint.y, panel, false});
    for (const FormLabel* trade : tradeLabels) addBounds(out, "form label", trade, panel);
    addBounds(out, "closing label", closingLabels, panel);
    addBounds(out, "closing question", closingQuestion, closingQuestionFill);
    forEachField([&](const FieldSpec& f) {
        if (f.kind != FieldKind::OneChar) return;
        const ClearArea& area = f.clearAreas[0];
        out.add({f.name, oneCharAnswers, f.x, f.y,
                 {area.x, area.y, area.right, int16_t(area.y + labelFontHeight)}, true});
    });
    return out;
}

}  // namespace form

// Every label of the form and the closing page that starts an input, each
// line start of a multi-line input included.
inline constexpr List<LabelStart> labelStarts = form::starts();

// The digit groups after the first in the phone fields start only roughly
// where the label's text before them ends: they are typed at fixed places.
// Fitting them too would spoil the other starts, so they are only reported.
inline constexpr List<LabelStart> phoneGroupStarts = form::phoneGroupStarts();

// Each distinct closing mark beside a blanked input.
inline constexpr List<LabelCloser> labelClosers = form::closers();

// Each distinct opening mark before a blanked input.
inline constexpr List<LabelOpener> labelOpeners = form::openers();

// Every area a field blanks, with its own label line.
inline constexpr List<LabelKeepOut> labelKeepOuts = form::keepOuts();

// Every distinct label line of the form and the closing page: each must end
// inside the left panel, left of its innermost frame ring.
inline constexpr List<const char*> labelLines = form::lines();
constexpr int panelRight = insideRings(formLeftBox).x2;

// The boxes whose filling must remove every pixel drawn in them.
inline constexpr List<InkBound> inkBounds = form::inkBounds();

}  // namespace mkfon
