// The form's fields as data: where each answer is typed, how much it holds,
// its marker, what its first character blanks and how the chain runs.
// Constants only, like the labels they sit in (form_layout.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "appgen.h"
#include "form_layout.h"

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

// An answer's capacity in characters, from the array its declaration in
// appgen.h gives it (room for the ending code 0 included); one for a
// one-character answer.
template <size_t N>
constexpr int16_t capacity(const char (&)[N]) {
    return int16_t(N - 1);
}
constexpr int16_t capacity(const char&) { return 1; }

// id, name, page, kind, marker, input start, maxChars, answer,
// clear areas (x, y, right), phone group starts, line starts (count, x, y),
// template, font, next, previous.
inline constexpr FieldSpec fieldTable[fieldCount] = {
    {FieldId::handle, "handle", commonPage, FieldKind::Text, MarkerShape::Square, 95, 65, capacity(handle), handle,
     {{95, 65, 190}}, {}, {}, nullptr, nullptr, FieldId::inetAddress, FieldId::tradeLast},
    {FieldId::inetAddress, "inetAddress", commonPage, FieldKind::Text, MarkerShape::Round, 100, 85, capacity(inetAddress), inetAddress,
     {{100, 85, 300}}, {}, {}, nullptr, smallFont, FieldId::firstName, FieldId::handle},
    {FieldId::firstName, "firstName", commonPage, FieldKind::Text, MarkerShape::Square, 125, 105, capacity(firstName), firstName,
     {{125, 105, 210}}, {}, {}, nullptr, nullptr, FieldId::voiceNumber, FieldId::inetAddress},
    {FieldId::voiceNumber, "voiceNumber", commonPage, FieldKind::Phone, MarkerShape::Round, 152, 125, capacity(voiceNumber), voiceNumber,
     {{152, 125, 187}, {202, 125, 237}, {249, 125, 293}}, {202, 249}, {}, voiceNumberLabel, nullptr, FieldId::age, FieldId::firstName},
    {FieldId::age, "age", commonPage, FieldKind::Text, MarkerShape::Square, 65, 145, capacity(age), age,
     {{65, 145, 85}}, {}, {}, nullptr, nullptr, FieldId::previousAffiliations, FieldId::voiceNumber},
    {FieldId::previousAffiliations, "previousAffiliations", commonPage, FieldKind::Text, MarkerShape::Round, 195, 165, capacity(previousAffiliations), previousAffiliations,
     {{195, 165, 310}}, {}, {}, nullptr, nullptr, FieldId::runsBoard, FieldId::age},
    {FieldId::runsBoard, "runsBoard", commonPage, FieldKind::OneChar, MarkerShape::Square, 208, 185, capacity(runsBoard), &runsBoard,
     {{208, 185, 215}}, {}, {}, nullptr, nullptr, FieldId::boardNameOrTradeFirst, FieldId::previousAffiliations},
    {FieldId::boardName, "boardName", commonPage, FieldKind::Text, MarkerShape::Round, 137, 205, capacity(boardName), boardName,
     {{137, 205, 300}}, {}, {}, nullptr, nullptr, FieldId::boardNumber, FieldId::runsBoard},
    {FieldId::boardNumber, "boardNumber", commonPage, FieldKind::Phone, MarkerShape::Square, 156, 225, capacity(boardNumber), boardNumber,
     {{156, 225, 191}, {206, 225, 241}, {253, 225, 300}}, {206, 253}, {}, boardNumberLabel, nullptr, FieldId::boardNup, FieldId::boardName},
    {FieldId::boardNup, "boardNup", commonPage, FieldKind::Text, MarkerShape::Round, 122, 245, capacity(boardNup), boardNup,
     {{122, 245, 234}}, {}, {}, nullptr, nullptr, FieldId::tradeFirst, FieldId::boardNumber},
    {FieldId::ansiYears, "ansiYears", AnsiArtist, FieldKind::Text, MarkerShape::Square, 192, 265, capacity(ansiYears), ansiYears,
     {{192, 265, 212}}, {}, {}, nullptr, nullptr, FieldId::ansi24PerMonth, FieldId::boardNupOrRunsBoard},
    {FieldId::ansi24PerMonth, "ansi24PerMonth", AnsiArtist, FieldKind::Text, MarkerShape::Round, 125, 297, capacity(ansi24PerMonth), ansi24PerMonth,
     {{125, 297, 145}}, {}, {}, nullptr, nullptr, FieldId::ansi80PerMonth, FieldId::ansiYears},
    {FieldId::ansi80PerMonth, "ansi80PerMonth", AnsiArtist, FieldKind::Text, MarkerShape::Square, 125, 329, capacity(ansi80PerMonth), ansi80PerMonth,
     {{125, 329, 145}}, {}, {}, nullptr, nullptr, FieldId::toClosingPage, FieldId::ansi24PerMonth},
    {FieldId::vgaYears, "vgaYears", VgaArtist, FieldKind::Text, MarkerShape::Round, 189, 265, capacity(vgaYears), vgaYears,
     {{189, 265, 210}}, {}, {}, nullptr, nullptr, FieldId::vgaPrograms, FieldId::boardNupOrRunsBoard},
    {FieldId::vgaPrograms, "vgaPrograms", VgaArtist, FieldKind::Text, MarkerShape::Square, 32, 297, capacity(vgaPrograms), vgaPrograms,
     {{32, 297, 302}}, {}, {}, nullptr, nullptr, FieldId::vgaResolutions, FieldId::vgaYears},
    {FieldId::vgaResolutions, "vgaResolutions", VgaArtist, FieldKind::Text, MarkerShape::Round, 32, 329, capacity(vgaResolutions), vgaResolutions,
     {{32, 329, 242}}, {}, {}, nullptr, nullptr, FieldId::vgaFormats, FieldId::vgaPrograms},
    {FieldId::vgaFormats, "vgaFormats", VgaArtist, FieldKind::Text, MarkerShape::Square, 204, 349, capacity(vgaFormats), vgaFormats,
     {{204, 349, 260}}, {}, {}, nullptr, nullptr, FieldId::vgaPerMonth, FieldId::vgaResolutions},
    {FieldId::vgaPerMonth, "vgaPerMonth", VgaArtist, FieldKind::Text, MarkerShape::Round, 124, 381, capacity(vgaPerMonth), vgaPerMonth,
     {{124, 381, 145}}, {}, {}, nullptr, nullptr, FieldId::toClosingPage, FieldId::vgaFormats},
    {FieldId::musicYears, "musicYears", Musician, FieldKind::Text, MarkerShape::Square, 185, 265, capacity(musicYears), musicYears,
     {{185, 265, 206}}, {}, {}, nullptr, nullptr, FieldId::musicFormats, FieldId::boardNupOrRunsBoard},
    {FieldId::musicFormats, "musicFormats", Musician, FieldKind::Text, MarkerShape::Square, 204, 285, capacity(musicFormats), musicFormats,
     {{204, 285, 282}}, {}, {}, nullptr, nullptr, FieldId::songLength, FieldId::musicYears},
    {FieldId::songLength, "songLength", Musician, FieldKind::Text, MarkerShape::Square, 202, 305, capacity(songLength), songLength,
     {{202, 305, 242}}, {}, {}, nullptr, nullptr, FieldId::songSize, FieldId::musicFormats},
    {FieldId::songSize, "songSize", Musician, FieldKind::Text, MarkerShape::Square, 184, 325, capacity(songSize), songSize,
     {{184, 325, 215}}, {}, {}, nullptr, nullptr, FieldId::sampleOrigin, FieldId::songLength},
    {FieldId::sampleOrigin, "sampleOrigin", Musician, FieldKind::Text, MarkerShape::Square, 32, 357, capacity(sampleOrigin), sampleOrigin,
     {{32, 357, 302}}, {}, {}, nullptr, nullptr, FieldId::musicType, FieldId::songSize},
    {FieldId::musicType, "musicType", Musician, FieldKind::Text, MarkerShape::Square, 32, 389, capacity(musicType), musicType,
     {{32, 389, 302}}, {}, {}, nullptr, nullptr, FieldId::songsPerMonth, FieldId::sampleOrigin},
    {FieldId::songsPerMonth, "songsPerMonth", Musician, FieldKind::Text, MarkerShape::Square, 124, 421, capacity(songsPerMonth), songsPerMonth,
     {{124, 421, 145}}, {}, {}, nullptr, nullptr, FieldId::toClosingPage, FieldId::musicType},
    {FieldId::coderYears, "coderYears", Coder, FieldKind::Text, MarkerShape::Square, 141, 265, capacity(coderYears), coderYears,
     {{141, 265, 162}}, {}, {}, nullptr, nullptr, FieldId::languages, FieldId::boardNupOrRunsBoard},
    {FieldId::languages, "languages", Coder, FieldKind::Text, MarkerShape::Square, 205, 285, capacity(languages), languages,
     {{205, 285, 305}}, {}, {}, nullptr, nullptr, FieldId::introSize, FieldId::coderYears},
    {FieldId::introSize, "introSize", Coder, FieldKind::Text, MarkerShape::Square, 182, 305, capacity(introSize), introSize,
     {{182, 305, 203}}, {}, {}, nullptr, nullptr, FieldId::demoExperience, FieldId::languages},
    {FieldId::demoExperience, "demoExperience", Coder, FieldKind::OneChar, MarkerShape::Square, 252, 337, capacity(demoExperience), &demoExperience,
     {{252, 337, 259}}, {}, {}, nullptr, nullptr, FieldId::soundIntegration, FieldId::introSize},
    {FieldId::soundIntegration, "soundIntegration", Coder, FieldKind::OneChar, MarkerShape::Square, 247, 357, capacity(soundIntegration), &soundIntegration,
     {{247, 357, 254}}, {}, {}, nullptr, nullptr, FieldId::introsPerMonth, FieldId::demoExperience},
    {FieldId::introsPerMonth, "introsPerMonth", Coder, FieldKind::Text, MarkerShape::Square, 124, 389, capacity(introsPerMonth), introsPerMonth,
     {{124, 389, 145}}, {}, {}, nullptr, nullptr, FieldId::toClosingPage, FieldId::soundIntegration},
    {FieldId::litYears, "litYears", LitWriter, FieldKind::Text, MarkerShape::Square, 139, 265, capacity(litYears), litYears,
     {{139, 265, 160}}, {}, {}, nullptr, nullptr, FieldId::litLength, FieldId::boardNupOrRunsBoard},
    {FieldId::litLength, "litLength", LitWriter, FieldKind::Text, MarkerShape::Round, 187, 285, capacity(litLength), litLength,
     {{187, 285, 208}}, {}, {}, nullptr, nullptr, FieldId::literaryStyle, FieldId::litYears},
    {FieldId::literaryStyle, "literaryStyle", LitWriter, FieldKind::MultiLine, MarkerShape::Square, 149, 319, capacity(literaryStyle), literaryStyle,
     {{149, 319, 297}, {32, 336, 302}, {32, 351, 302}}, {}, {{18, 32, 336}, {50, 32, 351}}, nullptr, nullptr, FieldId::litsPerMonth, FieldId::litLength},
    {FieldId::litsPerMonth, "litsPerMonth", LitWriter, FieldKind::Text, MarkerShape::Round, 84, 383, capacity(litsPerMonth), litsPerMonth,
     {{84, 383, 105}}, {}, {}, nullptr, nullptr, FieldId::toClosingPage, FieldId::literaryStyle},
    {FieldId::boardNets, "boardNets", DistroSite, FieldKind::Text, MarkerShape::Square, 32, 280, capacity(boardNets), boardNets,
     {{32, 280, 302}}, {}, {}, nullptr, nullptr, FieldId::distroGroups, FieldId::boardNupOrRunsBoard},
    {FieldId::distroGroups, "distroGroups", DistroSite, FieldKind::Text, MarkerShape::Round, 55, 315, capacity(distroGroups), distroGroups,
     {{55, 315, 292}}, {}, {}, nullptr, nullptr, FieldId::callsLongDistance, FieldId::boardNets},
    {FieldId::callsLongDistance, "callsLongDistance", DistroSite, FieldKind::OneChar, MarkerShape::Square, 127, 350, capacity(callsLongDistance), &callsLongDistance,
     {{127, 350, 134}}, {}, {}, nullptr, nullptr, FieldId::distroReasons, FieldId::distroGroups},
    {FieldId::distroReasons, "distroReasons", DistroSite, FieldKind::MultiLine, MarkerShape::Round, 32, 400, capacity(distroReasons), distroReasons,
     {{32, 400, 302}, {32, 415, 302}, {32, 430, 302}, {32, 445, 302}}, {}, {{32, 32, 415}, {64, 32, 430}, {96, 32, 445}}, nullptr, nullptr, FieldId::toClosingPage, FieldId::callsLongDistance},
};

struct TradeChain {
    FieldId first, last;
};
inline constexpr TradeChain tradeChain[6] = {
    {FieldId::ansiYears, FieldId::ansi80PerMonth},
    {FieldId::vgaYears, FieldId::vgaPerMonth},
    {FieldId::musicYears, FieldId::songsPerMonth},
    {FieldId::coderYears, FieldId::introsPerMonth},
    {FieldId::litYears, FieldId::litsPerMonth},
    {FieldId::boardNets, FieldId::distroReasons},
};

// The closing page's two fields, as rows of the same kind: the editing rules
// are the form's. Their markers stand beside the first line of their labels.
// The page routes them itself ('-' leaves the abbreviation forward too);
// their links only describe that route.
inline constexpr FieldSpec abbreviationField{
    FieldId::handleAbbreviation, "handleAbbreviation", commonPage, FieldKind::Text, MarkerShape::Square, 85, 80,
    capacity(handleAbbreviation), handleAbbreviation, {{85, 80, 106}}, {}, {}, nullptr, nullptr, FieldId::comments,
    FieldId::comments, 65};
inline constexpr FieldSpec commentField{
    FieldId::comments, "comments", commonPage, FieldKind::MultiLine, MarkerShape::Round, 32, 130, capacity(comments),
    comments, {{32, 130, 302}, {32, 145, 302}, {32, 160, 302}, {32, 175, 302}}, {},
    {{32, 32, 145}, {64, 32, 160}, {96, 32, 175}}, nullptr, nullptr, FieldId::endOfForm,
    FieldId::handleAbbreviation, 100};

inline const FieldSpec& fieldSpec(FieldId id) { return fieldTable[int16_t(id)]; }

// The field a visit of `from` leads to on `exit`, with the rules resolved
// against runsBoard's answer as it stands now; toClosingPage after the
// trade's last field going Forward, endOfForm on Escape.
FieldId routeField(int16_t type, FieldId from, FieldExit exit);
