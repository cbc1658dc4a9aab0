// Where the form's input fields start, as the labels in the label font
// ("t'modern' w10 h14 b", drawn from x = 25) must bring the pen. mkfon fits
// the glyph advances to these; the font tests check the result.
#pragma once

namespace mkfon {

constexpr int labelX = 25;
constexpr int labelWidth = 10;   // w of the label font
constexpr int labelHeight = 14;  // h of the label font

// A label's text up to and including its field's opening bracket, and the x
// where the field's first character is typed.
struct LabelStart {
    const char* field;
    const char* prefix;
    int inputX;
};

constexpr LabelStart labelStarts[] = {
    {"handle", "Handle(", 95},
    {"inetAddress", "Inet Adr(", 100},
    {"firstName", "First Name(", 125},
    {"voiceNumber", "Voice Number(", 152},
    {"age", "Age(", 65},
    {"previousAffiliations", "Previous Affiliations(", 195},
    {"runsBoard", "Do you run a Board?(", 208},
    {"boardName", "Board Name(", 137},
    {"boardNumber", "Board Number(", 156},
    {"boardNup", "Board NUP(", 122},
    {"ansiYears", "Years Drawing Ansi(", 192},
    {"ansi24PerMonth", "in a month(", 125},
    {"ansi80PerMonth", "in a month(", 125},
    {"vgaYears", "Years Drawing VGA(", 189},
    {"vgaPrograms", "(", 32},
    {"vgaResolutions", "(", 32},
    {"vgaFormats", "Formats you work in(", 204},
    {"vgaPerMonth", "in a month(", 124},
    {"musicYears", "Years Doing Music(", 185},
    {"musicFormats", "Formats you work in(", 204},
    {"songLength", "Average song length(", 202},
    {"songSize", "Average song size(", 184},
    {"sampleOrigin", "(", 32},
    {"musicType", "(", 32},
    {"songsPerMonth", "in a month(", 124},
    {"coderYears", "Years Coding(", 141},
    {"languages", "Languages you know(", 205},
    {"introSize", "Average intro size(", 182},
    {"demoExperience", "project, such as a Demo?(", 252},
    {"soundIntegration", "Can you integrate sound?(", 247},
    {"introsPerMonth", "in a month(", 124},
    {"litYears", "Years writing(", 139},
    {"litLength", "Average Lit Length(", 187},
    {"literaryStyle", "to write about(", 149},
    {"literaryStyle line 2", "(", 32},
    {"literaryStyle line 3", "(", 32},
    {"litsPerMonth", "month(", 84},
    {"boardNets", "(", 32},
    {"distroGroups", "for(", 55},
    {"callsLongDistance", "Orvex files?(", 127},
    {"distroReasons line 1", "(", 32},
    {"distroReasons line 2", "(", 32},
    {"distroReasons line 3", "(", 32},
    {"distroReasons line 4", "(", 32},
    {"handleAbbreviation", "handle(", 85},
    {"comments", "(", 32},
};

// The digit groups after the first in the phone fields start only roughly
// where the label's text before them ends: they are typed at fixed places.
// Fitting them too would spoil the other starts, so they are only reported.
constexpr LabelStart phoneGroupStarts[] = {
    {"voiceNumber group 2", "Voice Number(     )(", 202},
    {"voiceNumber group 3", "Voice Number(     )(    -", 249},
    {"boardNumber group 2", "Board Number(     )(", 206},
    {"boardNumber group 3", "Board Number(     )(    -", 253},
};

// A label's text before a closing mark (the closing bracket, or the 'K' or
// '-' inside it) and the right edge of the area that the field's first
// character blanks: the mark's strokes should lie right of that edge so
// that blanking the input keeps the label whole.
struct LabelCloser {
    const char* field;
    const char* before;
    char closer;
    int clearedRight;
};

constexpr LabelCloser labelClosers[] = {
    {"handle", "Handle(             ", ')', 190},
    {"inetAddress", "Inet Adr(                          ", ')', 300},
    {"firstName", "First Name(           ", ')', 210},
    {"voiceNumber group 1", "Voice Number(     ", ')', 187},
    {"voiceNumber group 2", "Voice Number(     )(    ", '-', 237},
    {"voiceNumber group 3", "Voice Number(     )(    -      ", ')', 293},
    {"age", "Age(   ", ')', 85},
    {"previousAffiliations", "Previous Affiliations(               ", ')', 310},
    {"runsBoard", "Do you run a Board?( ", ')', 215},
    {"boardName", "Board Name(                     ", ')', 300},
    {"boardNumber group 1", "Board Number(     ", ')', 191},
    {"boardNumber group 2", "Board Number(     )(    ", '-', 241},
    {"boardNumber group 3", "Board Number(     )(    -      ", ')', 300},
    {"boardNup", "Board NUP(              ", ')', 234},
    {"ansiYears", "Years Drawing Ansi(   ", ')', 212},
    {"ansi24PerMonth", "in a month(   ", ')', 145},
    {"vgaYears", "Years Drawing VGA(   ", ')', 210},
    {"vgaPrograms", "(                                  ", ')', 302},
    {"vgaResolutions", "(                         ", ')', 242},
    {"vgaFormats", "Formats you work in(              ", ')', 260},
    {"musicYears", "Years Doing Music(   ", ')', 206},
    {"musicFormats", "Formats you work in(          ", ')', 282},
    {"songLength", "Average song length(     ", ')', 242},
    {"songSize", "Average song size(    ", 'K', 215},
    {"coderYears", "Years Coding(   ", ')', 162},
    {"languages", "Languages you know(             ", ')', 305},
    {"introSize", "Average intro size(   ", 'K', 203},
    {"demoExperience", "project, such as a Demo?( ", ')', 259},
    {"soundIntegration", "Can you integrate sound?( ", ')', 254},
    {"litYears", "Years writing(   ", ')', 160},
    {"litLength", "Average Lit Length(   ", ')', 208},
    {"literaryStyle", "to write about(                   ", ')', 297},
    {"litsPerMonth", "month(   ", ')', 105},
    {"distroGroups", "for(                              ", ')', 292},
    {"callsLongDistance", "Orvex files?( ", ')', 134},
    {"handleAbbreviation", "handle(   ", ')', 106},
};

// Every label line of the form and the closing page: each must end inside
// the left panel, whose innermost frame ring is at x = 322.
constexpr int panelRight = 321;
constexpr const char* labelLines[] = {
    "Handle(             )", "Inet Adr(                          )", "First Name(           )",
    "Voice Number(     )(    -      )", "Age(   )", "Previous Affiliations(               )",
    "Do you run a Board?( )", "Board Name(                     )", "Board Number(     )(    -      )",
    "Board NUP(              )", "+/- to switch feilds",
    "Years Drawing Ansi(   )", "Number of 24 line ansi's you do", "in a month(   )",
    "Number of 80 line ansi's you do",
    "Years Drawing VGA(   )", "Graphics Programs that you use", "(                                  )",
    "Resolutions you usualy work in", "(                         )", "Formats you work in(              )",
    "Number of VGA's you usualy do",
    "Years Doing Music(   )", "Formats you work in(          )", "Average song length(     )",
    "Average song size(    K)", "Where you usualy get your samples", "What type of music you write",
    "Number of songs you usualy do",
    "Years Coding(   )", "Languages you know(             )", "Average intro size(   K)",
    "Have you ever worked on a large", "project, such as a Demo?( )", "Can you integrate sound?( )",
    "Number of intros you usualy do",
    "Years writing(   )", "Average Lit Length(   )", "Literary Influences, things you like",
    "to write about(                   )", "Number of lits you usualy do in a", "month(   )",
    "Nets your Board is in", "Groups your board is a distro site", "for(                              )",
    "Are you willing to call LD to get", "Orvex files?( )", "Why do you think you should be a",
    "Distro Site For Orvex?",
    "Two letter abbreviation for your", "handle(   )", "This is your last chance to say",
    "something intelligent. good luck!", "Was THAT the best you could do!?",
    "(hit 'y' to accept message, 'n' to", "re-enter.)",
};

}  // namespace mkfon
