// The headless host: key scripts, scheduled keys, PNG snapshots, the idle
// limit, and the arguments the headless program variants take, the files
// they make and the status a failed one gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <orvex/keyboard.h>
#include <orvex/bios.h>
#include <orvex/headless.h>
#include "graphics/internal/crt.h"
#include "graphics/internal/host.h"
#include "graphics/internal/key_table.h"
#include "support/files.h"
#include "support/fonts.h"
#include "support/indexed_png.h"
#include "support/program_run.h"

using namespace std::chrono_literals;

namespace {

// The key queue, clock and frame count are shared by the whole process, so each test starts from a
// reset.
class Headless : public ::testing::Test {
protected:
    void SetUp() override { dos::headless::reset(); }
};

// Stops at the first empty poll, since getch would wait for a key. An extended key comes out as
// two bytes, 0 and its scan code.
std::string drainKeys() {
    std::string bytes;
    while (dos::kbhit()) bytes.push_back(static_cast<char>(dos::getch()));
    return bytes;
}

TEST_F(Headless, ScriptTokensBecomeKeyBytes) {
    struct Case {
        const char* script;
        std::string bytes;
    };
    // White space only separates tokens, so a space has to be written as <space>. Expected strings
    // holding a 0 byte are built with an explicit length, because a plain literal would end at the
    // first 0. The split before "A" keeps the hex escape from swallowing it.
    const Case cases[] = {
        {"abc", "abc"},
        {"two words", "twowords"},
        {"<enter> <bs> <esc> <tab> <space>", "\r\b\x1b\t "},
        {"<up> <down> <left> <right>", std::string("\0\x48\0\x50\0\x4b\0\x4d", 8)},
        {"<home> <end> <pgup> <pgdn>", std::string("\0\x47\0\x4f\0\x49\0\x51", 8)},
        {"<f1> <f10> <f11> <f12>", std::string("\0\x3b\0\x44\0\x85\0\x86", 8)},
        {"#0 #0x48 #255 #65", std::string("\0\x48\xff" "A", 4)},
        {"  \n\tx\n", "x"},
    };
    for (const Case& c : cases) {
        dos::headless::reset();
        std::string error;
        ASSERT_TRUE(dos::headless::queueScript(c.script, error)) << c.script << ": " << error;
        EXPECT_EQ(drainKeys(), c.bytes) << c.script;
    }
}

// The README's table of key names is the key table's: every name of the
// table is there, and every name there types the table's codes.
TEST(HeadlessReadme, KeyNamesTableMatchesTheKeyTable) {
    const std::string readme = orvex::testing::readFile(ORVEX_SOURCE_DIR "/README.md");
    const size_t section = readme.find("### Key script");
    ASSERT_NE(section, std::string::npos);
    std::istringstream lines(readme.substr(section));
    std::set<std::string> listed;
    const std::regex row(R"(^\| ((?:`<[a-z0-9]+>` ?)+) \| (0 then )?([0-9A-Fa-fx, ]+) \|$)"),
        name("`(<[a-z0-9]+>)`");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        const std::string names = m[1], codes = m[3];
        const bool extended = m[2].matched;
        std::vector<int> values;
        std::istringstream list(codes);
        for (std::string v; std::getline(list, v, ',');) values.push_back(std::stoi(v, nullptr, 0));
        size_t k = 0;
        for (std::sregex_iterator it(names.begin(), names.end(), name), end; it != end; ++it, ++k) {
            const std::string token = (*it)[1];
            SCOPED_TRACE(token);
            listed.insert(token);
            const dos::detail::NamedKey* key = nullptr;
            for (const dos::detail::NamedKey& n : dos::detail::namedKeys)
                if (n.scriptName && token == n.scriptName) key = &n;
            ASSERT_NE(key, nullptr) << "not a name of the key table";
            ASSERT_LT(k, values.size()) << line;
            EXPECT_EQ(values[k], key->code);
            EXPECT_EQ(extended, key->extended);
        }
        EXPECT_EQ(k, values.size()) << line;
    }
    for (const dos::detail::NamedKey& n : dos::detail::namedKeys)
        if (n.scriptName) {
            EXPECT_EQ(listed.count(n.scriptName), 1u) << n.scriptName << " is missing from README.md";
        }
}

TEST_F(Headless, BadScriptTokensAreNamed) {
    // Names are case-sensitive and a # number must fit a byte. The last token is just too long for
    // a signed 64-bit count of nanoseconds: 9223372036855 ms is 9223372036855000000 ns, past
    // 9223372036854775807.
    for (const char* token : {"<bogus>", "<UP>", "#256", "#x", "#", "@sec=3", "@frame=", "@ms=1x",
                              "@ms=9223372036855"}) {
        dos::headless::reset();
        std::string error;
        // The valid key in front shows that a script is queued whole or not at all.
        EXPECT_FALSE(dos::headless::queueScript(std::string("a ") + token, error)) << token;
        EXPECT_NE(error.find(token), std::string::npos) << token << " -> " << error;
        EXPECT_EQ(dos::kbhit(), 0) << "nothing queued from a bad script";
    }
}

TEST_F(Headless, TimingTokensHoldBackTheKeysAfterThem) {
    std::string error;
    // Each timing token sets when the keys after it fall due, counted from the start and not from
    // the token before, so c overtakes b although it is written later.
    ASSERT_TRUE(dos::headless::queueScript("a @ms=100 b @frame=3 c", error)) << error;
    // Text mode presents at 70.086 Hz from time 0, so frame 3 comes at about
    // 28.5 ms, before the key timed at 100 ms.
    struct Expect {
        char key;
        uint64_t minFrames;
        dos::detail::Duration minTime, maxTime;
    };
    // Refreshes come at 0, 14.3 and 28.5 ms, so the third frame is the one at 28.5 ms. A waiting
    // getch notices a key at a refresh, so b may come up to one period after 100 ms.
    for (Expect e : {Expect{'a', 0, 0ms, 0ms}, Expect{'c', 3, 28ms, 29ms}, Expect{'b', 0, 100ms, 117ms}}) {
        EXPECT_EQ(dos::getch(), e.key);
        EXPECT_GE(dos::headless::framesPresented(), e.minFrames) << e.key;
        EXPECT_GE(dos::headless::virtualNow(), e.minTime) << e.key;
        EXPECT_LE(dos::headless::virtualNow(), e.maxTime) << e.key;
    }
}

TEST_F(Headless, ScheduledKeysAppearExactlyWhenDue) {
    // An empty poll in a tight loop sleeps until the next refresh, so the loop moves the clock and
    // the frame count by itself. The assertion inside it fails as soon as the key is overdue,
    // where a plain loop would go on.
    dos::headless::queueKeysAfterFrames(5, "x");
    while (!dos::kbhit()) ASSERT_LT(dos::headless::framesPresented(), 5u);
    EXPECT_EQ(dos::headless::framesPresented(), 5u);

    dos::headless::reset();
    dos::headless::queueKeysAt(250ms, "y");
    while (!dos::kbhit()) ASSERT_LT(dos::headless::virtualNow(), 250ms);
    // Time-scheduled keys can fall between two refreshes, so the poll that sees one may be late by
    // less than a period.
    EXPECT_LT(dos::headless::virtualNow(), 250ms + dos::detail::refreshPeriod());
    EXPECT_EQ(dos::getch(), 'y');
}

// Writes the adapter's fields directly instead of setting a mode. The added row number makes the
// pattern shift from row to row, so a wrong row length shows up. DAC entries stay within 0 to 63,
// the range of the VGA's 6-bit colour parts.
void fillGraphics(int16_t mode) {
    auto& a = dos::detail::adapter();
    a.mode = mode;
    a.width = mode == 19 ? 320 : 640;
    a.height = mode == 19 ? 200 : 480;
    for (int i = 0; i < a.width * a.height; ++i) a.pixels[i] = static_cast<uint8_t>(i * 13 + i / a.width);
    for (int i = 0; i < 256; ++i) a.dac.entries[i] = {uint8_t(i % 64), uint8_t(63 - i % 64), uint8_t(i / 4)};
}

TEST_F(Headless, SnapshotIsIndexedAndReadsBackTheSameIndices) {
    struct Case {
        int16_t mode;
        int colours;
    };
    const std::string path = ::testing::TempDir() + "headless_snapshot.png";
    for (Case c : {Case{19, 256}, Case{18, 16}}) {
        dos::headless::reset();
        fillGraphics(c.mode);
        ASSERT_TRUE(dos::headless::savePng(path));
        const orvex::testing::IndexedPng img = orvex::testing::readIndexedPng(path);
        ASSERT_TRUE(img.ok);
        const auto& a = dos::detail::adapter();
        EXPECT_EQ(img.colourType, PNG_COLOR_TYPE_PALETTE);
        EXPECT_EQ(img.bitDepth, 8);
        // Size and palette length are asserted, not just expected, because the loops below index
        // by them.
        ASSERT_EQ(img.width, a.width);
        ASSERT_EQ(img.height, a.height);
        ASSERT_EQ(int(img.palette.size()), c.colours);
        for (int i = 0; i < c.colours; ++i) {
            const auto& e = a.dac.entries[i];
            // Scales 0..63 to 0..255 with rounding: 63 gives 255, and 1 gives (255 + 31) / 63 = 4.
            EXPECT_EQ(img.palette[i].red, (e[0] * 255 + 31) / 63) << i;
            EXPECT_EQ(img.palette[i].green, (e[1] * 255 + 31) / 63) << i;
            EXPECT_EQ(img.palette[i].blue, (e[2] * 255 + 31) / 63) << i;
        }
        // Mode 18 has 16 colours, so only the low four bits of a stored byte count: 173 & 15 = 13.
        // Counting mismatches gives one failure instead of up to 307200.
        int mismatches = 0;
        for (int i = 0; i < a.width * a.height; ++i)
            mismatches += img.pixels[i] != (a.pixels[i] & (c.colours - 1));
        EXPECT_EQ(mismatches, 0) << "mode " << c.mode;
    }
    std::filesystem::remove(path);
}

TEST_F(Headless, SnapshotAfterLeavingGraphicsShowsTheTextScreen) {
    const std::string path = ::testing::TempDir() + "headless_text.png";
    fillGraphics(19);
    // The graphics picture must have been presented once, or the test could not tell whether an
    // old frame lingers after the mode change.
    dos::detail::presentAndPumpEvents();
    dos::biosSetVideoMode(3);
    ASSERT_TRUE(dos::headless::savePng(path));
    const orvex::testing::IndexedPng img = orvex::testing::readIndexedPng(path);
    ASSERT_TRUE(img.ok);
    EXPECT_EQ(img.width, 720);
    EXPECT_EQ(img.height, 400);
    EXPECT_EQ(img.palette.size(), 16u);
    // fillGraphics gave this index the value 173, so a 0 here cannot come from the old picture.
    EXPECT_EQ(img.pixels[1234], 0) << "the graphics picture is gone";
    std::filesystem::remove(path);
}

// The idle limit bounds every wait for a key, a scheduled one too: a key
// within it arrives, one beyond it ends the run, telling when it was due.
TEST_F(Headless, IdleLimitHoldsWhateverWaits) {
    dos::headless::setIdleLimit(6s);
    dos::headless::queueKeysAt(5s, "k");
    EXPECT_EQ(dos::getch(), 'k');
    EXPECT_GE(dos::headless::virtualNow(), 5s);

    struct Case {
        void (*schedule)();
        const char* told;
    };
    const Case cases[] = {
        {[] { dos::headless::queueKeysAt(5s, "k"); }, "next keys are due at 5000 ms"},
        {[] { dos::headless::queueKeysAfterFrames(1000, "k"); }, "next keys are due at refresh 1000"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(
            {
                dos::headless::reset();
                dos::headless::setIdleLimit(2s);
                c.schedule();
                dos::getch();
            },
            ::testing::ExitedWithCode(dos::headless::exitIdle), c.told);
}

// The ranges a bad timing token's message states are the ones accepted.
TEST_F(Headless, TimingRangesAreTheOnesTold) {
    struct Case {
        const char* largest;
        const char* tooLarge;
    };
    for (Case c : {Case{"@frame=18446744073709551615", "@frame=18446744073709551616"},
                   Case{"@ms=9223372036854", "@ms=9223372036855"}}) {
        std::string error;
        dos::headless::reset();
        EXPECT_TRUE(dos::headless::queueScript(std::string(c.largest) + " x", error)) << error;
        EXPECT_FALSE(dos::headless::queueScript(std::string(c.tooLarge) + " x", error));
        const std::string_view token(c.largest);
        const std::string stated = std::string(token.substr(0, token.find('=') + 1)) + "N with N up to " +
                                   std::string(token.substr(token.find('=') + 1));
        EXPECT_NE(error.find(stated), std::string::npos) << error;
    }
}

// Control bytes of a bad token never reach the terminal: they are shown
// as \xHH (a backslash doubled), whatever the message.
TEST_F(Headless, MessagesShowControlBytesEscaped) {
    EXPECT_EQ(dos::headless::printableText("<\x1b[2J\\x>\x7f\x9b\xff\t"),
              "<\\x1b[2J\\\\x>\\x7f\\x9b\\xff\\x09");
    for (const char* token : {"<\x1b]0;title\x07>", "#\x1b[31m", "@ms=\x1b" "c"}) {
        std::string error;
        EXPECT_FALSE(dos::headless::queueScript(token, error));
        for (char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << error;
        EXPECT_NE(error.find("\\x1b"), std::string::npos) << error;
    }
}

TEST(HeadlessDeath, PollingWithNoKeyLeftEndsWithStatus124) {
    // The statement runs in a child process, as the idle limit ends the whole program. Once z is
    // read, the empty loop has no other way out; its polls cost virtual time, so the 3 s pass
    // quickly.
    EXPECT_EXIT(
        {
            dos::headless::reset();
            dos::headless::setIdleLimit(3s);
            dos::headless::queueKeys("z");
            dos::getch();
            while (!dos::kbhit()) {
            }
        },
        ::testing::ExitedWithCode(124), "no key left");
}

// The argument reader runs before main in the headless program variants.
TEST(HeadlessArguments, ProgramVariantsReadThemBeforeMain) {
    ASSERT_TRUE(std::filesystem::exists(orvex::testing::programPath("bbsintro-headless")))
        << "the build makes bbsintro-headless before this test";
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    const Case cases[] = {
        {{"--keys", "<nope>"}, 2},
        {{"--bogus"}, 2},
        {{"--snap-frame", "0:x.png"}, 2},
        {{"--keys-file", "/nonexistent/keys"}, 2},
        {{"--keys-file", "/"}, 2},  // a directory opens but cannot be read
        {{"--idle-limit", "1"}, 124},
        // Numbers past what the virtual clock holds, in nanoseconds.
        {{"--idle-limit", "9300000000"}, 2},
        {{"--idle-limit", "18446744073709551615"}, 2},
        {{"--idle-limit", "18446744073709551616"}, 2},
        {{"--keys", "@ms=1000000000000000000 x"}, 2},
        {{"--idle-limit", "9223372036", "--keys", "@frame=3 x"}, 0},
        // Keys due further ahead than the idle limit end the run by it.
        {{"--keys", "@frame=100000000 x"}, 124},
        {{"--keys", "@frame=18446744073709551615 x"}, 124},
        {{"--keys", "@ms=9223372036854 x"}, 124},
        {{"--keys", "@frame=18446744073709551616 x"}, 2},
        {{"--keys=@frame=3 x"}, 0},
        {{"--keys", "@frame=3 x", "stray"}, 2},
        // After "--", the program's own arguments; a "--" that is an
        // option's value ends nothing.
        {{"--keys", "@frame=3 x", "--", "stray", "--bogus"}, 0},
        {{"--keys", "--", "stray"}, 2},
        {{"-k"}, 2},
        {{"--record="}, 2},
        {{"--snap-exit="}, 2},
        {{"--keys-file", "/dev/zero"}, 2},  // read up to the bound only
    };
    for (const Case& c : cases) {
        const orvex::testing::ProgramRun run =
            orvex::testing::runProgram("bbsintro-headless", c.arguments, {.captureErr = true, .timeLimit = 60});
        EXPECT_EQ(run.status, c.status) << c.arguments[0] << " " << c.arguments.back() << ": " << run.err;
        EXPECT_EQ(run.err.find("usage: bbsintro-headless") != std::string::npos, c.status == 2) << run.err;
    }
}

// "--keys-file -" reads the script from standard input.
TEST(HeadlessArguments, KeyFileDashIsStandardInput) {
    orvex::testing::ScratchDir dir(orvex::testing::ScratchDir::Enter::no);
    const std::filesystem::path keys = dir.path() / "keys";
    struct Case {
        const char* script;
        int status;
        const char* told;
    };
    for (Case c : {Case{"@frame=3 x", 0, ""}, Case{"<bogus>", 2, "unknown key name '<bogus>'"},
                   Case{"", dos::headless::exitIdle, "no key left"}}) {
        orvex::testing::writeFile(keys, c.script);
        const orvex::testing::ProgramRun run = orvex::testing::runProgram(
            "bbsintro-headless", {"--keys-file", "-", "--idle-limit", "1"}, {.captureErr = true, .input = keys});
        EXPECT_EQ(run.status, c.status) << c.script << ": " << run.err;
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    }
}

// A key file is read up to 4 MiB: one byte more is refused as a whole.
TEST(HeadlessArguments, KeyFileBeyondTheBoundIsRefused) {
    orvex::testing::ScratchDir dir(orvex::testing::ScratchDir::Enter::no);
    const std::filesystem::path keys = dir.path() / "keys";
    for (const size_t size : {size_t(4) << 20, (size_t(4) << 20) + 1}) {
        // A file of spaces is a valid script with no keys, so at exactly 4 MiB the run starts and
        // idles out after its one second.
        orvex::testing::writeFile(keys, std::string(size, ' '));
        const orvex::testing::ProgramRun run = orvex::testing::runProgram(
            "bbsintro-headless", {"--keys-file", keys.string(), "--idle-limit", "1"}, {.captureErr = true});
        const bool refused = size > (size_t(4) << 20);
        EXPECT_EQ(run.status, refused ? 2 : dos::headless::exitIdle) << size << ": " << run.err;
        EXPECT_EQ(run.err.find("holds more than 4 MiB") != std::string::npos, refused) << run.err;
    }
}

// A mistake anywhere on the command line ends the run before any file is
// made: an earlier recording of the name given to --record survives.
TEST(HeadlessArguments, EveryArgumentIsCheckedBeforeTheRecordingIsMade) {
    orvex::testing::ScratchDir dir(orvex::testing::ScratchDir::Enter::no);
    const std::string video = (dir.path() / "earlier.y4m").string();
    // Each row is a mistake placed after a valid --record; the last one is an option whose value
    // is absent.
    const std::vector<std::vector<std::string>> laterMistakes = {
        {"--idle-limit", "x"},        {"--keys", "<bogus>"},       {"--keys", "@frame=x"},
        {"--snap-frame", "0:x.png"},  {"--snap-key", "x.png"},     {"--keys-file", "/nonexistent/keys"},
        {"--record", "other.y4m"},    {"--bogus"},                 {"--idle-limit"},
    };
    for (const auto& mistake : laterMistakes) {
        // Written afresh each round, so that one failing row does not spoil the check for the
        // next.
        orvex::testing::writeFile(video, "an earlier recording");
        std::vector<std::string> arguments{"--keys", "@frame=3 x", "--record", video};
        arguments.insert(arguments.end(), mistake.begin(), mistake.end());
        const orvex::testing::ProgramRun run =
            orvex::testing::runProgram("bbsintro-headless", arguments, {.captureErr = true});
        EXPECT_EQ(run.status, 2) << mistake[0] << ": " << run.err;
        EXPECT_EQ(orvex::testing::readFile(video), "an earlier recording") << mistake[0];
    }
    EXPECT_EQ(orvex::testing::listDir(dir.path()), std::vector<std::string>{"earlier.y4m"});
}

// A recording with its keys used up would run to the default idle limit,
// gigabytes a minute: while recording the limit is a minute unless given.
TEST(HeadlessArguments, RecordingRunsEndAfterAMinuteIdleUnlessToldOtherwise) {
    struct Case {
        std::vector<std::string> arguments;
        const char* told;
    };
    // /dev/null takes the recording without filling the disk. The third row gives the limit before
    // --record, which must not put the one-minute default back over it.
    const Case cases[] = {
        {{"--record", "/dev/null"}, "no key left to read for 60 s"},
        {{"--record", "/dev/null", "--idle-limit", "2"}, "no key left to read for 2 s"},
        {{"--idle-limit", "2", "--record", "/dev/null"}, "no key left to read for 2 s"},
    };
    for (const Case& c : cases) {
        const orvex::testing::ProgramRun run =
            orvex::testing::runProgram("bbsintro-headless", c.arguments, {.captureErr = true});
        EXPECT_EQ(run.status, dos::headless::exitIdle) << run.err;
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    }
}

// An output that cannot be written whole (a full device, a file-size limit)
// is told on standard error and makes the run's status 3, also where the
// run would have ended by the idle limit; a snapshot written in part is
// removed, a recording keeps what was written.
TEST(HeadlessArguments, FailedOutputsGiveTheirOwnStatus) {
    orvex::testing::ScratchDir dir(orvex::testing::ScratchDir::Enter::no);
    const std::string d = dir.path().string() + "/";
    struct Case {
        std::vector<std::string> arguments;
        rlim_t fileSizeLimit;
        int status;
        std::string told;                // on standard error, if anything
        std::vector<std::string> files;  // what the directory holds afterwards
    };
    const Case cases[] = {
        {{"--keys", "@frame=5 x", "--snap-frame", "3:" + d + "ok.png"}, 0, 0, "", {"ok.png"}},
        {{"--keys", "@frame=5 x", "--snap-frame", "3:/dev/full"}, 0, 3, "cannot write snapshot /dev/full", {}},
        {{"--keys", "@frame=30 x", "--snap-frame", "20:" + d + "f.png"}, 100, 3, "cannot write snapshot", {}},
        {{"--keys", "@frame=5 x", "--snap-exit", d + "exit.png"}, 100, 3, "cannot write snapshot", {}},
        {{"--keys", "@frame=5 x", "--snap-exit", d + "no/exit.png"}, 0, 3, "No such file or directory", {}},
        {{"--keys", "@frame=5 x", "--record", d + "r.y4m"}, 100000, 3, "cannot write recording", {"r.y4m"}},
        {{"--idle-limit", "1", "--snap-exit", "/dev/full"}, 0, 3, "cannot write snapshot /dev/full", {}},
        {{"--idle-limit", "1", "--snap-exit", d + "idle.png"}, 0, dos::headless::exitIdle, "", {"idle.png"}},
        // Pictures asked for and never taken; two asked for the same refresh.
        {{"--keys", "@frame=5 x", "--snap-frame", "900:" + d + "late.png"}, 0, 3,
         "snapshot " + d + "late.png not taken: refresh 900 was never presented (the run presented 5)", {}},
        {{"--keys", "@frame=5 x", "--snap-key", "1:" + d + "key.png"}, 0, 3,
         "snapshot " + d + "key.png not taken: key read 1 never came", {}},
        {{"--idle-limit", "1", "--snap-frame", "100:" + d + "late.png"}, 0, 3, "late.png not taken", {}},
        {{"--keys", "@frame=5 x", "--snap-frame", "3:" + d + "a.png", "--snap-frame", "3:" + d + "b.png"}, 0, 0, "",
         {"a.png", "b.png"}},
        // A recording that cannot be made.
        {{"--keys", "@frame=5 x", "--record", d + "no/r.y4m"}, 0, 3,
         "cannot write recording " + d + "no/r.y4m: No such file or directory", {}},
        {{"--keys", "@frame=5 x", "--record", d}, 0, 3, "Is a directory", {}},
    };
    for (const Case& c : cases) {
        for (const std::string& name : orvex::testing::listDir(dir.path())) std::filesystem::remove(dir.path() / name);
        const orvex::testing::ProgramRun run = orvex::testing::runProgram(
            "bbsintro-headless", c.arguments, {.fileSizeLimit = c.fileSizeLimit, .captureErr = true});
        const std::string what = c.arguments[2] + " " + c.arguments[3];
        EXPECT_EQ(run.status, c.status) << what << ": " << run.err;
        if (!c.told.empty()) {
            EXPECT_NE(run.err.find(c.told), std::string::npos) << what << ": " << run.err;
        } else {
            EXPECT_EQ(run.err.find("cannot"), std::string::npos) << what << ": " << run.err;
        }
        EXPECT_EQ(run.err.find("usage:"), std::string::npos) << what << ": " << run.err;
        EXPECT_EQ(orvex::testing::listDir(dir.path()), c.files) << what;
    }
}

// No memory for a frame or a picture (a small address-space limit, as
// ulimit -v gives) is an output that could not be written: told, status 3,
// no picture left in part, never an abort. Run at several limits, as what
// the program needs before the first output depends on the libraries.
// (Below about 6.7 MB here the C++ runtime itself cannot start: the loader
// fails, or no exception can be made while the arguments are read.)
TEST(HeadlessArguments, NoMemoryForAnOutputIsAFailedOutput) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limits";
#endif
    orvex::testing::ScratchDir dir(orvex::testing::ScratchDir::Enter::no);
    orvex::testing::linkModernFon(dir.path());
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"bbsintro-headless", {"--keys", "@frame=30 x", "--snap-frame", "3:s.png", "--record", "r.y4m",
                               "--snap-exit", "e.png"}},
        {"appgen-headless", {"--keys", "@frame=30 <down> <enter>", "--idle-limit", "1", "--snap-frame", "20:s.png",
                             "--record", "r.y4m", "--snap-exit", "e.png"}},
    };
    for (const Case& c : cases) {
        int toldNoMemory = 0;
        for (const rlim_t kib : {7168, 7680, 8192, 9216, 10240, 12288}) {
            const orvex::testing::ProgramRun run = orvex::testing::runProgram(
                c.program, c.arguments, {.dir = dir.path(), .captureErr = true, .addressSpaceLimit = kib << 10});
            const std::string what = std::string(c.program) + " at " + std::to_string(kib) + " KiB: " + run.err;
            EXPECT_LT(run.status, 128) << what;
            EXPECT_EQ(run.err.find("terminate called"), std::string::npos) << what;
            const bool noMemory = run.err.find("Cannot allocate memory") != std::string::npos;
            if (noMemory) {
                EXPECT_EQ(run.status, 3) << what;
            }
            toldNoMemory += noMemory;
            for (const char* png : {"s.png", "e.png"}) {
                if (run.err.find(std::string("cannot write snapshot ") + png) != std::string::npos) {
                    EXPECT_FALSE(std::filesystem::exists(dir.path() / png)) << what;
                }
                std::filesystem::remove(dir.path() / png);
            }
        }
        EXPECT_GT(toldNoMemory, 0) << c.program << ": no limit made an output fail";
    }
}

// What a program built on the installed headless library gets: the same
// command line, read by the start-up hook of the shared object.
TEST(HeadlessArguments, SharedLibraryReadsThemToo) {
    orvex::testing::ScratchDir dir(orvex::testing::ScratchDir::Enter::no);
    const std::string probe = "../tests/shared_headless_probe";
    ASSERT_TRUE(std::filesystem::exists(orvex::testing::programPath(probe)));
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    const std::string exitPng = (dir.path() / "exit.png").string();
    const Case cases[] = {
        {{"--keys", "q", "--snap-exit", exitPng}, 0},
        {{"--keys", "z"}, 1},
        {{"--bogus"}, 2},
        {{"--idle-limit", "1"}, dos::headless::exitIdle},
    };
    for (const Case& c : cases) {
        const orvex::testing::ProgramRun run = orvex::testing::runProgram(probe, c.arguments, {.captureErr = true});
        EXPECT_EQ(run.status, c.status) << c.arguments[0] << ": " << run.err;
    }
    EXPECT_TRUE(orvex::testing::readIndexedPng(exitPng).ok);
}

}  // namespace
