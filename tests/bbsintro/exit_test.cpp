// The whole program under the headless host: its exit lines, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "board_setting.h"
#include "support/program_run.h"

namespace {

std::string expectedExitLines() {
    const std::string n = boardPhoneNumber;
    return "The Marbled Keep: " + n.substr(0, 3) + "." + n.substr(3, 3) + "." + n.substr(6) +
           " \nIntro coded by Osmik/Orvex. 06.29.95 \n";
}

}  // namespace

TEST(IntroExit, PrintsTwoLinesAfterAKey) {
    const char* scripts[] = {"x", "@frame=40 x", "@frame=200 q"};
    for (const char* keys : scripts) {
        SCOPED_TRACE(keys);
        const test_support::ProgramRun run = test_support::runProgram("bbsintro-headless", {"--keys", keys});
        EXPECT_EQ(run.out, expectedExitLines());
        EXPECT_EQ(run.status, 0);
    }
}
