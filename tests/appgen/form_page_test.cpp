// The form page: its frames and labels, the page left blank after Esc, and
// the six trades' pages written out as pictures for a look.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "support/form_page.h"
#include "support/screen_pixels.h"

using namespace orvex::testing;

namespace {

class FormPage : public FormScreen {};

// The frames' rings, outermost first: blue on the left, magenta on the right.
constexpr int leftRamp[9] = {6, 7, 8, 9, 10, 9, 8, 7, 6};
constexpr int rightRamp[9] = {11, 12, 13, 14, 15, 14, 13, 12, 11};

TEST_F(FormPage, FramesAreNineRampedOutlines) {
    drawFormFrame();
    for (int i = 0; i < 9; ++i) {
        // A point on the top edge of outline i of each box.
        EXPECT_EQ(pixel(100, 55 + i), leftRamp[i]) << "left box outline " << i;
        EXPECT_EQ(pixel(500, 55 + i), rightRamp[i]) << "upper right outline " << i;
        EXPECT_EQ(pixel(500, 268 + i), rightRamp[i]) << "lower right outline " << i;
        EXPECT_EQ(pixel(5 + i, 300), leftRamp[i]) << "left edge " << i;
        if (i > 0) {  // outline 0's bottom and right edges lie just off the screen
            EXPECT_EQ(pixel(500, 480 - i), rightRamp[i]) << "lower right bottom " << i;
            EXPECT_EQ(pixel(640 - i, 100), rightRamp[i]) << "upper right right edge " << i;
            EXPECT_EQ(pixel(100, 480 - i), leftRamp[i]) << "left box bottom " << i;
        }
    }
    // Inside the innermost outlines nothing is drawn: that is where the emblem goes.
    EXPECT_EQ(countLit(14, 64, 321, 471), 0);
    EXPECT_EQ(countLit(349, 64, 631, 257), 0);
    EXPECT_EQ(countLit(349, 277, 631, 471), 0);
    EXPECT_EQ(countLit(331, 55, 339, 479), 0) << "gap between the boxes";
    EXPECT_EQ(pixel(500, 267), 0) << "gap between the right boxes";
}

// Esc in the first field abandons the form: everything from (5, 55) down is
// blank, and the title above is as it was.
TEST_F(FormPage, EscapeBlanksTheFormAreaAndKeepsTheTitle) {
    for (int16_t trade = AnsiArtist; trade <= DistroSite; ++trade) {
        SCOPED_TRACE(trade);
        dos::_setcolor(2);
        dos::_rectangle(dos::shapeFilled, 0, 0, 639, 479);
        currentChoice = trade;
        keys("ab\x1b");
        formPage();
        EXPECT_EQ(countLit(5, 55, 639, 479), 0);
        for (int y = 0; y < 55; ++y)
            for (int x = 0; x < 640; ++x) ASSERT_EQ(pixel(x, y), 2) << x << "," << y;
        EXPECT_EQ(countLit(0, 55, 4, 479), 5 * (480 - 55)) << "left of the form area";
        EXPECT_EQ(std::string(handle), "ab");
    }
}

// The page as it stands while handle awaits its first key, against one
// drawn here from the page's literal layout: the menu's leftovers below the
// title blanked, the frames, the labels at x = 25 in colour 4, the hint in
// colour 1 and handle's marker. The emblem's viewports are left out of the
// comparison.
struct PageLabel {
    int16_t y;
    const char* text;
};

const std::vector<PageLabel> commonPageLabels = {
    {65, "Handle(             )"},
    {85, "Inet Adr(                          )"},
    {105, "First Name(           )"},
    {125, "Voice Number(     )(    -      )"},
    {145, "Age(   )"},
    {165, "Previous Affiliations(               )"},
    {185, "Do you run a Board?( )"},
    {205, "Board Name(                     )"},
    {225, "Board Number(     )(    -      )"},
    {245, "Board NUP(              )"},
};

const std::vector<PageLabel> tradePageLabels[6] = {
    {
        {265, "Years Drawing Ansi(   )"},
        {285, "Number of 24 line ansi's you do"},
        {297, "in a month(   )"},
        {317, "Number of 80 line ansi's you do"},
        {329, "in a month(   )"},
    },
    {
        {265, "Years Drawing VGA(   )"},
        {285, "Graphics Programs that you use"},
        {297, "(                                  )"},
        {317, "Resolutions you usualy work in"},
        {329, "(                         )"},
        {349, "Formats you work in(              )"},
        {369, "Number of VGA's you usualy do"},
        {381, "in a month(   )"},
    },
    {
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
    },
    {
        {265, "Years Coding(   )"},
        {285, "Languages you know(             )"},
        {305, "Average intro size(   K)"},
        {325, "Have you ever worked on a large"},
        {337, "project, such as a Demo?( )"},
        {357, "Can you integrate sound?( )"},
        {377, "Number of intros you usualy do"},
        {389, "in a month(   )"},
    },
    {
        {265, "Years writing(   )"},
        {285, "Average Lit Length(   )"},
        {305, "Literary Influences, things you like"},
        {319, "to write about(                   )"},
        {336, "(                                  )"},
        {351, "(                                  )"},
        {371, "Number of lits you usualy do in a"},
        {383, "month(   )"},
    },
    {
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
    },
};

void drawRings(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const int (&ramp)[9]) {
    for (int16_t i = 0; i < 9; ++i) {
        dos::_setcolor(int16_t(ramp[i]));
        dos::_rectangle(dos::shapeOutline, int16_t(x1 + i), int16_t(y1 + i), int16_t(x2 - i), int16_t(y2 - i));
    }
}

int16_t pageTrade;

void reportPageDifferences() {
    const std::vector<uint8_t> actual = screen();
    dos::_setvideomode(dos::modeVga640x480x16);
    dos::_setfont("t'modern' w10 h14 b");
    dos::_setcolor(2);
    dos::_rectangle(dos::shapeFilled, 0, 0, 639, 479);
    dos::_setcolor(0);
    dos::_rectangle(dos::shapeFilled, 5, 55, 639, 479);
    drawRings(5, 55, 330, 480, leftRamp);
    drawRings(340, 55, 640, 266, rightRamp);
    drawRings(340, 268, 640, 480, rightRamp);
    for (const PageLabel& l : commonPageLabels) drawText(25, l.y, 4, l.text);
    drawText(82, 460, 1, "+/- to switch feilds");
    for (const PageLabel& l : tradePageLabels[pageTrade]) drawText(25, l.y, 4, l.text);
    paintMarker(squareMarker, 14, 65);
    const std::vector<uint8_t> expected = screen();
    int n = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool emblem = x >= 348 && x <= 632 && ((y >= 63 && y <= 258) || (y >= 276 && y <= 472));
            n += !emblem && actual[size_t(y) * 640 + size_t(x)] != expected[size_t(y) * 640 + size_t(x)];
        }
    std::fprintf(stderr, "page differences: %d pixels\n", n);
}

TEST_F(FormPage, PageAsDrawnWhileHandleAwaitsAKey) {
    for (int16_t trade = AnsiArtist; trade <= DistroSite; ++trade) {
        SCOPED_TRACE(trade);
        EXPECT_EXIT(
            {
                dos::_setcolor(2);
                dos::_rectangle(dos::shapeFilled, 0, 0, 639, 479);
                pageTrade = currentChoice = trade;
                dos::headless::setIdleLimit(std::chrono::seconds(1));
                std::atexit(reportPageDifferences);
                formPage();
                std::exit(99);
            },
            ::testing::ExitedWithCode(124), "page differences: 0 pixels");
    }
}

// Each trade's labels lie in the left box from y = 265 down, below the
// common ones, in the current colour.
TEST_F(FormPage, TradeLabelsDrawBelowTheCommonOnes) {
    for (int16_t trade = AnsiArtist; trade <= DistroSite; ++trade) {
        SCOPED_TRACE(trade);
        dos::_setvideomode(dos::modeVga640x480x16);
        dos::_setfont(labelFont);
        dos::_setcolor(4);
        drawTradeLabels(trade);
        EXPECT_GT(countLit(25, 265, 322, 279), 0);
        EXPECT_EQ(countLit(0, 0, 639, 264), 0);
        EXPECT_EQ(countLit(13, 265, 322, 472), countLit(0, 0, 639, 479));
        for (int y = 265; y < 480; ++y)
            for (int x = 0; x < 640; ++x) ASSERT_TRUE(pixel(x, y) == 0 || pixel(x, y) == 4);
    }
}

// Each field's input starts (and its phone groups and further lines) fall
// in the blanks between the brackets of its label, measured in the label font.
TEST_F(FormPage, InputStartsLieInsideTheirBrackets) {
    for (const FieldSpec& f : fieldTable) {
        struct Start {
            int16_t x, y;
        };
        std::vector<Start> starts{{f.x, f.y}};
        if (f.kind == FieldKind::Phone) starts.insert(starts.end(), {{f.groupStarts[0], f.y}, {f.groupStarts[1], f.y}});
        for (const LineStart& l : f.lineStarts)
            if (l.count) starts.push_back({l.x, l.y});

        const FormLabel* labels = f.page == commonPage ? commonLabels : tradeLabels[f.page];
        size_t run = 0;
        int16_t runY = -1;
        for (const Start& s : starts) {
            const FormLabel* label = labels;
            while (label->text && label->y != s.y) ++label;
            ASSERT_NE(label->text, nullptr) << f.name << ": no label at y = " << s.y;
            if (s.y != runY) run = 0, runY = s.y;
            // The run-th stretch of blanks after '(' or '-'.
            std::string_view text = label->text;
            size_t open = 0;
            for (size_t found = 0;; ++open) {
                ASSERT_LT(open, text.size()) << f.name;
                if ((text[open] == '(' || text[open] == '-') && open + 1 < text.size() && text[open + 1] == ' ' &&
                    found++ == run)
                    break;
            }
            size_t close = text.find_first_not_of(' ', open + 1);
            std::string before(text.substr(0, open + 1)), through(text.substr(0, close));
            int left = 25 + dos::_getgtextextent(before.c_str());
            int right = 25 + dos::_getgtextextent(through.c_str());
            // The phone fields' second and third groups start inside the
            // ")(" and "-" that precede them: the blanks and the "(" are
            // fixed by the other labels, and the given group starts would
            // need a ")(" of 10 pixels. They overlap by at most 6 pixels.
            const int overlap = run > 0 && f.kind == FieldKind::Phone ? 6 : 0;
            EXPECT_GE(s.x, left - overlap) << f.name << " at (" << s.x << ", " << s.y << ") in \"" << text << "\"";
            EXPECT_LT(s.x, right) << f.name << " at (" << s.x << ", " << s.y << ") in \"" << text << "\"";
            ++run;
        }
    }
}

// The page's frames and labels as the program draws them, for the pictures.
void drawPageForPicture(int16_t trade) {
    drawFormFrame();
    dos::_setcolor(labelColour);
    drawLabels(commonLabels);
    dos::_moveto(formHint.x, formHint.y);
    dos::_setcolor(hintColour);
    dos::_outgtext(formHint.text);
    dos::_setcolor(labelColour);
    drawTradeLabels(trade);
}

// Writes each trade's page, with a few answers typed, to shots/ beside the
// build's bin directory, for a person to look at.
TEST_F(FormPage, SixTradesAsPictures) {
    const std::filesystem::path dir = std::filesystem::path(ORVEX_BIN_DIR) / ".." / "shots";
    std::filesystem::create_directories(dir);
    const char* words[6] = {"ansi", "vga", "music", "coder", "lit", "distro"};
    for (int16_t trade = AnsiArtist; trade <= DistroSite; ++trade) {
        dos::_setvideomode(dos::modeVga640x480x16);
        setupPalette();
        dos::_setfont(labelFont);
        currentChoice = trade;
        drawPageForPicture(trade);
        // Fill every field of the page to its capacity, then show a marker.
        for (const FieldSpec& f : fieldTable) {
            if (f.page != commonPage && f.page != trade) continue;
            std::string typed;
            for (int i = 0; i < f.maxChars; ++i) typed += char(f.kind == FieldKind::OneChar ? 'y' : '0' + i % 10);
            keys(typed);
            EXPECT_EQ(editField(f), FieldExit::Forward) << f.name;
        }
        dos::_moveto(95, 65);
        drawSquareMarker(markerX, 65);
        EXPECT_TRUE(dos::headless::savePng((dir / (std::string("form_") + words[trade] + ".png")).string()));
    }
}

}  // namespace
