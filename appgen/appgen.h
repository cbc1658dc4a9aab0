// The application generator's state and operations: one place for every
// global, so each screen's file sees the same names.
#pragma once

#include <cstdint>
#include <string>

#include "colours.h"
#include "form_layout.h"

// ---- Choice and layouts ---------------------------------------------------

enum ApplicationType : int16_t {
    AnsiArtist = 0,
    VgaArtist = 1,
    Musician = 2,
    Coder = 3,
    LitWriter = 4,
    DistroSite = 5,
    Quit = 6,
};

enum EmblemLayout : int16_t {
    Menu = 1,
    Form = 2,
};

// The current choice, written only with the menu's result.
extern int16_t currentChoice;

// ---- Key codes, as waitKey returns them ------------------------------------

constexpr int16_t keyBackspace = 8;
constexpr int16_t keyEnter = 13;
constexpr int16_t keyEsc = 27;
constexpr int16_t keyPlus = '+';
constexpr int16_t keyEquals = '=';
constexpr int16_t keyMinus = '-';
// An extended key's second code, after a 0.
constexpr int16_t keyUp = 0x48;
constexpr int16_t keyDown = 0x50;

// ---- Palette, pace, text mode and credits ----------------------------------

// Loads paletteTable.
void setupPalette();
// Iterations a busy-wait of count makes: 2 x count + 1, the doubling wrapping
// at 32 bits.
uint32_t busyIterations(uint32_t count);
// Spends the time of busyIterations(count) at 0.25 microseconds each.
void busyDelay(uint32_t count);
void setTextMode();
void typeCredits();
extern const char creditsLine[];

// ---- Key wait and emblem ---------------------------------------------------

struct EmblemState {
    float angle = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float centreX = 319.0f;
    float centreY = 239.0f;
    int16_t spin = 1;
};
extern EmblemState emblemState;

int16_t waitKey(int16_t layout);
// One emblem frame: advance, draw the layout's passes, hold, erase, update.
void runEmblemFrame(int16_t layout);

// ---- Main menu ---------------------------------------------------------------

int16_t mainMenu();
void drawMenuFrame();
void drawMenuEntries(int16_t lit);

// ---- Form page and markers -------------------------------------------------

void formPage();
// Nine rings of a framed box, outermost first, in frameRamp's colours plus shift.
void drawFramedBox(ScreenBox box, int16_t shift);
void drawFormFrame();
// A label table's texts, each with its pen at (labelX, y), to its null end.
void drawLabels(const FormLabel* labels);
void drawTradeLabels(int16_t type);
void drawSquareMarker(int16_t x, int16_t y);
void drawRoundMarker(int16_t x, int16_t y);
void eraseMarker(int16_t x, int16_t y);
void clearInputArea(int16_t x, int16_t y, int16_t right);

// ---- Field entry -------------------------------------------------------------

enum class FieldExit : int16_t { Forward, Backward, Escape };

struct FieldSpec;  // one row of the field table (field_table.h)

FieldExit editField(const FieldSpec& field);
void runFieldEntry(int16_t type);

// Pen bookkeeping shared by field entry, the closing page and the key wait.
extern int16_t charEndX[128];
extern int16_t lastX;
extern int16_t lastY;

// ---- Answers -------------------------------------------------------------------
// A text answer is a string of at most its capacity, ended by code 0 (a typed
// code 0 is stored like any other character and so also ends what is written
// out). A one-character answer is code 0 until typed. Each capacity is
// written here only: the definitions take these bounds and the field table
// reads them back (capacity(), field_table.h).

extern char handle[10 + 1];
extern char inetAddress[33 + 1];
extern char firstName[10 + 1];
extern char voiceNumber[10 + 1];
extern char age[2 + 1];
extern char previousAffiliations[15 + 1];
extern char runsBoard;
extern char boardName[20 + 1];
extern char boardNumber[10 + 1];
extern char boardNup[10 + 1];

extern char ansiYears[2 + 1];
extern char ansi24PerMonth[2 + 1];
extern char ansi80PerMonth[2 + 1];

extern char vgaYears[2 + 1];
extern char vgaPrograms[32 + 1];
extern char vgaResolutions[17 + 1];
extern char vgaFormats[14 + 1];
extern char vgaPerMonth[2 + 1];

extern char musicYears[2 + 1];
extern char musicFormats[11 + 1];
extern char songLength[6 + 1];
extern char songSize[3 + 1];
extern char sampleOrigin[25 + 1];
extern char musicType[25 + 1];
extern char songsPerMonth[2 + 1];

extern char coderYears[2 + 1];
extern char languages[11 + 1];
extern char introSize[2 + 1];
extern char demoExperience;
extern char soundIntegration;
extern char introsPerMonth[2 + 1];

extern char litYears[2 + 1];
extern char litLength[10 + 1];
extern char literaryStyle[82 + 1];
extern char litsPerMonth[2 + 1];

extern char boardNets[32 + 1];
extern char distroGroups[25 + 1];
extern char callsLongDistance;
extern char distroReasons[128 + 1];

extern char handleAbbreviation[2 + 1];
extern char comments[128 + 1];

// ---- Closing page and application file ---------------------------------------

[[noreturn]] void closingPage();
[[noreturn]] void writeApplicationFile();
// Writes text to the file name in the current directory, replacing any
// earlier file of that name only by the whole new one (through a symbolic
// link, the file it leads to); a file with other hard links, or one in a
// directory where no new file may be made, is written over in place. False,
// with every file as it was (or fileFailureReason saying otherwise), when
// that cannot be done.
bool saveFile(const char* name, const std::string& text);
// Why the application file could not be written, one line for standard
// error after "appgen: " and for a held window's title ("cannot create NAME in
// DIR: the system's words"); empty when nothing failed.
extern std::string fileFailureReason;
