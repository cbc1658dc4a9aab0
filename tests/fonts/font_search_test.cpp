// Where _registerfonts looks for a bare font file name: the program's font
// search path, by default the current directory and then its data folder
// (absolute, or relative to the executable's folder).
#include <orvex/library.h>
#include <orvex/program.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/fonts.h"

namespace {

using orvex::testing::linkModernFon;
using orvex::testing::ScratchDir;
using orvex::testing::writeFile;
namespace fs = std::filesystem;

constexpr int refused = -1;  // errTruncated: "MZ" and nothing of the header after it

// Tests share one process, so the registered fonts, data folder and search path would carry over;
// TearDown clears all three, and a null path brings back the default search.
class FontSearch : public ::testing::Test {
protected:
    ScratchDir work;                         // the current directory
    ScratchDir data{ScratchDir::Enter::no};  // a data folder
    ScratchDir other{ScratchDir::Enter::no};
    void TearDown() override {
        dos::_unregisterfonts();
        dos::setProgramDataFolder(nullptr);
        dos::setFontSearchPath(nullptr);
    }
};

TEST_F(FontSearch, DefaultTriesTheCurrentDirectoryThenTheDataFolder) {
    // A result of 1 counts the fonts registered, and -5 means no file was found. The damaged case
    // has a good copy in the data folder yet expects a refusal: the search stops at the first file
    // that exists, not the first that loads.
    struct Case {
        const char* name;
        bool inWork, damagedInWork, inData, dataSet;
        int result;
    } cases[] = {
        {"found in the data folder", false, false, true, true, 1},
        {"the current directory first", true, false, false, true, 1},
        {"no data folder set", false, false, true, false, -5},
        {"a damaged file here is the one read", false, true, true, true, refused},
        {"in neither", false, false, false, true, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share both folders, so files left by the previous case go first; removing a
        // missing file is no error.
        fs::remove(work.path() / "modern.fon");
        fs::remove(data.path() / "modern.fon");
        if (c.inWork) linkModernFon(work.path());
        if (c.damagedInWork) writeFile(work.path() / "modern.fon", "MZ not a font");
        if (c.inData) linkModernFon(data.path());
        dos::setProgramDataFolder(c.dataSet ? data.path().c_str() : nullptr);
        dos::_unregisterfonts();
        EXPECT_EQ(dos::_registerfonts("modern.fon"), c.result);
    }
}

TEST_F(FontSearch, RelativeDataFolderIsTakenFromTheExecutablesFolder) {
    linkModernFon(data.path());
    // On Linux this link names the running binary. The current directory is the scratch folder, so
    // a relative path resolved from there would miss the font.
    const fs::path exeFolder = fs::read_symlink("/proc/self/exe").parent_path();
    dos::setProgramDataFolder(fs::relative(data.path(), exeFolder).c_str());
    EXPECT_EQ(dos::_registerfonts("modern.fon"), 1);
}

TEST_F(FontSearch, SetPathIsTriedInOrderAndAloneWhileNamesWithASlashAreOpenedAsGiven) {
    linkModernFon(work.path());  // not on the path set below
    dos::setProgramDataFolder(work.path().c_str());
    // The doubled colon leaves an empty entry, which must not stand for the current directory: the
    // font there stays unfound.
    const std::string path = other.path().string() + "::" + data.path().string();
    dos::setFontSearchPath(path.c_str());
    EXPECT_EQ(dos::_registerfonts("modern.fon"), -5);
    linkModernFon(data.path());
    EXPECT_EQ(dos::_registerfonts("modern.fon"), 1);
    writeFile(other.path() / "modern.fon", "MZ not a font");
    EXPECT_EQ(dos::_registerfonts("modern.fon"), refused);
    // The slash bypasses the path, so the damaged copy in its first folder no longer matters.
    EXPECT_EQ(dos::_registerfonts("./modern.fon"), 1);
    fs::create_directory(work.path() / "sub");
    // The good copies elsewhere are no fallback.
    EXPECT_EQ(dos::_registerfonts("sub/modern.fon"), -5);
}

}  // namespace
