// The application file written in-process from set answers: its bytes, its
// name, and the failures that must leave every file as it was.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "appgen/appgen.h"
#include <orvex/headless.h>
#include "support/answers.h"
#include "support/files.h"

using namespace std::string_literals;
using namespace orvex::testing;
namespace fs = std::filesystem;

namespace {

// What ends the program while the file is synced, after it was written in
// full and before it is renamed: a signal number, or -1 for exit(3).
int endDuringSync = 0;

}  // namespace

// This test program's fsync: the real one, then the end set above.
extern "C" int fsync(int fd) {
    const int result = static_cast<int>(syscall(SYS_fsync, fd));
    if (endDuringSync > 0) raise(endDuringSync);
    if (endDuringSync < 0) std::exit(3);
    return result;
}

namespace {

// Writes the file, a key waiting for "Press any key...".
[[noreturn]] void writeWithAKeyWaiting() {
    dos::headless::queueKeys(" ");
    writeApplicationFile();
}

[[noreturn]] void writeWithStdoutOnStderr(rlim_t fileSizeLimit) {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    if (fileSizeLimit > 0) {
        rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    writeWithAKeyWaiting();
}

class ApplicationFile : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");
        dos::headless::reset();
        clearAnswers();
    }

    // Writes the file in a child process, a key waiting for "Press any key...".
    void writeAndSucceed() {
        EXPECT_EXIT(writeWithAKeyWaiting(), ::testing::ExitedWithCode(0), "");
    }

    // Writes in a child whose standard output goes to its standard error, so
    // the failure text can be matched; fileSizeLimit > 0 caps the bytes any
    // file may hold.
    void writeAndFail(rlim_t fileSizeLimit = 0) {
        EXPECT_EXIT(writeWithStdoutOnStderr(fileSizeLimit), ::testing::ExitedWithCode(1),
            "for some odd reason, we couldn't create a file\\.\n"
            "It's possible your disk is full, or mabye It tried \n"
            "to create an invalid file-name\\.\\.\\.\n");
    }

    // An earlier musician's application, XY-music.app, holding "earlier".
    static void earlierMusicianFile() {
        currentChoice = Musician;
        setAnswer(handleAbbreviation, "XY");
        writeFile("XY-music.app", "earlier");
    }

    // The earlier file is the only one and is as it was.
    void expectOnlyTheEarlierMusicianFile() {
        EXPECT_EQ(listDir(dir.path()), std::vector<std::string>{"XY-music.app"});
        EXPECT_EQ(readFile("XY-music.app"), "earlier");
    }

    ScratchDir dir;
};

TEST_F(ApplicationFile, CoderFileHasEveryLineWithCrLfAndOneByteAnswers) {
    currentChoice = Coder;
    setAnswer(handle, "Zed");
    setAnswer(inetAddress, "zed@keep.example");
    setAnswer(firstName, "Zack");
    setAnswer(voiceNumber, "5551234567");
    setAnswer(age, "17");
    setAnswer(previousAffiliations, "none");
    runsBoard = 'y';
    setAnswer(boardName, "Keep");
    setAnswer(boardNumber, "5559876543");
    setAnswer(boardNup, "hello");
    setAnswer(coderYears, "3");
    setAnswer(languages, "asm c");
    setAnswer(introSize, "4");
    // demoExperience never answered: its code 0 is written as a byte.
    soundIntegration = '\x82';
    setAnswer(introsPerMonth, "2");
    setAnswer(handleAbbreviation, "CD");
    setAnswer(comments, "hi there");
    // Another trade's answers never show.
    setAnswer(ansiYears, "99");

    writeAndSucceed();

    EXPECT_EQ(listDir(dir.path()), std::vector<std::string>{"CD-coder.app"});
    EXPECT_EQ(readFile("CD-coder.app"),
              "Orvex Application \r\n"
              "Handle: Zed \r\n"
              "Internet Address: zed@keep.example \r\n"
              "First Name: Zack \r\n"
              "Voice Number: 5551234567 \r\n"
              "Age: 17 \r\n"
              "Previous Affiliations: none \r\n"
              "BBS? y \r\n"
              "BBS name: Keep \r\n"
              "BBS Number: 5559876543 \r\n"
              "BBS NUP: hello \r\n"
              "CODER APPLICATION INFORMATION \r\n"
              "Years coding: 3 \r\n"
              "Languages Known: asm c \r\n"
              "Average size of intros: 4 \r\n"
              "Experience with a demo? \0 \r\n"
              "Sound integration ability? \x82 \r\n"
              "Number of intros in a month: 2 \r\n"
              "Handle Abbreviation: CD \r\n"
              "Comments: hi there \r\n"s);
}

TEST_F(ApplicationFile, UngivenAnswersAreEmptyAndCodeZeroCutsATextAnswer) {
    currentChoice = DistroSite;
    setAnswer(handle, "ab\0cd"s);
    std::string reasons;
    for (int i = 0; i < 128; ++i) reasons += char('a' + i % 26);
    setAnswer(distroReasons, reasons);
    setAnswer(comments, "keep\0this"s);

    writeAndSucceed();

    EXPECT_EQ(readFile("-dist.app"),
              "Orvex Application \r\n"
              "Handle: ab \r\n"
              "Internet Address:  \r\n"
              "First Name:  \r\n"
              "Voice Number:  \r\n"
              "Age:  \r\n"
              "Previous Affiliations:  \r\n"
              "BBS? \0 \r\n"
              "BBS name:  \r\n"
              "BBS Number:  \r\n"
              "BBS NUP:  \r\n"
              "DISTRO SITE APPLICATION INFORMATION \r\n"
              "Board Nets:  \r\n"
              "Groups the board is a dist site for:  \r\n"
              "Ability to call LD? \0 \r\n"
              "Reasons for wanting a dist: "s +
                  reasons +
                  " \r\n"
                  "Handle Abbreviation:  \r\n"
                  "Comments: keep \r\n");
}

TEST_F(ApplicationFile, NameIsAbbreviationHyphenTradeWordAndApp) {
    struct Case {
        std::string abbreviation;  // the answer's bytes, code 0 included
        int16_t type;
        const char* name;
    };
    const Case cases[] = {
        {"XY", Musician, "XY-music.app"},
        {"", AnsiArtist, "-ansi.app"},
        {"A\0"s, VgaArtist, "A-VGA.app"},
        {"\0B"s, LitWriter, "-lit.app"},
        {"..", Coder, "..-coder.app"},  // a name like any other, in this directory
        {"ZZ", DistroSite, "ZZ-dist.app"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir here;
        currentChoice = c.type;
        std::memcpy(handleAbbreviation, c.abbreviation.data(), c.abbreviation.size());
        handleAbbreviation[c.abbreviation.size()] = 0;
        writeAndSucceed();
        EXPECT_EQ(listDir(here.path()), std::vector<std::string>{c.name});
        EXPECT_TRUE(readFile(c.name).starts_with("Orvex Application \r\n"));
    }
}

TEST_F(ApplicationFile, ReplacementKeepsTheEarlierPermissionsAndANewFileFollowsTheUmask) {
    struct Case {
        const char* what;
        mode_t earlier;  // 0: no earlier file
        mode_t mask;
        mode_t expected;
    };
    const Case cases[] = {
        {"a private earlier file stays private", 0600, 027, 0600},
        {"an earlier file's bits pass whatever the umask", 0664, 077, 0664},
        {"a new file gets 0666 less the umask", 0, 027, 0640},
    };
    currentChoice = AnsiArtist;
    setAnswer(handleAbbreviation, "XY");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir here;
        if (c.earlier != 0) {
            writeFile("XY-ansi.app", "an earlier application, longer than the new one will be......" +
                                         std::string(500, '.'));
            chmod("XY-ansi.app", c.earlier);
        }
        const mode_t saved = umask(c.mask);
        writeAndSucceed();
        umask(saved);

        EXPECT_EQ(listDir(here.path()), std::vector<std::string>{"XY-ansi.app"});
        EXPECT_TRUE(readFile("XY-ansi.app").starts_with("Orvex Application \r\n"));
        EXPECT_TRUE(readFile("XY-ansi.app").ends_with("Comments:  \r\n"));
        struct stat st {};
        ASSERT_EQ(stat("XY-ansi.app", &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.expected);
    }
}

TEST_F(ApplicationFile, NameReachingIntoADirectoryFailsAndWritesNothing) {
    currentChoice = AnsiArtist;
    setAnswer(handleAbbreviation, "a/");
    fs::create_directory("a");
    writeFile("a/-ansi.app", "earlier");

    writeAndFail();

    EXPECT_EQ(listDir(dir.path()), std::vector<std::string>{"a"});
    EXPECT_EQ(listDir("a"), std::vector<std::string>{"-ansi.app"});
    EXPECT_EQ(readFile("a/-ansi.app"), "earlier");
}

TEST_F(ApplicationFile, WriteFailingPartWayKeepsTheEarlierFile) {
    earlierMusicianFile();

    // Room for the failure text (the death test keeps it in a file too),
    // not for the application file's some 450 bytes.
    writeAndFail(256);

    expectOnlyTheEarlierMusicianFile();
}

TEST_F(ApplicationFile, WriteProtectedEarlierFileFailsAndStaysUnchanged) {
    currentChoice = Coder;
    setAnswer(handleAbbreviation, "XY");
    writeFile("XY-coder.app", "earlier");
    chmod("XY-coder.app", 0444);
    // The directory itself stays writable, so only the file's protection
    // stands in the way.
    chmod(dir.path().c_str(), 0777);

    EXPECT_EXIT(
        {
            // Root may write any file; the child runs as an ordinary user.
            if (geteuid() == 0 && setuid(65534) != 0) std::exit(2);
            writeWithStdoutOnStderr(0);
        },
        ::testing::ExitedWithCode(1), "we couldn't create a file");

    EXPECT_EQ(listDir(dir.path()), std::vector<std::string>{"XY-coder.app"});
    EXPECT_EQ(readFile("XY-coder.app"), "earlier");
}

TEST_F(ApplicationFile, NameTakenByADirectoryFailsAndLeavesNoTemporaryFile) {
    currentChoice = LitWriter;
    setAnswer(handleAbbreviation, "XY");
    fs::create_directory("XY-lit.app");

    writeAndFail();

    EXPECT_EQ(listDir(dir.path()), std::vector<std::string>{"XY-lit.app"});
    EXPECT_TRUE(fs::is_directory("XY-lit.app"));
    EXPECT_TRUE(fs::is_empty("XY-lit.app"));
}

TEST_F(ApplicationFile, EndedWhileWritingLeavesTheEarlierFileAndNoTemporaryFile) {
    struct Case {
        const char* what;
        int end;  // signal number, or -1 for exit
    };
    const Case cases[] = {
        {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}, {"exit()", -1},
    };
    earlierMusicianFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto writeAndEnd = [&] {
            // SIGQUIT would dump core; the test needs only the end.
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
            endDuringSync = c.end;
            writeWithAKeyWaiting();
        };
        if (c.end > 0)
            EXPECT_EXIT(writeAndEnd(), ::testing::KilledBySignal(c.end), "");
        else
            EXPECT_EXIT(writeAndEnd(), ::testing::ExitedWithCode(3), "");
        expectOnlyTheEarlierMusicianFile();
    }
}

TEST_F(ApplicationFile, SignalTheProgramIgnoresStaysIgnoredWhileWriting) {
    earlierMusicianFile();
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);  // as under nohup
            endDuringSync = SIGHUP;
            writeWithAKeyWaiting();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(listDir(dir.path()), std::vector<std::string>{"XY-music.app"});
    EXPECT_TRUE(readFile("XY-music.app").starts_with("Orvex Application \r\n"));
}

// The file's inode, 0 if it cannot be read.
ino_t inodeOf(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 ? st.st_ino : 0;
}

// The period program opened the name for writing: through a symbolic link
// it wrote the file the link leads to, and the link stayed. The whole new
// file replaces that one, beside it; the link is left as it was.
TEST_F(ApplicationFile, SymbolicLinkStaysAndTheFileItLeadsToIsReplaced) {
    struct Case {
        const char* what;
        const char* target;  // what the link holds, from the directory written in
        bool absolute;       // the link holds it as an absolute path
        bool earlier;        // the target exists
    };
    const Case cases[] = {
        {"a link into a directory", "store/real.app", false, true},
        {"a link by an absolute path", "store/abs.app", true, true},
        {"a link to a file not there yet", "store/new.app", false, false},
    };
    currentChoice = Musician;
    setAnswer(handleAbbreviation, "XY");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir here;
        fs::create_directory("store");
        const std::string target = c.absolute ? (here.path() / c.target).string() : c.target;
        if (c.earlier) {
            writeFile(target, "earlier");
            chmod(target.c_str(), 0640);
        }
        fs::create_symlink(target, "XY-music.app");

        writeAndSucceed();

        EXPECT_TRUE(fs::is_symlink("XY-music.app"));
        EXPECT_EQ(fs::read_symlink("XY-music.app").string(), target);
        EXPECT_TRUE(readFile(target).starts_with("Orvex Application \r\n"));
        EXPECT_EQ(listDir(here.path()), (std::vector<std::string>{"XY-music.app", "store"}));
        EXPECT_EQ(listDir("store"), std::vector<std::string>{fs::path(target).filename().string()});
        if (c.earlier) {
            struct stat st {};
            ASSERT_EQ(stat(target.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0640u);
        }
    }
}

// A file with a second hard link stays one file under both names: it is
// written in place. A write that fails part-way gives the file its earlier
// bytes back and says so.
TEST_F(ApplicationFile, HardLinkedFileIsWrittenInPlace) {
    earlierMusicianFile();
    ASSERT_EQ(link("XY-music.app", "kept.app"), 0);
    const ino_t inode = inodeOf("XY-music.app");

    // Room for the failure text and its reason, not for the file.
    EXPECT_EXIT(writeWithStdoutOnStderr(320), ::testing::ExitedWithCode(1),
                "to create an invalid file-name\\.\\.\\.\n"
                "appgen: cannot write XY-music.app in .*: File too large \\(written in place; the earlier file "
                "is as it was\\)\n$");
    EXPECT_EQ(listDir(dir.path()), (std::vector<std::string>{"XY-music.app", "kept.app"}));
    EXPECT_EQ(readFile("XY-music.app"), "earlier");
    EXPECT_EQ(inodeOf("kept.app"), inode);

    writeAndSucceed();
    EXPECT_EQ(listDir(dir.path()), (std::vector<std::string>{"XY-music.app", "kept.app"}));
    EXPECT_EQ(inodeOf("XY-music.app"), inode);
    EXPECT_EQ(inodeOf("kept.app"), inode);
    EXPECT_TRUE(readFile("kept.app").starts_with("Orvex Application \r\n"));
    EXPECT_TRUE(readFile("kept.app").ends_with("Comments:  \r\n"));
}

// Where no new file may be made, an earlier file the user may write is
// written in place, as opening it did; with no earlier file the save fails
// and says why, naming the directory.
TEST_F(ApplicationFile, DirectoryWithoutRoomForANewFileWritesTheEarlierFileInPlace) {
    // Root may make files anywhere; the child runs as an ordinary user.
    auto asUser = [] {
        if (geteuid() == 0 && setuid(65534) != 0) std::exit(2);
    };
    // A file the user may read and write, and one only to be written.
    for (const mode_t mode : {mode_t(0666), mode_t(0222)}) {
        SCOPED_TRACE(mode);
        chmod(dir.path().c_str(), 0700);
        earlierMusicianFile();
        chmod("XY-music.app", mode);
        chmod(dir.path().c_str(), 0555);
        const ino_t inode = inodeOf("XY-music.app");

        EXPECT_EXIT(
            {
                asUser();
                writeWithAKeyWaiting();
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(listDir(dir.path()), std::vector<std::string>{"XY-music.app"});
        EXPECT_EQ(inodeOf("XY-music.app"), inode);
        EXPECT_TRUE(readFile("XY-music.app").starts_with("Orvex Application \r\n"));
    }

    currentChoice = Coder;
    const std::string reason = "to create an invalid file-name\\.\\.\\.\nappgen: cannot create XY-coder.app in " +
                               fs::canonical(dir.path()).string() + ": Permission denied\n$";
    EXPECT_EXIT(
        {
            asUser();
            writeWithStdoutOnStderr(0);
        },
        ::testing::ExitedWithCode(1), reason);
    EXPECT_EQ(listDir(dir.path()), std::vector<std::string>{"XY-music.app"});
    chmod(dir.path().c_str(), 0700);
}

}  // namespace
