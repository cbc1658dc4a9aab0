// The texts of the form page and the closing page and where they stand: the
// one table the screens draw from and the font builder fits its glyphs to
// (tools/mkfon). Plain constants only, so both can compile it.
#pragma once

#include <cstdint>

// A rectangle of the screen, both corners included.
struct ScreenBox {
    int16_t x1, y1, x2, y2;
};

// ---- Fonts -------------------------------------------------------------------

// The label font the form keeps selected, and the smaller one inetAddress
// is typed in so that its 33 characters fit. The builder fits the face at
// the label font's size.
inline constexpr char labelFont[] = "t'modern' w10 h14 b";
inline constexpr char smallFont[] = "t'modern' w8 h12 b";
constexpr int16_t labelFontWidth = 10;
constexpr int16_t labelFontHeight = 14;

// ---- Frames ------------------------------------------------------------------

// Each framed box is nine one-pixel rings, ring i lying i pixels inside the
// outermost one given here.
constexpr int16_t frameRings = 9;
constexpr ScreenBox formLeftBox{5, 55, 330, 480};
constexpr ScreenBox formUpperRightBox{340, 55, 640, 266};
constexpr ScreenBox formLowerRightBox{340, 268, 640, 480};

// Ring i of a framed box, the outermost given.
constexpr ScreenBox ring(ScreenBox b, int16_t i) {
    return {int16_t(b.x1 + i), int16_t(b.y1 + i), int16_t(b.x2 - i), int16_t(b.y2 - i)};
}

// What lies inside a box's innermost ring.
constexpr ScreenBox insideRings(ScreenBox b) { return ring(b, frameRings); }

// Everything below the menu's title, which the form page blanks.
constexpr ScreenBox formArea{formLeftBox.x1, formLeftBox.y1, formLowerRightBox.x2, formLowerRightBox.y2};

// ---- Field markers and input areas -------------------------------------------

// A marker covers the markerSize x markerSize pixels from its top left corner,
// drawn in markerSteps nested shapes; on both pages it stands at markerX.
constexpr int16_t markerX = 14;
constexpr int16_t markerSize = 11;
constexpr int16_t markerSteps = 10;

// An input area, blanked by a field's first character and by Backspace, runs
// from its line's y down to this row, both included, whichever font the
// field is typed in.
constexpr int16_t inputAreaBottom(int16_t y) { return int16_t(y + labelFontHeight); }

// ---- Form page labels --------------------------------------------------------

// Every label starts at this x. The blanks between a label's brackets are
// where the answers are typed (positions in the field table).
constexpr int16_t labelX = 25;

// A label of the form page: drawn with its pen at (labelX, y).
struct FormLabel {
    int16_t y;
    const char* text;
};

// The phone labels, drawn by the form and redrawn by their fields. Pointers
// to the texts, so that the tables' null ends can be found at compile time.
inline constexpr const char* voiceNumberLabel = "Voice Number(     )(    -      )";
inline constexpr const char* boardNumberLabel = "Board Number(     )(    -      )";

// Each table ends with a null text.
inline constexpr FormLabel commonLabels[] = {
    {65, "Handle(             )"},
    {85, "Inet Adr(                          )"},
    {105, "First Name(           )"},
    {125, voiceNumberLabel},
    {145, "Age(   )"},
    {165, "Previous Affiliations(               )"},
    {185, "Do you run a Board?( )"},
    {205, "Board Name(                     )"},
    {225, boardNumberLabel},
    {245, "Board NUP(              )"},
    {0, nullptr},
};

inline constexpr FormLabel ansiArtistLabels[] = {
    {265, "Years Drawing Ansi(   )"},
    {285, "Number of 24 line ansi's you do"},
    {297, "in a month(   )"},
    {317, "Number of 80 line ansi's you do"},
    {329, "in a month(   )"},
    {0, nullptr},
};

inline constexpr FormLabel vgaArtistLabels[] = {
    {265, "Years Drawing VGA(   )"},
    {285, "Graphics Programs that you use"},
    {297, "(                                  )"},
    {317, "Resolutions you usualy work in"},
    {329, "(                         )"},
    {349, "Formats you work in(              )"},
    {369, "Number of VGA's you usualy do"},
    {381, "in a month(   )"},
    {0, nullptr},
};

inline constexpr FormLabel musicianLabels[] = {
    {265, "Years Doing Music(   )"},
    {285, "Formats you work in(          )"},
    {305, "Average song length(     )"},
    {325, "Average song size(    K)"},
    {345, "Where you usualy get your samples"},
    {357, "(                                  )"},
    {377, "What type of music you write"},
    {389, "(                                  )"},
    {409, "Number of songs you usualy do"},
    {421, "in a month(   )"},
    {0, nullptr},
};

inline constexpr FormLabel coderLabels[] = {
    {265, "Years Coding(   )"},
    {285, "Languages you know(             )"},
    {305, "Average intro size(   K)"},
    {325, "Have you ever worked on a large"},
    {337, "project, such as a Demo?( )"},
    {357, "Can you integrate sound?( )"},
    {377, "Number of intros you usualy do"},
    {389, "in a month(   )"},
    {0, nullptr},
};

inline constexpr FormLabel litWriterLabels[] = {
    {265, "Years writing(   )"},
    {285, "Average Lit Length(   )"},
    {305, "Literary Influences, things you like"},
    {319, "to write about(                   )"},
    {336, "(                                  )"},
    {351, "(                                  )"},
    {371, "Number of lits you usualy do in a"},
    {383, "month(   )"},
    {0, nullptr},
};

inline constexpr FormLabel distroSiteLabels[] = {
    {265, "Nets your Board is in"},
    {280, "(                                  )"},
    {300, "Groups your board is a distro site"},
    {315, "for(                              )"},
    {335, "Are you willing to call LD to get"},
    {350, "Orvex files?( )"},
    {370, "Why do you think you should be a"},
    {385, "Distro Site For Orvex?"},
    {400, "(                                  )"},
    {415, "(                                  )"},
    {430, "(                                  )"},
    {445, "(                                  )"},
    {0, nullptr},
};

// By ApplicationType.
inline constexpr const FormLabel* tradeLabels[6] = {
    ansiArtistLabels, vgaArtistLabels, musicianLabels, coderLabels, litWriterLabels, distroSiteLabels,
};

// A text with a position of its own.
struct PlacedText {
    int16_t x, y;
    const char* text;
};

// Below the questions, in the hint's colour.
constexpr PlacedText formHint{82, 460, "+/- to switch feilds"};

// ---- Closing page --------------------------------------------------------------

// The page blanks the left box's inside and its innermost ring.
constexpr ScreenBox closingPageArea = ring(formLeftBox, frameRings - 1);

// The page's labels, drawn from labelX; null-ended like the form's.
inline constexpr FormLabel closingLabels[] = {
    {65, "Two letter abbreviation for your"},
    {80, "handle(   )"},
    {100, "This is your last chance to say"},
    {115, "something intelligent. good luck!"},
    {130, "(                                  )"},
    {145, "(                                  )"},
    {160, "(                                  )"},
    {175, "(                                  )"},
    {0, nullptr},
};

// The question that accepts the comment, and the fill that removes it again.
inline constexpr FormLabel closingQuestion[] = {
    {200, "Was THAT the best you could do!?"},
    {215, "(hit 'y' to accept message, 'n' to"},
    {230, "re-enter.)"},
    {0, nullptr},
};
constexpr ScreenBox closingQuestionFill{25, 200, 310, 250};

// ---- Upload text ---------------------------------------------------------------

// Shown once the application file is written, each line with its pen at
// (uploadTextX, y). The "%s" of the first line stands for the file's name,
// that of the fourth for the board's number as "(555)-555-0199".
constexpr int16_t uploadTextX = 20;
inline constexpr FormLabel uploadText[] = {
    {195, "%s has been created."},
    {210, "Please upload this file along with a"},
    {225, "sample of your work to The Marbled"},
    {240, "Keep, %s. Login as"},
    {255, "Orvex for complete access to the"},
    {270, "orvex account."},
    {290, "Press any key..."},
    {0, nullptr},
};
