// A modern.fon that is not a regular file is refused at once, as a damaged
// one is: a FIFO that no one writes to must not hold the program up.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/files.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

TEST(FontFileKind, AnythingButARegularFileGivesTheMissingFontMessageAtOnce) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        orvex::testing::ScratchDir dir(orvex::testing::ScratchDir::Enter::no);
        c.make(dir.path() / "modern.fon");
        // Without the bound a FIFO would wait for ever for a writer.
        const orvex::testing::ProgramRun run =
            orvex::testing::runProgram("appgen-headless", {"--keys", "<enter>"}, {.dir = dir.path(), .timeLimit = 60});
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.out, "modern.fon must be in the same directory to run this app generator\a") << c.what;
    }
}

}  // namespace
