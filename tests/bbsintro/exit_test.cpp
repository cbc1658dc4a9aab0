// The whole program under the headless host: its exit lines, byte for byte.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "board_setting.h"

namespace {

struct IntroRun {
    std::string out;
    int status;
};

IntroRun runIntro(const std::string& keys) {
    const std::string command = std::string(ORVEX_BIN_DIR) + "/bbsintro-headless --keys '" + keys + "'";
    IntroRun run{{}, -1};
    FILE* p = popen(command.c_str(), "r");
    if (!p) return run;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) run.out.append(buffer, n);
    run.status = pclose(p);
    return run;
}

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
        const IntroRun run = runIntro(keys);
        EXPECT_EQ(run.out, expectedExitLines());
        ASSERT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
    }
}
