// Program flow: the counted delay, the palette, the credits, and whole runs
// of the headless program from start-up to its end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "appgen/appgen.h"
#include "graphics/internal/adapter.h"
#include "graphics/internal/crt.h"
#include <orvex/headless.h>
#include <orvex/library.h>
#include "support/expected.h"
#include "support/files.h"
#include "support/fonts.h"
#include "support/indexed_png.h"
#include "support/program_run.h"
#include "support/text_screen.h"

namespace fs = std::filesystem;

namespace {

// What appgen prints at a normal end: the credits with their typing error
// and its erasure.
std::string credits() { return orvex::testing::expectedBytes("appgen_credits.out"); }

TEST(BusyDelay, IterationsAreTwiceTheCountPlusOne) {
    struct Case {
        uint32_t count, iterations;
    };
    const Case cases[] = {
        {0, 1},
        {1, 3},
        {30000, 60001},
        {150000, 300001},
        {1000000, 2000001},
        {0x80000000u, 1},  // the doubling loses its top bit
        {0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) EXPECT_EQ(busyIterations(c.count), c.iterations) << c.count;
}

TEST(BusyDelay, SpendsAQuarterMicrosecondAnIteration) {
    dos::headless::reset();
    struct Case {
        uint32_t count;
        std::chrono::nanoseconds spent;
    };
    const Case cases[] = {
        {0, std::chrono::nanoseconds(250)},
        {30000, std::chrono::nanoseconds(15000250)},
        {1000000, std::chrono::nanoseconds(500000250)},
    };
    for (const Case& c : cases) {
        const auto before = dos::headless::virtualNow();
        busyDelay(c.count);
        EXPECT_EQ(dos::headless::virtualNow() - before, c.spent) << c.count;
    }
}

TEST(Palette, LoadsTheTableInRedGreenBlueOrder) {
    dos::headless::reset();
    dos::_setvideomode(dos::modeVga640x480x16);
    setupPalette();
    const auto& dac = dos::detail::adapter().dac.entries;
    using Rgb = std::array<uint8_t, 3>;
    EXPECT_EQ(dac[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(dac[4], (Rgb{23, 55, 55}));
    EXPECT_EQ(dac[7], (Rgb{1, 1, 31}));
    EXPECT_EQ(dac[14], (Rgb{55, 23, 55}));
    EXPECT_EQ(dac[15], (Rgb{63, 31, 63}));
}

TEST(Credits, StagedTypingErrorOnStandardOutput) {
    dos::headless::reset();
    const auto before = dos::headless::virtualNow();
    ::testing::internal::CaptureStdout();
    typeCredits();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), credits());
    // 35 keystrokes, four wrong letters, four erases and the pause after them
    // at 150000 each, and the long pause at 1000000.
    EXPECT_EQ(dos::headless::virtualNow() - before,
              43 * std::chrono::nanoseconds(300001 * 250) + std::chrono::nanoseconds(2000001 * 250));
}

// Pictures of the text screen at refreshes during the credits: the line up
// to the group's first letter, the four wrong letters, the erasure half way
// and done. Refresh k is frame k + 1, shown at k refresh periods.
TEST(Credits, TextScreenShowsTheErrorAndItsErasure) {
    dos::headless::reset();
    setTextMode();
    const orvex::testing::ScratchDir scratch{orvex::testing::ScratchDir::Enter::no};
    struct Case {
        int ms;  // when, from the switch to text mode
        std::string row;
    };
    // Keys every 75 ms: "O" at 1350, "vrxe" at 1425 to 1650, erases at 2150,
    // 2225, 2300 and 2375, then "r" at 2525.
    const Case cases[] = {
        {1400, "Generator made by O"},
        {1900, "Generator made by Ovrxe"},
        {2260, "Generator made by Ovr"},
        {2490, "Generator made by O"},
    };
    const auto period = dos::detail::refreshPeriod();
    std::vector<uint64_t> refreshes;
    for (const Case& c : cases) {
        const uint64_t k = uint64_t((std::chrono::milliseconds(c.ms) + period - std::chrono::nanoseconds(1)) / period);
        refreshes.push_back(k);
        dos::headless::snapAtFrame(k + 1, (scratch.path() / (std::to_string(c.ms) + ".png")).string());
    }
    ::testing::internal::CaptureStdout();
    typeCredits();
    ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(dos::headless::savePng((scratch.path() / "end.png").string()));

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].ms);
        const auto png = orvex::testing::readIndexedPng(scratch.path() / (std::to_string(cases[i].ms) + ".png"));
        ASSERT_TRUE(png.ok);
        EXPECT_EQ(png.palette.size(), 16u);
        const auto text = orvex::testing::readScreenText(png.pixels, png.width, png.height);
        ASSERT_TRUE(text.ok);
        EXPECT_EQ(text.rows[0], cases[i].row);
        for (int r = 1; r < 25; ++r) EXPECT_EQ(text.rows[r], "");
        const bool cursor = dos::detail::textCursorShown(refreshes[i]);
        EXPECT_EQ(text.cursorRow, cursor ? 0 : -1);
        EXPECT_EQ(text.cursorColumn, cursor ? int(cases[i].row.size()) : -1);
    }
    const auto text = orvex::testing::readScreenText(scratch.path() / "end.png");
    ASSERT_TRUE(text.ok);
    EXPECT_EQ(text.rows[0], creditsLine);
    EXPECT_EQ(text.rows[1], "");
}

TEST(Credits, LineIsThirtyFiveCharacters) {
    EXPECT_EQ(std::string(creditsLine).size(), 35u);
    EXPECT_EQ(creditsLine[18], 'O');
}

// ---- Whole runs of the headless program ----------------------------------

using orvex::testing::ProgramRun;

ProgramRun runAppgen(const fs::path& dir, const std::vector<std::string>& args) {
    return orvex::testing::runProgram("appgen-headless", args, {.dir = dir});
}

class WholeRun : public ::testing::Test {
protected:
    void withFont() { orvex::testing::linkModernFon(dir); }

    orvex::testing::ScratchDir scratch{orvex::testing::ScratchDir::Enter::no};
    const fs::path dir = scratch.path();
};

TEST_F(WholeRun, QuitFromTheMenuTypesTheCredits) {
    withFont();
    const ProgramRun run = runAppgen(dir, {"--keys", "<up> <enter>", "--idle-limit", "5"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, credits());
}

TEST_F(WholeRun, MenuShowsInThePaletteWithAWhiteTitle) {
    withFont();
    const ProgramRun run = runAppgen(dir, {"--keys", "<up> <enter>", "--snap-key", "1:menu.png"});
    const orvex::testing::IndexedPng menu = orvex::testing::readIndexedPng(dir / "menu.png");
    ASSERT_TRUE(menu.ok);
    ASSERT_GE(menu.palette.size(), 16u);
    // Red, green and blue of entries 0 to 15; entry 1 is white, not the table's.
    const int rgb[16][3] = {
        {0, 0, 0},    {63, 63, 63}, {0, 31, 31},  {0, 55, 55},  {23, 55, 55}, {31, 63, 63},
        {0, 0, 15},   {1, 1, 31},   {19, 19, 50}, {31, 31, 63}, {50, 50, 63}, {15, 0, 15},
        {31, 0, 31},  {55, 0, 55},  {55, 23, 55}, {63, 31, 63},
    };
    auto to8Bit = [](int v) { return (v * 255 + 31) / 63; };
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu.palette[i].red, to8Bit(rgb[i][0]));
        EXPECT_EQ(menu.palette[i].green, to8Bit(rgb[i][1]));
        EXPECT_EQ(menu.palette[i].blue, to8Bit(rgb[i][2]));
    }
    int title = 0;
    for (int y = 0; y < 55; ++y)
        for (int x = 0; x < 640; ++x) title += menu.pixels[y * 640 + x] == 1;
    EXPECT_GT(title, 200);
    EXPECT_EQ(run.status, 0);
}

TEST_F(WholeRun, MenuComesBackAfterTheForm) {
    withFont();
    // A trade, Esc in its first field back to the menu, which lights its
    // first entry again, so Up reaches Quit.
    const ProgramRun run = runAppgen(dir, {"--keys", "<down> <enter> <esc> <up> <enter>", "--idle-limit", "5"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, credits());
}

TEST_F(WholeRun, MenuWaitsWhileNoKeyComes) {
    withFont();
    const ProgramRun run = runAppgen(dir, {"--keys", "<down>", "--idle-limit", "2"});
    EXPECT_EQ(run.status, 124);
    EXPECT_EQ(run.out, "");
}

TEST_F(WholeRun, MissingFontRingsTheBellWithoutGraphics) {
    const ProgramRun run = runAppgen(dir, {"--keys", "<enter>", "--snap-exit", "exit.png"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "modern.fon must be in the same directory to run this app generator\a");
    // The message stands on the text screen the program started in; the
    // bell leaves no mark.
    const auto text = orvex::testing::readScreenText(dir / "exit.png");
    ASSERT_TRUE(text.ok);
    EXPECT_EQ(text.rows[0], "modern.fon must be in the same directory to run this app generator");
    EXPECT_EQ(text.rows[1], "");
    EXPECT_EQ(text.cursorRow, 0);
    EXPECT_EQ(text.cursorColumn, 66);
}

}  // namespace
