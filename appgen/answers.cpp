// The applicant's answers: one global for each field, named by the field's
// id, plus the closing page's two. Empty at start and never reset.
#include "appgen/appgen.h"

int16_t currentChoice = AnsiArtist;

char handle[10 + 1];
char inetAddress[33 + 1];
char firstName[10 + 1];
char voiceNumber[10 + 1];
char age[2 + 1];
char previousAffiliations[15 + 1];
char runsBoard;
char boardName[20 + 1];
char boardNumber[10 + 1];
char boardNup[10 + 1];

char ansiYears[2 + 1];
char ansi24PerMonth[2 + 1];
char ansi80PerMonth[2 + 1];

char vgaYears[2 + 1];
char vgaPrograms[32 + 1];
char vgaResolutions[17 + 1];
char vgaFormats[14 + 1];
char vgaPerMonth[2 + 1];

char musicYears[2 + 1];
char musicFormats[11 + 1];
char songLength[6 + 1];
char songSize[3 + 1];
char sampleOrigin[25 + 1];
char musicType[25 + 1];
char songsPerMonth[2 + 1];

char coderYears[2 + 1];
char languages[11 + 1];
char introSize[2 + 1];
char demoExperience;
char soundIntegration;
char introsPerMonth[2 + 1];

char litYears[2 + 1];
char litLength[10 + 1];
char literaryStyle[82 + 1];
char litsPerMonth[2 + 1];

char boardNets[32 + 1];
char distroGroups[25 + 1];
char callsLongDistance;
char distroReasons[128 + 1];

char handleAbbreviation[2 + 1];
char comments[128 + 1];

int16_t charEndX[128];
int16_t lastX;
int16_t lastY;
