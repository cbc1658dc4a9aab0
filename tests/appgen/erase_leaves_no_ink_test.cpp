// What the screens' erases leave behind, in the real program: the fill that
// removes the closing question, the frame below the form's hint, and the
// area a one-character field blanks before each answer. Pictures are taken
// as the program reads keys.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appgen/appgen.h"
#include "appgen/field_table.h"
#include "support/files.h"
#include "support/indexed_png.h"
#include "support/program_run.h"

namespace fs = std::filesystem;
using namespace orvex::testing;

namespace {

// A run of appgen-headless in a scratch directory over a key script, with a
// picture at chosen key reads.
class KeyedRun {
public:
    // Appends one key of the script; returns the number of its first key
    // read (a cursor key gives two codes).
    int key(const std::string& token) {
        script_ += (script_.empty() ? "" : " ") + token;
        const int first = reads_ + 1;
        reads_ += token == "<down>" ? 2 : 1;
        return first;
    }
    // Appends a key and asks for the picture of the screen as it is read.
    int snapKey(const std::string& token) {
        const int read = key(token);
        snaps_.push_back(read);
        return read;
    }
    // Runs the script to its end; the pictures come in the order asked for.
    std::vector<IndexedPng> pictures(int expectedStatus) {
        fs::create_symlink(ORVEX_BIN_DIR "/modern.fon", scratch_.path() / "modern.fon");
        std::vector<std::string> args;
        for (int read : snaps_)
            args.insert(args.end(), {"--snap-key", std::to_string(read) + ":" + png(read).string()});
        args.insert(args.end(), {"--keys", script_, "--idle-limit", "2"});
        EXPECT_EQ(runProgram("appgen-headless", args, {.dir = scratch_.path()}).status, expectedStatus) << script_;
        std::vector<IndexedPng> out;
        for (int read : snaps_) {
            out.push_back(readIndexedPng(png(read)));
            EXPECT_TRUE(out.back().ok && out.back().width == 640) << "picture at key read " << read;
        }
        return out;
    }

private:
    fs::path png(int read) const { return scratch_.path() / ("read" + std::to_string(read) + ".png"); }

    ScratchDir scratch_{ScratchDir::Enter::no};
    std::string script_;
    int reads_ = 0;
    std::vector<int> snaps_;
};

uint8_t at(const IndexedPng& p, int x, int y) { return p.pixels[size_t(y) * 640 + size_t(x)]; }

// The first keys of a trade's form: the menu's choice.
void chooseTrade(KeyedRun& run, int trade) {
    for (int i = 0; i < trade; ++i) run.key("<down>");
    run.key("<enter>");
}

constexpr int questionColour = 4;

TEST(ErasesLeaveNoInk, TheQuestionGoesWhateverTheAnswer) {
    // 'y' shows the success text where the question was; 'n' goes back to
    // the comment, the question's rows left blank.
    for (const char* answer : {"y", "n"}) {
        SCOPED_TRACE(answer);
        KeyedRun run;
        chooseTrade(run, AnsiArtist);
        run.key("-");        // handle back to the trade's last field
        run.key("<enter>");  // on to the closing page
        run.key("a");
        run.key("b");        // the abbreviation is full: the comment
        run.key("<enter>");  // the question
        run.snapKey(answer);
        run.snapKey("x");    // the success page's key, or a comment character
        const std::vector<IndexedPng> shots = run.pictures(answer[0] == 'y' ? 0 : 124);
        ASSERT_EQ(shots.size(), 2u);

        int asked = 0, left = 0;
        for (int y = 196; y <= 254; ++y)
            for (int x = 14; x <= 321; ++x) {
                asked += at(shots[0], x, y) == questionColour;
                left += at(shots[1], x, y) == questionColour;
            }
        EXPECT_GT(asked, 0) << "the question was shown";
        EXPECT_EQ(left, 0) << "pixels of the question left after its fill";
    }
}

TEST(ErasesLeaveNoInk, TheHintStaysAboveTheLeftBoxsFrame) {
    KeyedRun run;
    chooseTrade(run, AnsiArtist);
    run.snapKey("<esc>");  // the form as the first field waits
    const std::vector<IndexedPng> shots = run.pictures(124);
    ASSERT_EQ(shots.size(), 1u);

    int hint = 0;
    for (int y = 455; y <= 471; ++y)
        for (int x = 82; x <= 321; ++x) hint += at(shots[0], x, y) == 1;
    EXPECT_GT(hint, 0) << "the hint was drawn";
    // The rings below the hint, ring i on row 480 - i (ring 0 is off the
    // screen's last row, 479), in their own colours.
    const int ringColour[9] = {6, 7, 8, 9, 10, 9, 8, 7, 6};
    for (int ring = 1; ring < 9; ++ring)
        for (int x = 82; x <= 321; ++x)
            ASSERT_EQ(at(shots[0], x, 480 - ring), ringColour[ring]) << "ring " << ring << " at x " << x;
}

// Every answer a one-character field asks for, and every digit, typed in
// turn into the same field: each visit's blanking must leave the field's
// band of the screen as it was before the first answer, but for the one
// character inside the blanked area.
TEST(ErasesLeaveNoInk, OneCharacterFieldsBlankEachEarlierAnswer) {
    struct Case {
        FieldId field;
        int trade;
        int enters;  // Enters from handle on that reach the field
    };
    const Case cases[] = {
        {FieldId::runsBoard, AnsiArtist, 6},
        {FieldId::demoExperience, Coder, 10},
        {FieldId::soundIntegration, Coder, 11},
        {FieldId::callsLongDistance, DistroSite, 9},
    };
    const std::string answers = "yYnN0123456789";
    for (const Case& c : cases) {
        const FieldSpec& f = fieldSpec(c.field);
        SCOPED_TRACE(f.name);
        const ClearArea area = f.clearAreas[0];
        KeyedRun run;
        chooseTrade(run, c.trade);
        for (int i = 0; i < c.enters; ++i) run.key("<enter>");
        for (char answer : answers) {
            run.snapKey(std::string(1, answer));
            run.key("-");  // from the next field back to this one
        }
        run.snapKey("<enter>");
        const std::vector<IndexedPng> shots = run.pictures(124);
        ASSERT_EQ(shots.size(), answers.size() + 1);

        const IndexedPng& before = shots[0];  // no answer yet
        for (size_t k = 1; k < shots.size(); ++k) {
            SCOPED_TRACE(std::string("after '") + answers[k - 1] + "'");
            int inside = 0, outside = 0;
            for (int y = f.y - 4; y <= f.y + 18; ++y)
                for (int x = 25; x <= 321; ++x) {
                    const bool changed = at(shots[k], x, y) != at(before, x, y);
                    const bool blanked = x >= area.x && x <= area.right && y >= area.y && y <= area.y + 14;
                    (blanked ? inside : outside) += changed;
                }
            EXPECT_GT(inside, 0) << "the answer is shown";
            EXPECT_EQ(outside, 0) << "pixels outside the blanked area changed";
        }
    }
}

}  // namespace
