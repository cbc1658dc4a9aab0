// The form page: three framed boxes, the common and the trade's labels and
// the hint, then field entry; blanked again when the form is abandoned.
#include "appgen/appgen.h"
#include "appgen/field_table.h"
#include "graphics/library.h"

using namespace dos;

const int16_t frameRamp[9] = {6, 7, 8, 9, 10, 9, 8, 7, 6};

// Each table ends with a null text. The blanks between brackets are where
// the answers are typed (positions in the field table).
const FormLabel commonLabels[] = {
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

static const FormLabel ansiArtistLabels[] = {
    {265, "Years Drawing Ansi(   )"},
    {285, "Number of 24 line ansi's you do"},
    {297, "in a month(   )"},
    {317, "Number of 80 line ansi's you do"},
    {329, "in a month(   )"},
    {0, nullptr},
};

static const FormLabel vgaArtistLabels[] = {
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

static const FormLabel musicianLabels[] = {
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

static const FormLabel coderLabels[] = {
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

static const FormLabel litWriterLabels[] = {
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

static const FormLabel distroSiteLabels[] = {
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

const FormLabel* const tradeLabels[6] = {
    ansiArtistLabels, vgaArtistLabels, musicianLabels, coderLabels, litWriterLabels, distroSiteLabels,
};

static void drawLabels(const FormLabel* labels) {
    for (; labels->text; ++labels) {
        _moveto(25, labels->y);
        _outgtext(labels->text);
    }
}

// Fills the form area, everything below the menu's title.
static void blankFormArea() {
    _setcolor(0);
    _rectangle(shapeFilled, 5, 55, 640, 480);
}

void drawFormFrame() {
    for (int16_t i = 0; i < 9; ++i) {
        _setcolor(frameRamp[i]);
        _rectangle(shapeOutline, int16_t(5 + i), int16_t(55 + i), int16_t(330 - i), int16_t(480 - i));
        _setcolor(int16_t(frameRamp[i] + 5));
        _rectangle(shapeOutline, int16_t(340 + i), int16_t(55 + i), int16_t(640 - i), int16_t(266 - i));
        _rectangle(shapeOutline, int16_t(340 + i), int16_t(268 + i), int16_t(640 - i), int16_t(480 - i));
    }
}

void drawTradeLabels(int16_t type) { drawLabels(tradeLabels[type]); }

void formPage() {
    blankFormArea();
    drawFormFrame();
    _setcolor(4);
    _setfont(labelFont);
    drawLabels(commonLabels);
    _moveto(82, 460);
    _setcolor(1);
    _outgtext("+/- to switch feilds");
    _setcolor(4);
    drawTradeLabels(currentChoice);
    runFieldEntry(currentChoice);
    blankFormArea();
}
