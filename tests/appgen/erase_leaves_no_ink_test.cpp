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

// Every field's first character blanks all an earlier answer left: each
// field is filled, left, revisited and given one character, and the areas
// it blanks must then show exactly what they show when that character is
// the field's first answer. The areas are written here as the form's
// layout gives them, not read from the field table, so a table area that
// falls short of them fails.
struct Blanked {
    FieldId field;
    int trade;
    std::vector<ScreenBox> boxes;
};

// Keys from the form's start (handle) to the field, for a run of the trade.
void reach(KeyedRun& run, int trade, FieldId target) {
    if (target == FieldId::handleAbbreviation || target == FieldId::comments) {
        run.key("-");        // handle back to the trade's last field
        run.key("<enter>");  // on to the closing page
        if (target == FieldId::comments) run.key("<enter>");
        return;
    }
    const bool boardField = target >= FieldId::boardName && target <= FieldId::boardNup;
    for (FieldId at = FieldId::handle; at != target;) {
        if (at == FieldId::runsBoard && boardField) {
            run.key("y");
            at = FieldId::boardName;
        } else {
            run.key("<enter>");
            at = routeField(int16_t(trade), at, FieldExit::Forward);
        }
    }
}

bool isTradeLast(int trade, FieldId f) { return routeField(int16_t(trade), f, FieldExit::Forward) == FieldId::toClosingPage; }

TEST(ErasesLeaveNoInk, EveryFieldBlanksAllOfAFullEarlierAnswer) {
    auto row = [](int x, int y, int right) { return ScreenBox{int16_t(x), int16_t(y), int16_t(right), int16_t(y + 14)}; };
    const std::vector<Blanked> fields = {
        {FieldId::handle, AnsiArtist, {row(95, 65, 190)}},
        {FieldId::inetAddress, AnsiArtist, {row(100, 85, 300)}},
        {FieldId::firstName, AnsiArtist, {row(125, 105, 210)}},
        {FieldId::voiceNumber, AnsiArtist, {row(152, 125, 187), row(202, 125, 237), row(249, 125, 293)}},
        {FieldId::age, AnsiArtist, {row(65, 145, 85)}},
        {FieldId::previousAffiliations, AnsiArtist, {row(195, 165, 310)}},
        {FieldId::runsBoard, AnsiArtist, {row(208, 185, 215)}},
        {FieldId::boardName, AnsiArtist, {row(137, 205, 300)}},
        {FieldId::boardNumber, AnsiArtist, {row(156, 225, 191), row(206, 225, 241), row(253, 225, 300)}},
        {FieldId::boardNup, AnsiArtist, {row(122, 245, 234)}},
        {FieldId::ansiYears, AnsiArtist, {row(192, 265, 212)}},
        {FieldId::ansi24PerMonth, AnsiArtist, {row(125, 297, 145)}},
        {FieldId::ansi80PerMonth, AnsiArtist, {row(125, 329, 145)}},
        {FieldId::vgaYears, VgaArtist, {row(189, 265, 210)}},
        {FieldId::vgaPrograms, VgaArtist, {row(32, 297, 302)}},
        {FieldId::vgaResolutions, VgaArtist, {row(32, 329, 242)}},
        {FieldId::vgaFormats, VgaArtist, {row(204, 349, 260)}},
        {FieldId::vgaPerMonth, VgaArtist, {row(124, 381, 145)}},
        {FieldId::musicYears, Musician, {row(185, 265, 206)}},
        {FieldId::musicFormats, Musician, {row(204, 285, 282)}},
        {FieldId::songLength, Musician, {row(202, 305, 242)}},
        {FieldId::songSize, Musician, {row(184, 325, 215)}},
        {FieldId::sampleOrigin, Musician, {row(32, 357, 302)}},
        {FieldId::musicType, Musician, {row(32, 389, 302)}},
        {FieldId::songsPerMonth, Musician, {row(124, 421, 145)}},
        {FieldId::coderYears, Coder, {row(141, 265, 162)}},
        {FieldId::languages, Coder, {row(205, 285, 305)}},
        {FieldId::introSize, Coder, {row(182, 305, 203)}},
        {FieldId::demoExperience, Coder, {row(252, 337, 259)}},
        {FieldId::soundIntegration, Coder, {row(247, 357, 254)}},
        {FieldId::introsPerMonth, Coder, {row(124, 389, 145)}},
        {FieldId::litYears, LitWriter, {row(139, 265, 160)}},
        {FieldId::litLength, LitWriter, {row(187, 285, 208)}},
        {FieldId::literaryStyle, LitWriter, {row(149, 319, 297), row(32, 336, 302), row(32, 351, 302)}},
        {FieldId::litsPerMonth, LitWriter, {row(84, 383, 105)}},
        {FieldId::boardNets, DistroSite, {row(32, 280, 302)}},
        {FieldId::distroGroups, DistroSite, {row(55, 315, 292)}},
        {FieldId::callsLongDistance, DistroSite, {row(127, 350, 134)}},
        {FieldId::distroReasons, DistroSite,
         {row(32, 400, 302), row(32, 415, 302), row(32, 430, 302), row(32, 445, 302)}},
        {FieldId::handleAbbreviation, AnsiArtist, {row(85, 80, 106)}},
        {FieldId::comments, AnsiArtist, {row(32, 130, 302), row(32, 145, 302), row(32, 160, 302), row(32, 175, 302)}},
    };
    for (const Blanked& b : fields) {
        const FieldSpec& f = b.field == FieldId::handleAbbreviation ? abbreviationField
                             : b.field == FieldId::comments         ? commentField
                                                                    : fieldSpec(b.field);
        SCOPED_TRACE(f.name);
        const std::string fill = "8";
        KeyedRun filled, fresh;
        for (KeyedRun* run : {&filled, &fresh}) {
            chooseTrade(*run, b.trade);
            reach(*run, b.trade, b.field);
        }
        // Full, then back in: a full field moves on by itself, and '-' from
        // the next field returns; the trade's last field and the comment
        // are left one short instead, as a full one leaves the form.
        if (b.field == FieldId::comments) {
            for (int i = 1; i < f.maxChars; ++i) filled.key(fill);
            filled.key("<enter>");  // the question
            filled.key("n");        // back to the comment
        } else if (b.field != FieldId::handleAbbreviation && isTradeLast(b.trade, b.field)) {
            for (int i = 1; i < f.maxChars; ++i) filled.key(fill);
            filled.key("-");
            filled.key("<enter>");
        } else {
            for (int i = 0; i < f.maxChars; ++i) filled.key(fill);
            filled.key("-");
        }
        for (KeyedRun* run : {&filled, &fresh}) {
            run->key("i");
            run->snapKey(f.maxChars == 1 ? "-" : "<enter>");  // the picture once 'i' is drawn
        }
        const IndexedPng after = filled.pictures(124).at(0), first = fresh.pictures(124).at(0);
        for (const ScreenBox& box : b.boxes) {
            int left = 0;
            for (int y = box.y1; y <= box.y2; ++y)
                for (int x = box.x1; x <= box.x2; ++x) left += at(after, x, y) != at(first, x, y);
            EXPECT_EQ(left, 0) << "pixels of the full answer left in " << box.x1 << ".." << box.x2 << " on row "
                               << box.y1;
        }
    }
}

}  // namespace
