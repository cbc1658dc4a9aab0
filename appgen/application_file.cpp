// The application file: every answer written to "<abbreviation>-<trade>.app"
// in the current directory (saved crash-safe, safe_save.cpp), then the
// upload text, a key and the credits.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "appgen.h"
#include "board_setting.h"
#include <orvex/library.h>
#include <orvex/program.h>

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

// The three lines as they always were, then why on standard error.
[[noreturn]] void failFile() {
    setTextMode();
    std::fputs("for some odd reason, we couldn't create a file.\n", stdout);
    std::fputs("It's possible your disk is full, or mabye It tried \n", stdout);
    std::fputs("to create an invalid file-name...\n", stdout);
    std::fflush(stdout);
    if (!fileFailureReason.empty()) {
        std::fprintf(stderr, "appgen: %s\n", fileFailureReason.c_str());
        // A launcher's held window says it in its title.
        setEndReason(fileFailureReason.c_str());
    }
    std::exit(1);
}

// The board's number as the upload text shows it.
constexpr auto uploadPhone = groupedPhoneNumber<15>("(", ")-", "-");

constexpr int holeCount(const FormLabel* lines) {
    int n = 0;
    for (; lines->text; ++lines)
        for (const char* p = lines->text; *p; ++p) n += p[0] == '%' && p[1] == 's';
    return n;
}
static_assert(holeCount(uploadText) == 2, "the upload text shows the file's name and the board's number");

// The upload text, each "%s" in turn taking the file's name and the number.
void showSuccess(const char* name) {
    const char* values[] = {name, uploadPhone.data()};
    int next = 0;
    _setcolor(successColour);
    for (const FormLabel* line = uploadText; line->text; ++line) {
        _moveto(uploadTextX, line->y);
        const char* hole = std::strstr(line->text, "%s");
        if (hole == nullptr) {
            _outgtext(line->text);
            continue;
        }
        const std::string before(line->text, hole);
        _outgtext(before.c_str());
        _outgtext(values[next++]);
        _outgtext(hole + 2);
    }
}

}  // namespace

void writeApplicationFile() {
    char name[14];
    buildFileName(name, currentChoice);
    if (!namesFileHere(name)) {
        fileFailureReason = std::string(name) + ": a file name here cannot hold '/'";
        failFile();
    }
    if (!saveFile(name, applicationFileText(currentChoice))) failFile();

    showSuccess(name);
    waitKey(Form);
    setTextMode();
    typeCredits();
    std::exit(0);
}
