// The whole program under the headless host: its exit lines, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "support/expected.h"
#include "support/files.h"
#include "support/program_run.h"
#include "support/text_screen.h"

namespace {

// The two lines, with the board's number as the build sets it.
std::string expectedExitLines() { return orvex::testing::expectedBytes("bbsintro_exit.out"); }

}  // namespace

TEST(IntroExit, PrintsTwoLinesAfterAKey) {
    const char* scripts[] = {"x", "@frame=40 x", "@frame=200 q"};
    for (const char* keys : scripts) {
        SCOPED_TRACE(keys);
        const orvex::testing::ProgramRun run = orvex::testing::runProgram("bbsintro-headless", {"--keys", keys});
        EXPECT_EQ(run.out, expectedExitLines());
        EXPECT_EQ(run.status, 0);
    }
}

TEST(IntroExit, LinesStandOnTheTextScreenAtTheEnd) {
    const orvex::testing::ScratchDir scratch{orvex::testing::ScratchDir::Enter::no};
    const std::string path = (scratch.path() / "exit.png").string();
    orvex::testing::runProgram("bbsintro-headless", {"--keys", "@frame=40 x", "--snap-exit", path});
    const auto text = orvex::testing::readScreenText(path);
    ASSERT_TRUE(text.ok);
    // Each line stands on its row without its trailing blank.
    const std::string lines = expectedExitLines();
    const size_t first = lines.find(" \n"), second = lines.find(" \n", first + 2);
    ASSERT_NE(second, std::string::npos) << lines;
    EXPECT_EQ(text.rows[0], lines.substr(0, first));
    EXPECT_EQ(text.rows[1], lines.substr(first + 2, second - first - 2));
    for (int r = 2; r < 25; ++r) EXPECT_EQ(text.rows[r], "") << r;
    // Nothing waits after the lines, so the first refresh's cursor shows.
    EXPECT_EQ(text.cursorRow, 2);
    EXPECT_EQ(text.cursorColumn, 0);
}
