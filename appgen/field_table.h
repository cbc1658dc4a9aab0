// The form's fields as data: where each answer is typed, how much it holds,
// its marker, what its first character blanks and how the chain runs.
#pragma once

#include <cstdint>

#include "appgen/appgen.h"

enum class FieldKind : int16_t { Text, Phone, MultiLine, OneChar };
enum class MarkerShape : int16_t { Square, Round };

// Every field in chain order, common fields first, then each trade's; the
// values after the last field are the routing rules a link may name instead.
enum class FieldId : int16_t {
    handle, inetAddress, firstName, voiceNumber, age, previousAffiliations,
    runsBoard, boardName, boardNumber, boardNup,
    ansiYears, ansi24PerMonth, ansi80PerMonth,
    vgaYears, vgaPrograms, vgaResolutions, vgaFormats, vgaPerMonth,
    musicYears, musicFormats, songLength, songSize, sampleOrigin, musicType, songsPerMonth,
    coderYears, languages, introSize, demoExperience, soundIntegration, introsPerMonth,
    litYears, litLength, literaryStyle, litsPerMonth,
    boardNets, distroGroups, callsLongDistance, distroReasons,

    // Routing rules (Forward from runsBoard / boardNup / a trade's last
    // field; Backward from handle / a trade's first field).
    boardNameOrTradeFirst,   // boardName if runsBoard is 'y' or 'Y', else the trade's first
    tradeFirst,
    toClosingPage,
    tradeLast,
    boardNupOrRunsBoard,     // boardNup if runsBoard is 'y' or 'Y', else runsBoard

    endOfForm,               // what the route gives for Escape

    // The closing page's two fields, edited by the same routine.
    handleAbbreviation, comments,
};

constexpr int16_t fieldCount = int16_t(FieldId::boardNameOrTradeFirst);

struct ClearArea {
    int16_t x, y, right;
};

// A MultiLine field moves the pen to (x, y) when the character at visit
// position count is typed.
struct LineStart {
    int16_t count, x, y;
};

struct FieldSpec {
    FieldId id;
    const char* name;          // the id as written, for messages
    int16_t page;              // ApplicationType, or commonPage
    FieldKind kind;
    MarkerShape shape;
    int16_t x, y;              // input start; y is also the label's
    int16_t maxChars;
    char* answer;              // the string, or the single char of a OneChar field
    ClearArea clearAreas[4];   // blanked by a visit's first character; unused ones right = 0
    int16_t groupStarts[2];    // Phone: x of the second and third digit groups
    LineStart lineStarts[3];   // MultiLine: each line after the first; unused ones count = 0
    const char* templateText;  // Phone: the label redrawn after each Backspace
    const char* font;          // a font of its own while edited, or nullptr
    FieldId next, previous;
    int16_t markerY = 0;       // the marker's y when not the input's (0)
};

constexpr int16_t commonPage = -1;

extern const FieldSpec fieldTable[fieldCount];

struct TradeChain {
    FieldId first, last;
};
extern const TradeChain tradeChain[6];

// The label font the form keeps selected, and the smaller one inetAddress
// is typed in so that its 33 characters fit.
extern const char labelFont[];
extern const char smallFont[];

// The phone labels, drawn by the form and redrawn by their fields.
extern const char voiceNumberLabel[];
extern const char boardNumberLabel[];

inline const FieldSpec& fieldSpec(FieldId id) { return fieldTable[int16_t(id)]; }

// The field a visit of `from` leads to on `exit`, with the rules resolved
// against runsBoard's answer as it stands now; toClosingPage after the
// trade's last field going Forward, endOfForm on Escape.
FieldId routeField(int16_t type, FieldId from, FieldExit exit);

// A label of the form page: drawn with its pen at (25, y).
struct FormLabel {
    int16_t y;
    const char* text;
};
// Each table ends with a null text.
extern const FormLabel commonLabels[];
extern const FormLabel* const tradeLabels[6];
