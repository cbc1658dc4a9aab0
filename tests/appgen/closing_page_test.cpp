// The closing page driven by key sequences. Each run happens in a child
// process that ends when its keys run out (the headless host's idle exit);
// the page's answers, the pen the key wait recorded and the picture are saved
// at that exit and checked here against a page drawn from the expectation.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "appgen/appgen.h"
#include "board_setting.h"
#include "graphics/internal/adapter.h"
#include <orvex/headless.h>
#include <orvex/library.h>
#include "support/files.h"
#include "support/fonts.h"
#include "support/form_page.h"

using namespace std::string_literals;
using namespace orvex::testing;
using namespace dos;

namespace {

// Types keys into closingPage() in a forked child and compares the state it ends in with a page
// drawn here. The child starts with a copy of the parent's screen, font and answers, so a test
// sets these before calling run(). An exit handler in the child writes a Snapshot to a file, which
// run() reads back. Since the child's drawing never reaches the parent, drawPage() can then paint
// the expected page over the same starting screen, and differences() compares the two.
constexpr int screenPixels = 640 * 480;
// Everything left of the emblem's panels, which the key wait draws into.
constexpr int checkedRight = 347;

// Written and read as raw bytes by the same test program, so it must hold plain arrays and
// numbers, no pointers or strings. The text sizes leave room for a closing zero: 2 + 1 and 128 +
// 1.
struct Snapshot {
    char abbreviation[3];
    char comment[129];
    int16_t lastX, lastY;
    uint8_t pixels[screenPixels];
};

// A relative name, so the file lands in the current scratch directory and turns up in its listing.
const char* snapshotFile = "closing-state.bin";

// Runs in the child through atexit, while the globals still hold the page's last state. If the
// file can't be opened nothing is saved, and run() reports that in the parent.
void saveSnapshot() {
    Snapshot s{};
    std::memcpy(s.abbreviation, handleAbbreviation, sizeof s.abbreviation);
    std::memcpy(s.comment, comments, sizeof s.comment);
    s.lastX = lastX;
    s.lastY = lastY;
    std::memcpy(s.pixels, detail::adapter().pixels.data(), screenPixels);
    if (FILE* f = std::fopen(snapshotFile, "wb")) {
        std::fwrite(&s, sizeof s, 1, f);
        std::fclose(f);
    }
}

int16_t extent(const std::string& text) { return _getgtextextent(text.c_str()); }

// Draws one character per call, each continuing where the pen stopped. A code 0 becomes an empty
// string and draws nothing, so "\0H" still shows its H; passing the whole text at once would stop
// at the zero.
void drawChars(int16_t x, int16_t y, const std::string& text) {
    _moveto(x, y);
    for (char c : text) {
        const char one[2] = {c, 0};
        _outgtext(one);
    }
}

const char* const pageLabels[] = {
    "Two letter abbreviation for your", "handle(   )", "This is your last chance to say",
    "something intelligent. good luck!",
};
// Paired by index with pageLabels; the two arrays must stay the same length and in the same order.
constexpr int16_t labelY[] = {65, 80, 100, 115};
// Four rows of 32 characters hold the 128 a comment may have.
constexpr int16_t rowY[] = {130, 145, 160, 175};
const char rowBrackets[] = "(                                  )";

enum class Marker { None, Square, Round };

// What the left of the screen should show.
struct Page {
    std::string abbreviation;  // as drawn at (85, 80)
    std::string comment;       // as drawn over the four rows
    Marker marker = Marker::None;
    bool question = false;         // shown now
    // Both flags may be set: the question was refused and then asked again.
    bool questionRemoved = false;  // shown once and blanked again
};

class ClosingPage : public ::testing::Test {
protected:
    void SetUp() override {
        // The "fast" style forks without starting the test program anew, which is how the child
        // comes to have the screen and answers set up here.
        GTEST_FLAG_SET(death_test_style, "fast");
        headless::reset();
        ASSERT_GT(_registerfonts(modernFon.c_str()), 0);
        // The order matters: the font is registered before it is selected, and the video mode is
        // set before the palette and the first drawing.
        _setvideomode(modeVga640x480x16);
        setupPalette();
        ASSERT_GE(_setfont("t'modern' w10 h14 b"), 0);
        // What the form left: colour 6 everywhere, so the page's blanking shows.
        _setcolor(6);
        _rectangle(shapeFilled, 0, 0, 639, 479);
        currentChoice = AnsiArtist;
    }

    // Runs the page in a child on the given keys until they run out.
    Snapshot run(const std::string& keys) {
        // Removes the snapshot of an earlier run, so that a child that fails to save can't pass on
        // old state.
        std::remove(snapshotFile);
        // 124 is the exit code when the keys run out. A page that returned, or ended in another
        // way, would fail here.
        EXPECT_EXIT(
            {
                std::atexit(saveSnapshot);
                headless::setIdleLimit(std::chrono::milliseconds(200));
                headless::queueKeys(keys);
                closingPage();
            },
            ::testing::ExitedWithCode(124), "");
        Snapshot s{};
        FILE* f = std::fopen(snapshotFile, "rb");
        // EXPECT and not ASSERT, because an ASSERT returns without a value and can't be used in a
        // function that returns a Snapshot. If the file is missing the caller gets zeros, and its
        // own checks fail as well.
        EXPECT_NE(f, nullptr) << "no state saved";
        if (f != nullptr) {
            EXPECT_EQ(std::fread(&s, sizeof s, 1, f), 1u);
            std::fclose(f);
        }
        return s;
    }

    // Draws the expected page over the parent's screen, as the page would.
    void drawPage(const Page& page) {
        _setcolor(0);
        // Only this box is blanked. Around it colour 6 stays, so a page that drew or blanked too
        // far would show up as differences.
        _rectangle(shapeFilled, 13, 63, 322, 472);
        _setcolor(4);
        for (int i = 0; i < 4; ++i) drawChars(25, labelY[i], pageLabels[i]);
        for (int16_t y : rowY) drawChars(25, y, rowBrackets);
        _setcolor(9);
        drawChars(85, 80, page.abbreviation);
        // 33 characters use rows 0 and 1, 128 use rows 0 to 3, and an empty comment draws none.
        // More than 128 would read past rowY.
        for (size_t row = 0; row * 32 < page.comment.size(); ++row)
            drawChars(32, rowY[row], page.comment.substr(row * 32, 32));
        // A removed question is drawn first all the same, because what the blanking leaves to the
        // right of x = 310 belongs to the expected picture.
        if (page.question || page.questionRemoved) {
            _setcolor(4);
            drawChars(25, 200, "Was THAT the best you could do!?");
            drawChars(25, 215, "(hit 'y' to accept message, 'n' to");
            drawChars(25, 230, "re-enter.)");
        }
        if (page.questionRemoved && !page.question) {
            // The blanking box is narrower than the question's lines.
            _setcolor(0);
            _rectangle(shapeFilled, 25, 200, 310, 250);
        }
        // The square stands beside the abbreviation and the round one beside the comment, showing
        // which field has the keys. Neither is expected while the question is asked.
        if (page.marker == Marker::Square) paintMarker(squareMarker, 14, 65);
        if (page.marker == Marker::Round) paintMarker(roundMarker, 14, 100);
    }

    // Pixels left of the emblem's panels that differ from the parent's
    // screen: "" when none, else how many and the first.
    std::string differences(const Snapshot& s) {
        // Counts each differing pixel but describes only the first, in row order, which keeps the
        // failure message short.
        int n = 0;
        std::string first;
        const auto& expected = detail::adapter().pixels;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x <= checkedRight; ++x) {
                const int i = y * 640 + x;
                if (s.pixels[i] == expected[i]) continue;
                if (n++ == 0)
                    first = " pixels differ, first at (" + std::to_string(x) + ", " + std::to_string(y) +
                            "): " + std::to_string(s.pixels[i]) + " instead of " + std::to_string(expected[i]);
            }
        return n == 0 ? "" : std::to_string(n) + first;
    }

    ScratchDir dir;
};

std::string letters(int n, char first = 'a') {
    std::string s;
    for (int i = 0; i < n; ++i) s += char(first + i % 26);
    return s;
}

// keys holds raw codes: "\r" is enter, "\b" backspace, "\x1b" escape. The stored answers and shown
// are kept apart because they can differ: an old "QQ" stays in the answer while nothing is drawn
// for it.
struct Case {
    const char* what;
    std::string startAbbreviation, startComment;  // the answers before the page
    std::string keys;
    std::string abbreviation, comment;  // the answers after the keys
    Page shown;
    // The pen the last key wait found: x = penBase + extent(penText), y.
    int16_t penBase;
    std::string penText;
    int16_t penY;
};

TEST_F(ClosingPage, KeysEditTheTwoFieldsAndTheQuestion) {
    // Narrow letters, so that a full row stays inside its brackets and its
    // erase boxes touch nothing but the typed characters.
    const std::string first32(32, 'i'), row2 = "l";
    const std::string hi = "hi";
    // Expected pens follow the row being typed in. After 33 characters the pen is in row two, y =
    // 145. One backspace leaves it at x = 32 there with 32 characters kept; a second returns it to
    // y = 130, behind 31 characters. With 127 letters the last row holds 127 - 96 = 31. After a
    // refusal the next key decides: enter or '-' keeps the comment, while a character replaces it.
    const Case cases[] = {
        {"nothing typed yet", "", "", "", "", "", {"", "", Marker::Square}, 85, "", 80},
        {"two characters move on", "", "", "ABc", "AB", "c", {"AB", "c", Marker::Round}, 32, "c", 130},
        {"enter leaves the abbreviation empty", "", "", "\rx", "", "x", {"", "x", Marker::Round}, 32, "x",
         130},
        {"'-' goes forward in the abbreviation", "QQ", "", "-x", "QQ", "x", {"", "x", Marker::Round}, 32, "x",
         130},
        {"'-' goes back from the comment", "QQ", "", "\rhi-", "QQ", "hi", {"", "hi", Marker::Square}, 85, "",
         80},
        {"a character typed after going back starts anew", "QQ", "", "\rhi-Z", "Z", "hi",
         {"Z", "hi", Marker::Square}, 85, "Z", 80},
        {"backspace over the only character", "", "", "A\b", "", "", {"", "", Marker::Square}, 85, "", 80},
        {"the next character starts at x = 85", "", "", "A\bB", "B", "", {"B", "", Marker::Square}, 85, "B",
         80},
        {"backspace with nothing typed keeps the old value", "QQ", "", "\b", "QQ", "", {"", "", Marker::Square},
         85, "", 80},
        {"a cursor key's two codes fill the abbreviation", "", "", "\0H"s, "\0H"s, "", {"\0H"s, "", Marker::Round},
         32, "", 130},
        {"escape is typed", "", "", "\x1b", "\x1b", "", {"\x1b", "", Marker::Square}, 85, "\x1b", 80},
        {"the 33rd character starts the second row", "", "", "\r" + first32 + row2, "", first32 + row2,
         {"", first32 + row2, Marker::Round}, 32, row2, 145},
        {"backspace at 33 leaves the pen at the second row's start", "", "", "\r" + first32 + row2 + "\b", "",
         first32, {"", first32, Marker::Round}, 32, "", 145},
        {"a second backspace erases the first row's last character", "", "", "\r" + first32 + row2 + "\b\b", "",
         first32.substr(0, 31), {"", first32.substr(0, 31), Marker::Round}, 32, first32.substr(0, 31), 130},
        {"the character typed next lands there", "", "", "\r" + first32 + row2 + "\b\bZ", "",
         first32.substr(0, 31) + "Z", {"", first32.substr(0, 31) + "Z", Marker::Round}, 32,
         first32.substr(0, 31) + "Z", 130},
        {"127 characters wait for more", "", "", "\r" + letters(127), "", letters(127),
         {"", letters(127), Marker::Round}, 32, letters(127).substr(96), 175},
        {"the 128th character asks the question", "", "", "\r" + letters(128), "", letters(128),
         {"", letters(128), Marker::None, true}, 25, "re-enter.)", 230},
        {"enter asks the question", "", "", "\rhi\r", "", hi, {"", hi, Marker::None, true}, 25, "re-enter.)", 230},
        {"'n' returns to the comment, text kept", "", "", "\rhi\rn", "", hi, {"", hi, Marker::Round, false, true}, 32, "", 130},
        {"escape returns to the comment", "", "", "\rhi\r\x1b", "", hi, {"", hi, Marker::Round, false, true}, 32, "", 130},
        {"enter returns to the comment", "", "", "\rhi\r\r", "", hi, {"", hi, Marker::Round, false, true}, 32, "", 130},
        {"leaving again keeps the old comment", "", "", "\rhi\rn\r", "", hi, {"", hi, Marker::None, true, true},
         25, "re-enter.)", 230},
        {"typing after a refusal starts a new comment", "", "", "\r" + std::string(40, 'i') + "\rnx", "", "x",
         {"", "x", Marker::Round, false, true}, 32, "x", 130},
        {"'-' after a refusal goes back to the abbreviation", "QQ", "", "\rhi\rn-", "QQ", hi,
         {"", hi, Marker::Square, false, true}, 85, "", 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared first so that a shorter start value leaves nothing of the previous case's behind
        // it and ends in a zero.
        std::memset(handleAbbreviation, 0, sizeof handleAbbreviation);
        std::memcpy(handleAbbreviation, c.startAbbreviation.data(), c.startAbbreviation.size());
        std::memset(comments, 0, sizeof comments);
        std::memcpy(comments, c.startComment.data(), c.startComment.size());
        // The previous case left its expected page on the parent's screen, and the next child
        // would inherit it.
        _setcolor(6);
        _rectangle(shapeFilled, 0, 0, 639, 479);

        Snapshot s = run(c.keys);

        // Compares the three bytes, not just the text up to the first zero: "Z" must be stored as
        // Z, 0, 0, with no Q left over, and the cursor key as 0, H, 0.
        EXPECT_EQ(std::string(s.abbreviation, sizeof s.abbreviation), (c.abbreviation + "\0\0\0"s).substr(0, 3));
        EXPECT_EQ(std::string(s.comment), c.comment);
        EXPECT_EQ(s.lastX, c.penBase + extent(c.penText));
        EXPECT_EQ(s.lastY, c.penY);
        // Drawn only after run(), as it paints over the screen the child starts from.
        drawPage(c.shown);
        EXPECT_EQ(differences(s), "");
    }
}

TEST_F(ClosingPage, AcceptingWritesTheFileAndShowsTheUploadText) {
    for (const char* accept : {"y", "Y"}) {
        SCOPED_TRACE(accept);
        // A fresh directory makes the second accepting key create the file again instead of
        // finding the first one's.
        ScratchDir here;
        currentChoice = Musician;
        _setcolor(6);
        _rectangle(shapeFilled, 0, 0, 639, 479);

        // XY fills the abbreviation, hi is the comment, enter brings up the question and the last
        // key accepts it. Nothing is left for "Press any key...", so the child ends at that wait
        // with the upload text still on the screen.
        Snapshot s = run("XYhi\r"s + accept);

        EXPECT_EQ(listDir(here.path()), (std::vector<std::string>{"XY-music.app", snapshotFile}));
        EXPECT_TRUE(readFile("XY-music.app").ends_with("Handle Abbreviation: XY \r\nComments: hi \r\n"));
        // The upload text in colour 5 over the page whose question is gone.
        drawPage({"XY", "hi", Marker::None, false, true});
        // Set after drawPage, which changes the drawing colour itself.
        _setcolor(5);
        drawChars(20, 195, "XY-music.app has been created.");
        drawChars(20, 210, "Please upload this file along with a");
        drawChars(20, 225, "sample of your work to The Marbled");
        // The number is split after three and six digits, so 5551234567 would be shown as
        // (555)-123-4567.
        const std::string phone = boardPhoneNumber;
        drawChars(20, 240,
                  "Keep, (" + phone.substr(0, 3) + ")-" + phone.substr(3, 3) + "-" + phone.substr(6) + ". Login as");
        drawChars(20, 255, "Orvex for complete access to the");
        drawChars(20, 270, "orvex account.");
        drawChars(20, 290, "Press any key...");
        EXPECT_EQ(differences(s), "");
        // The pen stands right behind the last line, which shows that nothing was lettered after
        // it before the wait.
        EXPECT_EQ(s.lastX, 20 + extent("Press any key..."));
        EXPECT_EQ(s.lastY, 290);
    }
}

}  // namespace
