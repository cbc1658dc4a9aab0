// PrintScreen's file: the next free name with earlier files left alone, the
// picture's own indices and palette, nothing left behind by a write that
// fails once the file exists, and nothing done by name once it does.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "graphics/internal/screenshot.h"
#include "support/files.h"
#include "support/indexed_png.h"

// The test program is linked with --wrap=open, so every open() call in its
// own code, the layer's included, comes here. Armed, it acts right after a file is created exclusively, as
// another process racing for the new name could.
namespace {
void (*afterExclusiveCreate)(const char* path) = nullptr;
}  // namespace

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __wrap_open(const char* path, int flags, ...) {
    int mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, int);
        va_end(args);
    }
    const int fd = __real_open(path, flags, mode);
    if (fd >= 0 && (flags & O_EXCL) && afterExclusiveCreate) afterExclusiveCreate(path);
    return fd;
}

namespace {

using namespace orvex::testing;
using dos::detail::Picture;
using dos::detail::saveScreenshot;

// A mode-19 picture whose neighbouring pixels differ, over a palette whose
// entries differ: it compresses badly, so its file is some kilobytes.
Picture testPicture() {
    Picture p;
    p.mode = 19;
    p.width = 320;
    p.height = 200;
    p.colours = 256;
    p.pixels.resize(size_t(p.width) * size_t(p.height));
    uint32_t seed = 1;
    for (uint8_t& v : p.pixels) {
        seed = seed * 1103515245u + 12345u;
        v = uint8_t(seed >> 16);
    }
    for (int i = 0; i < 256; ++i) p.dac.entries[i] = {uint8_t(i & 63), uint8_t(i >> 2), uint8_t(63 - (i & 63))};
    return p;
}

TEST(Screenshot, TakesTheNextFreeNameAndKeepsEarlierFiles) {
    ScratchDir dir;
    writeFile("shot-0002.png", "an earlier file");
    const Picture picture = testPicture();
    int last = 0;
    for (const char* name : {"shot-0001.png", "shot-0003.png"}) {
        const auto result = saveScreenshot(picture, "shot", last);
        EXPECT_TRUE(result.saved) << result.message;
        EXPECT_EQ(result.message, std::string("screen saved as ") + name);
    }
    EXPECT_EQ(last, 3);
    EXPECT_EQ(readFile("shot-0002.png"), "an earlier file");

    const IndexedPng png = readIndexedPng("shot-0003.png");
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 320);
    EXPECT_EQ(png.height, 200);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(png.pixels, picture.pixels);
    ASSERT_EQ(png.palette.size(), 256u);
    EXPECT_EQ(png.palette[63].red, 255);
    EXPECT_EQ(png.palette[63].green, 61);  // 15 of 63
    EXPECT_EQ(png.palette[63].blue, 0);
}

TEST(Screenshot, NothingShownSavesNothing) {
    ScratchDir dir;
    int last = 0;
    const auto result = saveScreenshot(Picture{}, "shot", last);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.message, "nothing on the screen to save");
    EXPECT_TRUE(listDir(dir.path()).empty());
    EXPECT_EQ(last, 0);
}

// A child process saves under a file size limit of 1000 bytes: the file is
// made, and a write into it fails part way.
TEST(Screenshot, AWriteThatFailsRemovesTheFileItMade) {
    ScratchDir dir;
    writeFile("shot-0001.png", "an earlier file");
    const Picture picture = testPicture();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        int last = 0;
        const auto result = saveScreenshot(picture, "shot", last);
        _exit(!result.saved && result.message == "cannot save the screen as shot-0002.png: File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "not reported as a file too large";
    EXPECT_EQ(listDir(dir.path()), std::vector<std::string>{"shot-0001.png"}) << "the part written is left";
    EXPECT_EQ(readFile("shot-0001.png"), "an earlier file");
}

// The new name is swapped for a link to someone else's file between the
// create and the write: the picture still goes into the file made, the
// other file keeps its bytes, and a write that fails leaves the link (the
// name no longer leads to the file made) rather than removing it.
TEST(Screenshot, ANameSwappedAfterTheCreateIsNeitherWrittenThroughNorRemoved) {
    const Picture picture = testPicture();
    for (const bool writeFails : {false, true}) {
        ScratchDir dir;
        writeFile("victim", "someone else's file");
        afterExclusiveCreate = [](const char* path) {
            if (symlink("victim", "planted") == 0) rename("planted", path);
        };
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1000, 1000};
            if (writeFails && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
            int last = 0;
            _exit(saveScreenshot(picture, "shot", last).saved != writeFails ? 0 : 1);
        }
        afterExclusiveCreate = nullptr;
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << (writeFails ? "a failed write reported as saved" : "not saved");
        EXPECT_TRUE(readFile("victim") == "someone else's file") << "written through the link";
        struct stat planted {};
        EXPECT_TRUE(lstat("shot-0001.png", &planted) == 0 && S_ISLNK(planted.st_mode)) << "the link is gone";
    }
}

}  // namespace
