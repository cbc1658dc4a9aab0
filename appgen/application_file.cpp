// The application file: every answer written to "<abbreviation>-<trade>.app"
// in the current directory, then the upload text, a key and the credits.
//
// The file is written into a fresh temporary file beside it and renamed over
// the name only once it is complete and on disk, so an earlier file of the
// same name is replaced by a whole new one or not at all.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "appgen/appgen.h"
#include "board_setting.h"
#include "graphics/library.h"

using namespace dos;

namespace {

// The trade's word in the file name, by ApplicationType.
constexpr const char* tradeWord[6] = {"ansi", "VGA", "music", "coder", "lit", "dist"};

// One line of the file: a format with at most one "%s" (a text answer,
// written up to its first code 0) or "%c" (a one-character answer, written
// as one byte whatever its code), and the answer it takes.
struct FileLine {
    const char* format;
    const char* value;
};

struct FileSection {
    const FileLine* lines;
    int count;
};

constexpr FileLine commonLines[] = {
    {"Orvex Application \n", nullptr},
    {"Handle: %s \n", handle},
    {"Internet Address: %s \n", inetAddress},
    {"First Name: %s \n", firstName},
    {"Voice Number: %s \n", voiceNumber},
    {"Age: %s \n", age},
    {"Previous Affiliations: %s \n", previousAffiliations},
    {"BBS? %c \n", &runsBoard},
    {"BBS name: %s \n", boardName},
    {"BBS Number: %s \n", boardNumber},
    {"BBS NUP: %s \n", boardNup},
};

constexpr FileLine ansiLines[] = {
    {"ANSI APPLICATION INFORMATON \n", nullptr},
    {"Years doing ansi: %s \n", ansiYears},
    {"Number of 24 Line ansi in a month: %s \n", ansi24PerMonth},
    {"Number of 80 Line ansi in a month: %s \n", ansi80PerMonth},
};

constexpr FileLine vgaLines[] = {
    {"VGA ARTIST APPLICATION INFORMATION \n", nullptr},
    {"Years doing VGA: %s \n", vgaYears},
    {"Graphics Programs: %s \n", vgaPrograms},
    {"Resolutions: %s \n", vgaResolutions},
    {"VGA File Formats: %s \n", vgaFormats},
    {"Number of VGAs in a month: %s \n", vgaPerMonth},
};

constexpr FileLine musicLines[] = {
    {"MUSICIAN APPLICAION INFORMATION \n", nullptr},
    {"Years doing music: %s \n", musicYears},
    {"Music File Formats: %s \n", musicFormats},
    {"Average song length: %s \n", songLength},
    {"Average song size: %s \n", songSize},
    {"Sample Origin: %s \n", sampleOrigin},
    {"Type of music: %s \n", musicType},
    {"Number of songs in a month: %s \n", songsPerMonth},
};

constexpr FileLine coderLines[] = {
    {"CODER APPLICATION INFORMATION \n", nullptr},
    {"Years coding: %s \n", coderYears},
    {"Languages Known: %s \n", languages},
    {"Average size of intros: %s \n", introSize},
    {"Experience with a demo? %c \n", &demoExperience},
    {"Sound integration ability? %c \n", &soundIntegration},
    {"Number of intros in a month: %s \n", introsPerMonth},
};

constexpr FileLine litLines[] = {
    {"LIT WRITER APPLICATION INFORMATION \n", nullptr},
    {"Years writing: %s \n", litYears},
    {"Average length of lits: %s \n", litLength},
    {"Literary Style: %s \n", literaryStyle},
    {"Number of lits in a month: %s \n", litsPerMonth},
};

constexpr FileLine distroLines[] = {
    {"DISTRO SITE APPLICATION INFORMATION \n", nullptr},
    {"Board Nets: %s \n", boardNets},
    {"Groups the board is a dist site for: %s \n", distroGroups},
    {"Ability to call LD? %c \n", &callsLongDistance},
    {"Reasons for wanting a dist: %s \n", distroReasons},
};

template <int N>
constexpr FileSection section(const FileLine (&lines)[N]) {
    return {lines, N};
}

constexpr FileSection tradeSections[6] = {
    section(ansiLines),  section(vgaLines), section(musicLines),
    section(coderLines), section(litLines), section(distroLines),
};

constexpr FileLine closingLines[] = {
    {"Handle Abbreviation: %s \n", handleAbbreviation},
    {"Comments: %s \n", comments},
};

// Appends one line; every line end is written as carriage return and line
// feed, as a DOS text-mode file has them.
void formatLine(std::string& out, const FileLine& line) {
    for (const char* p = line.format; *p != 0; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += line.value;  // up to the first code 0
            ++p;
        } else if (p[0] == '%' && p[1] == 'c') {
            out += *line.value;  // one byte, code 0 included
            ++p;
        } else if (*p == '\n') {
            out += "\r\n";
        } else {
            out += *p;
        }
    }
}

void formatSection(std::string& out, const FileLine* lines, int count) {
    for (int i = 0; i < count; ++i) formatLine(out, lines[i]);
}

std::string applicationFileText(int16_t type) {
    std::string out;
    formatSection(out, commonLines, int(std::size(commonLines)));
    formatSection(out, tradeSections[type].lines, tradeSections[type].count);
    formatSection(out, closingLines, int(std::size(closingLines)));
    return out;
}

// The name is built in a buffer of 14 characters: at most 2 + 1 + 5 + 4 and
// the ending 0. The abbreviation stands only up to its first code 0.
void buildFileName(char (&name)[14], int16_t type) {
    std::snprintf(name, sizeof name, "%s-%s.app", handleAbbreviation, tradeWord[type]);
}

// A name holding '/' would reach into another directory; any other byte
// names a file here (one the file system refuses fails when it is created).
bool namesFileHere(const char* name) { return std::strchr(name, '/') == nullptr; }

mode_t creationMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// The temporary file while it exists. A signal that ends the program from
// outside (Ctrl+C, a shutdown, a closed terminal) or an exit() from anywhere
// removes it, so nothing is left beside the earlier file. The name is ready
// before the file exists, and the flag is only changed with those signals
// blocked, so the handler never sees a half-made name.
// No '.' in the template, so it never ends in ".app" like an application file.
constexpr char tempTemplate[] = "appgen-XXXXXX";
char tempName[sizeof tempTemplate];
volatile sig_atomic_t tempExists = 0;
bool removalAtExit = false;

constexpr int endingSignals[3] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction earlierActions[3];
sigset_t earlierMask;

void removeTempAndEnd(int signal) {
    if (tempExists) unlink(tempName);
    // Ends the program the way the signal would have.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

void removeTempAtExit() {
    if (tempExists) unlink(tempName);
    tempExists = 0;
}

void blockEndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : endingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &earlierMask);
}

void unblockEndingSignals() { pthread_sigmask(SIG_SETMASK, &earlierMask, nullptr); }

// Creates the temporary file and arms its removal; -1 if it cannot be made.
int createTemp() {
    if (!removalAtExit) {
        std::atexit(removeTempAtExit);
        removalAtExit = true;
    }
    std::memcpy(tempName, tempTemplate, sizeof tempTemplate);
    blockEndingSignals();
    for (int i = 0; i < 3; ++i) {
        sigaction(endingSignals[i], nullptr, &earlierActions[i]);
        // A signal the program was started to ignore stays ignored.
        if (earlierActions[i].sa_handler == SIG_IGN) continue;
        struct sigaction removal {};
        removal.sa_handler = removeTempAndEnd;
        sigfillset(&removal.sa_mask);
        sigaction(endingSignals[i], &removal, nullptr);
    }
    int fd = mkstemp(tempName);
    tempExists = fd >= 0;
    unblockEndingSignals();
    return fd;
}

// Renames the complete temporary file to name, or with no name removes it;
// then gives the signals back their earlier handling. False if the rename
// failed (the temporary file is removed then too).
bool finishTemp(const char* name) {
    blockEndingSignals();
    bool renamed = name != nullptr && std::rename(tempName, name) == 0;
    if (!renamed) unlink(tempName);
    tempExists = 0;
    for (int i = 0; i < 3; ++i) sigaction(endingSignals[i], &earlierActions[i], nullptr);
    unblockEndingSignals();
    return renamed;
}

// Writes text to a temporary file in the current directory and renames it
// to name once it is complete, synced and closed. On any failure the
// temporary file is removed and a file already called name is untouched.
bool saveFile(const char* name, const std::string& text) {
    // A write past the file size limit must fail with an error, not end the
    // program with the temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);

    // An existing file that could not be opened for writing (write-protected,
    // say) is refused, not replaced behind the applicant's back by the rename.
    if (access(name, W_OK) != 0 && errno != ENOENT) return false;

    // Writing over a file in place kept its permissions; the replacement
    // keeps them too, so a private application stays private. A new file
    // gets what any newly created file would.
    struct stat earlier {};
    const bool replacing = stat(name, &earlier) == 0 && S_ISREG(earlier.st_mode);
    const mode_t mode = replacing ? earlier.st_mode & 0777 : creationMode();

    int fd = createTemp();
    if (fd < 0) return false;
    bool ok = fchmod(fd, mode) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (!finishTemp(ok ? name : nullptr)) return false;
    // Make the rename itself durable; not every file system can sync a
    // directory, and the file is complete either way.
    int dir = open(".", O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

[[noreturn]] void failFile() {
    setTextMode();
    std::fputs("for some odd reason, we couldn't create a file.\n", stdout);
    std::fputs("It's possible your disk is full, or mabye It tried \n", stdout);
    std::fputs("to create an invalid file-name...\n", stdout);
    std::exit(1);
}

void outAt(int16_t x, int16_t y, const char* text) {
    _moveto(x, y);
    _outgtext(text);
}

void showSuccess(const char* name) {
    // "(555)-555-0199" from the ten digits.
    char phone[15];
    std::snprintf(phone, sizeof phone, "(%.3s)-%.3s-%.4s", boardPhoneNumber, boardPhoneNumber + 3,
                  boardPhoneNumber + 6);
    char keepLine[48];
    std::snprintf(keepLine, sizeof keepLine, "Keep, %s. Login as", phone);

    _setcolor(5);
    outAt(20, 195, name);
    _outgtext(" has been created.");
    outAt(20, 210, "Please upload this file along with a");
    outAt(20, 225, "sample of your work to The Marbled");
    outAt(20, 240, keepLine);
    outAt(20, 255, "Orvex for complete access to the");
    outAt(20, 270, "orvex account.");
    outAt(20, 290, "Press any key...");
}

}  // namespace

void writeApplicationFile() {
    char name[14];
    buildFileName(name, currentChoice);
    if (!namesFileHere(name)) failFile();
    if (!saveFile(name, applicationFileText(currentChoice))) failFile();

    showSuccess(name);
    waitKey(Form);
    setTextMode();
    typeCredits();
    std::exit(0);
}
