// The 39 fields of the form and each trade's stretch of the chain.
#include "appgen/field_table.h"

// Lays the form out as constant data: fonts, phone labels, a row for each question and the two
// ends of each trade's run. A row ties a place on the screen to the buffer its answer is typed
// into, and its next and previous ids link it into the chain. Forward runs from handle through the
// common rows to runsBoard, whose next is a rule instead of a field, and later through one trade's
// rows to toClosingPage. The rows are constant but the answers they point to are not, and
// runsBoard's answer decides the route.
const char labelFont[] = "t'modern' w10 h14 b";
// Only the inetAddress row names this font; the other rows leave theirs null. The 33 characters of
// that answer have to go into the 200 pixels from x 100 to 300, so a longer answer or a wider face
// must be checked against that right edge. The smaller height does not shrink the area blanked for
// the field: inputAreaBottom adds the label font's 14, so the line at y 85 is cleared down to row
// 99, short of the next line at 105.
const char smallFont[] = "t'modern' w8 h12 b";

// The text and the voiceNumber row have to change together, because the digits are typed into
// these blanks. With the label drawn from x 25, the row puts its digit groups at x 152, 202 and
// 249: the first is the input start, the other two are the group starts, and all three are left
// edges of clear areas. Those areas end at 187, 237 and 293, so the gaps between the groups, where
// the brackets and the dash stand, are not blanked with the digits.
const char voiceNumberLabel[] = "Voice Number(     )(    -      )";
// The brackets and blanks are spaced as in the voice label, but the different first word shifts
// what follows it, so the boardNumber row keeps its own coordinates: 156, 206 and 253, each 4
// pixels right of the voice number's. Sharing one set would put the digits out of line with their
// brackets. The row also carries this text as its template, so what Backspace redraws is the label
// the page drew.
const char boardNumberLabel[] = "Board Number(     )(    -      )";

namespace {
using F = FieldId;
using K = FieldKind;
using M = MarkerShape;
}  // namespace

// id, name, page, kind, marker, input start, maxChars, answer,
// clear areas (x, y, right), phone group starts, line starts (count, x, y),
// template, font, next, previous.
const FieldSpec fieldTable[fieldCount] = {
    {F::handle, "handle", commonPage, K::Text, M::Square, 95, 65, 10, handle,
     {{95, 65, 190}}, {}, {}, nullptr, nullptr, F::inetAddress, F::tradeLast},
    {F::inetAddress, "inetAddress", commonPage, K::Text, M::Round, 100, 85, 33, inetAddress,
     {{100, 85, 300}}, {}, {}, nullptr, smallFont, F::firstName, F::handle},
    {F::firstName, "firstName", commonPage, K::Text, M::Square, 125, 105, 10, firstName,
     {{125, 105, 210}}, {}, {}, nullptr, nullptr, F::voiceNumber, F::inetAddress},
    {F::voiceNumber, "voiceNumber", commonPage, K::Phone, M::Round, 152, 125, 10, voiceNumber,
     {{152, 125, 187}, {202, 125, 237}, {249, 125, 293}}, {202, 249}, {}, voiceNumberLabel, nullptr, F::age, F::firstName},
    {F::age, "age", commonPage, K::Text, M::Square, 65, 145, 2, age,
     {{65, 145, 85}}, {}, {}, nullptr, nullptr, F::previousAffiliations, F::voiceNumber},
    {F::previousAffiliations, "previousAffiliations", commonPage, K::Text, M::Round, 195, 165, 15, previousAffiliations,
     {{195, 165, 310}}, {}, {}, nullptr, nullptr, F::runsBoard, F::age},
    {F::runsBoard, "runsBoard", commonPage, K::OneChar, M::Square, 208, 185, 1, &runsBoard,
     {{208, 185, 215}}, {}, {}, nullptr, nullptr, F::boardNameOrTradeFirst, F::previousAffiliations},
    {F::boardName, "boardName", commonPage, K::Text, M::Round, 137, 205, 20, boardName,
     {{137, 205, 300}}, {}, {}, nullptr, nullptr, F::boardNumber, F::runsBoard},
    {F::boardNumber, "boardNumber", commonPage, K::Phone, M::Square, 156, 225, 10, boardNumber,
     {{156, 225, 191}, {206, 225, 241}, {253, 225, 300}}, {206, 253}, {}, boardNumberLabel, nullptr, F::boardNup, F::boardName},
    {F::boardNup, "boardNup", commonPage, K::Text, M::Round, 122, 245, 10, boardNup,
     {{122, 245, 234}}, {}, {}, nullptr, nullptr, F::tradeFirst, F::boardNumber},
    {F::ansiYears, "ansiYears", AnsiArtist, K::Text, M::Square, 192, 265, 2, ansiYears,
     {{192, 265, 212}}, {}, {}, nullptr, nullptr, F::ansi24PerMonth, F::boardNupOrRunsBoard},
    {F::ansi24PerMonth, "ansi24PerMonth", AnsiArtist, K::Text, M::Round, 125, 297, 2, ansi24PerMonth,
     {{125, 297, 145}}, {}, {}, nullptr, nullptr, F::ansi80PerMonth, F::ansiYears},
    {F::ansi80PerMonth, "ansi80PerMonth", AnsiArtist, K::Text, M::Square, 125, 329, 2, ansi80PerMonth,
     {{125, 329, 145}}, {}, {}, nullptr, nullptr, F::toClosingPage, F::ansi24PerMonth},
    {F::vgaYears, "vgaYears", VgaArtist, K::Text, M::Round, 189, 265, 2, vgaYears,
     {{189, 265, 210}}, {}, {}, nullptr, nullptr, F::vgaPrograms, F::boardNupOrRunsBoard},
    {F::vgaPrograms, "vgaPrograms", VgaArtist, K::Text, M::Square, 32, 297, 32, vgaPrograms,
     {{32, 297, 302}}, {}, {}, nullptr, nullptr, F::vgaResolutions, F::vgaYears},
    {F::vgaResolutions, "vgaResolutions", VgaArtist, K::Text, M::Round, 32, 329, 17, vgaResolutions,
     {{32, 329, 242}}, {}, {}, nullptr, nullptr, F::vgaFormats, F::vgaPrograms},
    {F::vgaFormats, "vgaFormats", VgaArtist, K::Text, M::Square, 204, 349, 14, vgaFormats,
     {{204, 349, 260}}, {}, {}, nullptr, nullptr, F::vgaPerMonth, F::vgaResolutions},
    {F::vgaPerMonth, "vgaPerMonth", VgaArtist, K::Text, M::Round, 124, 381, 2, vgaPerMonth,
     {{124, 381, 145}}, {}, {}, nullptr, nullptr, F::toClosingPage, F::vgaFormats},
    {F::musicYears, "musicYears", Musician, K::Text, M::Square, 185, 265, 2, musicYears,
     {{185, 265, 206}}, {}, {}, nullptr, nullptr, F::musicFormats, F::boardNupOrRunsBoard},
    {F::musicFormats, "musicFormats", Musician, K::Text, M::Square, 204, 285, 11, musicFormats,
     {{204, 285, 282}}, {}, {}, nullptr, nullptr, F::songLength, F::musicYears},
    {F::songLength, "songLength", Musician, K::Text, M::Square, 202, 305, 6, songLength,
     {{202, 305, 242}}, {}, {}, nullptr, nullptr, F::songSize, F::musicFormats},
    {F::songSize, "songSize", Musician, K::Text, M::Square, 184, 325, 3, songSize,
     {{184, 325, 215}}, {}, {}, nullptr, nullptr, F::sampleOrigin, F::songLength},
    {F::sampleOrigin, "sampleOrigin", Musician, K::Text, M::Square, 32, 357, 25, sampleOrigin,
     {{32, 357, 302}}, {}, {}, nullptr, nullptr, F::musicType, F::songSize},
    {F::musicType, "musicType", Musician, K::Text, M::Square, 32, 389, 25, musicType,
     {{32, 389, 302}}, {}, {}, nullptr, nullptr, F::songsPerMonth, F::sampleOrigin},
    {F::songsPerMonth, "songsPerMonth", Musician, K::Text, M::Square, 124, 421, 2, songsPerMonth,
     {{124, 421, 145}}, {}, {}, nullptr, nullptr, F::toClosingPage, F::musicType},
    {F::coderYears, "coderYears", Coder, K::Text, M::Square, 141, 265, 2, coderYears,
     {{141, 265, 162}}, {}, {}, nullptr, nullptr, F::languages, F::boardNupOrRunsBoard},
    {F::languages, "languages", Coder, K::Text, M::Square, 205, 285, 11, languages,
     {{205, 285, 305}}, {}, {}, nullptr, nullptr, F::introSize, F::coderYears},
    {F::introSize, "introSize", Coder, K::Text, M::Square, 182, 305, 2, introSize,
     {{182, 305, 203}}, {}, {}, nullptr, nullptr, F::demoExperience, F::languages},
    {F::demoExperience, "demoExperience", Coder, K::OneChar, M::Square, 252, 337, 1, &demoExperience,
     {{252, 337, 259}}, {}, {}, nullptr, nullptr, F::soundIntegration, F::introSize},
    {F::soundIntegration, "soundIntegration", Coder, K::OneChar, M::Square, 247, 357, 1, &soundIntegration,
     {{247, 357, 254}}, {}, {}, nullptr, nullptr, F::introsPerMonth, F::demoExperience},
    {F::introsPerMonth, "introsPerMonth", Coder, K::Text, M::Square, 124, 389, 2, introsPerMonth,
     {{124, 389, 145}}, {}, {}, nullptr, nullptr, F::toClosingPage, F::soundIntegration},
    {F::litYears, "litYears", LitWriter, K::Text, M::Square, 139, 265, 2, litYears,
     {{139, 265, 160}}, {}, {}, nullptr, nullptr, F::litLength, F::boardNupOrRunsBoard},
    {F::litLength, "litLength", LitWriter, K::Text, M::Round, 187, 285, 10, litLength,
     {{187, 285, 208}}, {}, {}, nullptr, nullptr, F::literaryStyle, F::litYears},
    {F::literaryStyle, "literaryStyle", LitWriter, K::MultiLine, M::Square, 149, 319, 82, literaryStyle,
     {{149, 319, 297}, {32, 336, 302}, {32, 351, 302}}, {}, {{18, 32, 336}, {50, 32, 351}}, nullptr, nullptr, F::litsPerMonth, F::litLength},
    {F::litsPerMonth, "litsPerMonth", LitWriter, K::Text, M::Round, 84, 383, 2, litsPerMonth,
     {{84, 383, 105}}, {}, {}, nullptr, nullptr, F::toClosingPage, F::literaryStyle},
    {F::boardNets, "boardNets", DistroSite, K::Text, M::Square, 32, 280, 32, boardNets,
     {{32, 280, 302}}, {}, {}, nullptr, nullptr, F::distroGroups, F::boardNupOrRunsBoard},
    {F::distroGroups, "distroGroups", DistroSite, K::Text, M::Round, 55, 315, 25, distroGroups,
     {{55, 315, 292}}, {}, {}, nullptr, nullptr, F::callsLongDistance, F::boardNets},
    {F::callsLongDistance, "callsLongDistance", DistroSite, K::OneChar, M::Square, 127, 350, 1, &callsLongDistance,
     {{127, 350, 134}}, {}, {}, nullptr, nullptr, F::distroReasons, F::distroGroups},
    {F::distroReasons, "distroReasons", DistroSite, K::MultiLine, M::Round, 32, 400, 128, distroReasons,
     {{32, 400, 302}, {32, 415, 302}, {32, 430, 302}, {32, 445, 302}}, {}, {{32, 32, 415}, {64, 32, 430}, {96, 32, 445}}, nullptr, nullptr, F::toClosingPage, F::callsLongDistance},
};

// Follows the order of tradeLabels, so one type picks both a trade's labels and its fields. Each
// pair must agree with the rows' links: the first field goes back to boardNupOrRunsBoard, the last
// one forward to toClosingPage. For a coder answering 'n' to runsBoard, Forward leads to
// coderYears and on to introsPerMonth, Backward from coderYears returns to runsBoard, and Backward
// from handle gives introsPerMonth. A field added at either end of a run changes its pair here,
// and its row must stand at the position of its FieldId, since fieldSpec indexes by it.
const TradeChain tradeChain[6] = {
    {F::ansiYears, F::ansi80PerMonth},
    {F::vgaYears, F::vgaPerMonth},
    {F::musicYears, F::songsPerMonth},
    {F::coderYears, F::introsPerMonth},
    {F::litYears, F::litsPerMonth},
    {F::boardNets, F::distroReasons},
};
