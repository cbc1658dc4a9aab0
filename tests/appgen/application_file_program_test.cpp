// Whole applications typed into the real program (the headless build, run in
// a scratch directory): the file each trade writes, byte for byte, the
// success screen, and the failure path seen from outside.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/expected.h"
#include "support/files.h"
#include "support/fonts.h"
#include "support/indexed_png.h"
#include "support/program_run.h"
#include "support/text_screen.h"

using namespace std::string_literals;
using namespace orvex::testing;
namespace fs = std::filesystem;

namespace {

// Runs the headless program in a scratch directory on a script of typed keys, then compares what
// it leaves behind (files, exit status, output and picture) with expectations built here. The
// small builders share the opening keys and the lines common to the trades, and tradeCases pairs
// each script with a file name and its bytes. One test goes through those cases, one takes a
// picture of the success screen, and one forces two failures with earlier files in place. The
// directory listings compared are complete, so a stray file fails a test just as a missing one
// does.
constexpr char failureText[] =
    "for some odd reason, we couldn't create a file.\n"
    "It's possible your disk is full, or mabye It tried \n"
    "to create an invalid file-name...\n";

// The bytes a key script delivers, counted as the program reads them: a
// plain word gives its characters, a cursor key two codes, any other <key>
// or #N token one.
int keyCount(const std::string& script) {
    // Spaces only separate tokens and count for nothing. "<down> AB <enter>" gives 2 + 2 + 1 = 5.
    int count = 0;
    size_t i = 0;
    while (i < script.size()) {
        size_t end = script.find(' ', i);
        // The last token has no space after it and runs to the end of the script. The step to end
        // + 1 then passes the size and ends the loop.
        if (end == std::string::npos) end = script.size();
        std::string token = script.substr(i, end - i);
        if (token == "<up>" || token == "<down>")
            count += 2;
        else if (!token.empty() && (token[0] == '<' || token[0] == '#'))
            count += 1;
        else
            count += int(token.size());
        // Two spaces in a row give an empty token, which adds 0, so scripts may be joined with
        // spare spaces.
        i = end + 1;
    }
    return count;
}

// The menu entry for a trade, then the ten common fields. With a board the
// board fields are answered too; without, runsBoard is left unanswered.
std::string menuAndCommon(int trade, bool board) {
    // trade is the number of steps down the menu, so 0 takes the first entry. The result ends in a
    // space, which lets callers append their own keys directly.
    std::string keys;
    for (int i = 0; i < trade; ++i) keys += "<down> ";
    // No <enter> follows the voice number or the age: ten digits and two digits fill those fields,
    // and the next key already belongs to the next field. An extra <enter> would answer a later
    // field and shift the rest of the script.
    keys += "<enter> Zed <enter> zed@keep.example <enter> Zack <enter> 5551234567 17 none <enter> ";
    keys += board ? "y Keep <enter> 5559876543 sysop <enter> " : "<enter> ";
    return keys;
}

// The first name is a parameter because one case expects it cut short, "Za" for "Zack". Each
// answer is followed by a space and CR LF, so an empty answer leaves two spaces after its colon.
std::string commonLines(const std::string& firstName, const std::string& board) {
    return "Orvex Application \r\n"
           "Handle: Zed \r\n"
           "Internet Address: zed@keep.example \r\n"
           "First Name: " + firstName + " \r\n"
           "Voice Number: 5551234567 \r\n"
           "Age: 17 \r\n"
           "Previous Affiliations: none \r\n" + board;
}

const std::string withBoard =
    "BBS? y \r\n"
    "BBS name: Keep \r\n"
    "BBS Number: 5559876543 \r\n"
    "BBS NUP: sysop \r\n";
// The closing s applies to the whole joined literal and keeps its length. Without it the string
// would end at the code 0 after "BBS? " and the remaining lines would be lost.
const std::string noBoard =
    "BBS? \0 \r\n"
    "BBS name:  \r\n"
    "BBS Number:  \r\n"
    "BBS NUP:  \r\n"s;

// The letters wrap after z, so 128 of them end in x (127 % 26 = 23). A lost or doubled letter
// shifts the rest and shows in the comparison.
std::string repeatAlphabet(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char('a' + i % 26);
    return s;
}

// One run of the program. keys goes to --keys as it stands, menu moves included; name is the file
// expected in the run's directory. file is a std::string so that code 0 inside the expected bytes
// survives.
struct TradeCase {
    const char* trade;
    std::string keys;  // the whole script after the menu's last key
    const char* name;
    std::string file;
};

std::vector<TradeCase> tradeCases() {
    // 128 characters fill the distro reasons and the comment, which is why that script has no
    // <enter> after either of them.
    const std::string reasons = repeatAlphabet(128);
    const std::string comment128 = repeatAlphabet(128);
    // Each script ends in "y x": y accepts the message and x answers the final key wait. Where a
    // value fills its field, as "12", "400" or a two-letter abbreviation does, no <enter> follows
    // it. In the second case <up> delivers code 0 and then H, so "Za <up> ck" is written as "Za";
    // the #0 in the abbreviation and in the comment cuts them to "A" and "no" in the same way.
    return {
        {"ansi, empty abbreviation, nothing about a board",
         menuAndCommon(0, false) + "3 <enter> 12 4 <enter> <enter> ok <enter> y x", "-ansi.app",
         commonLines("Zack", noBoard) +
             "ANSI APPLICATION INFORMATON \r\n"
             "Years doing ansi: 3 \r\n"
             "Number of 24 Line ansi in a month: 12 \r\n"
             "Number of 80 Line ansi in a month: 4 \r\n"
             "Handle Abbreviation:  \r\n"
             "Comments: ok \r\n"},
        {"VGA, code 0 in a name, the abbreviation and the comment",
         "<down> <enter> Zed <enter> zed@keep.example <enter> Za <up> ck <enter> 5551234567 17 "
         "none <enter> n 5 <enter> deluxe <space> paint <enter> 320x200 <enter> lbm <space> gif <enter> "
         "3 <enter> A #0 no #0 more <enter> y x",
         "A-VGA.app",
         commonLines("Za", "BBS? n \r\nBBS name:  \r\nBBS Number:  \r\nBBS NUP:  \r\n") +
             "VGA ARTIST APPLICATION INFORMATION \r\n"
             "Years doing VGA: 5 \r\n"
             "Graphics Programs: deluxe paint \r\n"
             "Resolutions: 320x200 \r\n"
             "VGA File Formats: lbm gif \r\n"
             "Number of VGAs in a month: 3 \r\n"
             "Handle Abbreviation: A \r\n"
             "Comments: no \r\n"},
        {"VGA, the application the window and page tests type too",
         expectedBytes("vga_artist.keys") + " y x", "ZD-VGA.app", expectedBytes("ZD-VGA.app")},
        {"music, eight-character name, board answered",
         menuAndCommon(2, true) +
             "10 mod <space> s3m <enter> 3:30 <enter> 400 cd <enter> techno <enter> 2 <enter> XY hi "
             "<enter> y x",
         "XY-music.app",
         commonLines("Zack", withBoard) +
             "MUSICIAN APPLICAION INFORMATION \r\n"
             "Years doing music: 10 \r\n"
             "Music File Formats: mod s3m \r\n"
             "Average song length: 3:30 \r\n"
             "Average song size: 400 \r\n"
             "Sample Origin: cd \r\n"
             "Type of music: techno \r\n"
             "Number of songs in a month: 2 \r\n"
             "Handle Abbreviation: XY \r\n"
             "Comments: hi \r\n"},
        {"coder, one-key answer never given",
         menuAndCommon(3, false) + "4 <enter> asm <space> c <enter> 4k <enter> y 1 <enter> CD fast "
                                   "<enter> y x",
         "CD-coder.app",
         commonLines("Zack", noBoard) +
             "CODER APPLICATION INFORMATION \r\n"
             "Years coding: 4 \r\n"
             "Languages Known: asm c \r\n"
             "Average size of intros: 4k \r\n"
             "Experience with a demo? \0 \r\n"s
             "Sound integration ability? y \r\n"
             "Number of intros in a month: 1 \r\n"
             "Handle Abbreviation: CD \r\n"
             "Comments: fast \r\n"},
        {"lit, multi-row answers on one line",
         menuAndCommon(4, false) + "2 <enter> short <enter> " + repeatAlphabet(40) +
             " <enter> 1 <enter> LW " + repeatAlphabet(40) + " <enter> y x",
         "LW-lit.app",
         commonLines("Zack", noBoard) +
             "LIT WRITER APPLICATION INFORMATION \r\n"
             "Years writing: 2 \r\n"
             "Average length of lits: short \r\n"
             "Literary Style: " + repeatAlphabet(40) + " \r\n"
             "Number of lits in a month: 1 \r\n"
             "Handle Abbreviation: LW \r\n"
             "Comments: " + repeatAlphabet(40) + " \r\n"},
        {"distro, full multi-row answers, an earlier file replaced",
         menuAndCommon(5, false) + "fido <enter> orvex <enter> y " + reasons + " DS " +
             comment128 + " y x",
         "DS-dist.app",
         commonLines("Zack", noBoard) +
             "DISTRO SITE APPLICATION INFORMATION \r\n"
             "Board Nets: fido \r\n"
             "Groups the board is a dist site for: orvex \r\n"
             "Ability to call LD? y \r\n"
             "Reasons for wanting a dist: " + reasons + " \r\n"
             "Handle Abbreviation: DS \r\n"
             "Comments: " + comment128 + " \r\n"},
    };
}

class ApplicationProgram : public ::testing::Test {
protected:
    // The font is put into the directory the program runs in, so modern.fon belongs in the
    // listings the tests expect.
    void SetUp() override { linkModernFon(dir.path()); }
    ScratchDir dir;
};

TEST_F(ApplicationProgram, EachTradeWritesItsWholeFile) {
    for (const TradeCase& c : tradeCases()) {
        SCOPED_TRACE(c.trade);
        // A directory for each case keeps one trade's file out of the next one's listing.
        ScratchDir here;
        linkModernFon(here.path());
        // Only the distro case writes this name and must replace the contents. For the other
        // trades it is a bystander that must still be listed afterwards.
        writeFile(here.path() / "DS-dist.app", "an earlier application");

        ProgramRun run = runProgram("appgen-headless", {"--keys", c.keys, "--idle-limit", "5"}, {.dir = here.path()});

        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(readFile(here.path() / c.name), c.file);
        std::vector<std::string> expected{c.name, "DS-dist.app", "modern.fon"};
        // Sorting puts the names in the order of the listing and brings equal ones together, which
        // unique needs. In the distro case c.name is DS-dist.app too, so the three names shrink to
        // two.
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(listDir(here.path()), expected);
        EXPECT_EQ(run.out.find("couldn't"), std::string::npos);
    }
}

TEST_F(ApplicationProgram, SuccessTextReplacesTheQuestionAndWaitsForAKey) {
    const std::string keys = menuAndCommon(2, false) +
                             "10 mod <enter> 3:30 <enter> 400 cd <enter> techno <enter> 2 <enter> "
                             "XY hi <enter> y x";
    // The picture lands beside the program's own files, which does no harm here because this test
    // compares no listing.
    const fs::path snap = dir.path() / "success.png";
    // The script comes to 82 codes, the last being the x that answers the key wait, so the picture
    // is tied to that key. Counting tokens instead of codes would choose an earlier screen.
    ProgramRun run = runProgram("appgen-headless",
                                {"--keys", keys, "--snap-key", std::to_string(keyCount(keys)) + ":" + snap.string()},
                                {.dir = dir.path()});
    ASSERT_EQ(run.status, 0);

    const IndexedPng picture = readIndexedPng(snap);
    // The size is asserted before the pixels are used because countIn works out its index with a
    // fixed width of 640.
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    const std::vector<uint8_t>& pixels = picture.pixels;
    // Both corners are included and nothing is clipped, so callers must stay inside 640 x 480.
    auto countIn = [&](int x1, int y1, int x2, int y2, uint8_t colour) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += pixels[size_t(y) * 640 + x] == colour;
        return n;
    };
    // Each of the seven lines is lettered in colour 5 from x = 20.
    for (int y : {195, 210, 225, 240, 255, 270, 290}) {
        SCOPED_TRACE(y);
        // The box is 15 rows high, the distance between most of the lines: 195 to 209, then 210 to
        // 224. A missing line therefore can't be hidden by its neighbour.
        EXPECT_GT(countIn(20, y, 330, y + 14, 5), 0);
        EXPECT_EQ(countIn(0, y, 19, y + 14, 5), 0);
    }
    // The question is gone; nothing of it in colour 4 remains.
    EXPECT_EQ(countIn(25, 200, 310, 250, 4), 0);
    // The comment's rows and the abbreviation stay.
    EXPECT_GT(countIn(32, 130, 302, 144, 9), 0);
    EXPECT_GT(countIn(85, 80, 106, 94, 9), 0);
}

TEST_F(ApplicationProgram, FailuresShowThreeLinesExitOneAndKeepEarlierFiles) {
    struct Case {
        const char* what;
        const char* abbreviationKeys;
        // 0 means no limit, and is also the case in which a picture is taken.
        rlim_t fileSizeLimit;
        std::string reason;  // standard error's line after the three lines, "DIR" standing for the directory
    };
    // The first name would reach a real file, since the directory a exists. In the second case the
    // common lines alone pass 100 bytes: the first four take 20 + 14 + 37 + 19 = 90, and the voice
    // number needs 27 more.
    const Case cases[] = {
        {"a name reaching into a directory", "a/", 0, "appgen: a/-ansi.app: a file name here cannot hold '/'\n"},
        {"a write failing part-way", "XY", 100, "appgen: cannot write XY-ansi.app in DIR: File too large\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir here;
        linkModernFon(here.path());
        fs::create_directory(here.path() / "a");
        writeFile(here.path() / "a" / "-ansi.app", "earlier");
        writeFile(here.path() / "XY-ansi.app", "earlier");
        // No key follows y, because the failure path ends without waiting for one.
        const std::string keys = menuAndCommon(0, false) + "3 <enter> 12 4 <enter> " +
                                 c.abbreviationKeys + " ok <enter> y";

        // The screen's picture at the end, where the file size limit leaves
        // room for it; kept out of the directory the program writes in.
        const fs::path picture = dir.path() / "failure.png";
        std::vector<std::string> args{"--keys", keys, "--idle-limit", "5"};
        if (c.fileSizeLimit == 0) args.insert(args.end(), {"--snap-exit", picture.string()});
        ProgramRun run = runProgram("appgen-headless", args,
                                    {.dir = here.path(), .fileSizeLimit = c.fileSizeLimit, .captureErr = true});

        EXPECT_EQ(run.status, 1);
        // The three lines end standard output; the reason is standard error's
        // only line.
        EXPECT_TRUE(run.out.ends_with(failureText)) << run.out;
        std::string reason = c.reason;
        // The message carries the directory's resolved path, so the canonical form is put in. The
        // first case has no "DIR" and its reason stays as it is.
        if (const size_t at = reason.find("DIR"); at != std::string::npos)
            reason.replace(at, 3, fs::canonical(here.path()).string());
        EXPECT_EQ(run.err, reason);
        if (c.fileSizeLimit == 0) {
            const ScreenText text = readScreenText(picture);
            ASSERT_TRUE(text.ok);
            EXPECT_EQ(text.rows[0], "for some odd reason, we couldn't create a file.");
            EXPECT_EQ(text.rows[1], "It's possible your disk is full, or mabye It tried");
            EXPECT_EQ(text.rows[2], "to create an invalid file-name...");
            // An empty fourth row shows that the reason sent to standard error doesn't appear on
            // the screen.
            EXPECT_EQ(text.rows[3], "");
        }
        EXPECT_EQ(run.out.find("June 1995"), std::string::npos) << "no credits on this path";
        // The same three entries as before the run: neither a partial file nor a temporary one is
        // left.
        EXPECT_EQ(listDir(here.path()), (std::vector<std::string>{"XY-ansi.app", "a", "modern.fon"}));
        EXPECT_EQ(listDir(here.path() / "a"), std::vector<std::string>{"-ansi.app"});
        EXPECT_EQ(readFile(here.path() / "a" / "-ansi.app"), "earlier");
        EXPECT_EQ(readFile(here.path() / "XY-ansi.app"), "earlier");
    }
}

}  // namespace
