// The applicant's answers: one global for each field, named by the field's
// id, plus the closing page's two. Empty at start and never reset. Each
// array takes the bound its declaration in appgen.h gives.
#include "appgen.h"

int16_t currentChoice = AnsiArtist;

char handle[];
char inetAddress[];
char firstName[];
char voiceNumber[];
char age[];
char previousAffiliations[];
char runsBoard;
char boardName[];
char boardNumber[];
char boardNup[];

char ansiYears[];
char ansi24PerMonth[];
char ansi80PerMonth[];

char vgaYears[];
char vgaPrograms[];
char vgaResolutions[];
char vgaFormats[];
char vgaPerMonth[];

char musicYears[];
char musicFormats[];
char songLength[];
char songSize[];
char sampleOrigin[];
char musicType[];
char songsPerMonth[];

char coderYears[];
char languages[];
char introSize[];
char demoExperience;
char soundIntegration;
char introsPerMonth[];

char litYears[];
char litLength[];
char literaryStyle[];
char litsPerMonth[];

char boardNets[];
char distroGroups[];
char callsLongDistance;
char distroReasons[];

char handleAbbreviation[];
char comments[];

int16_t charEndX[128];
int16_t lastX;
int16_t lastY;
