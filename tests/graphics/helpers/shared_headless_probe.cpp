// A program built on the shared headless library alone: it reads one key
// and ends with 0 for 'q', 1 for any other. Its command line is the
// library's.
#include <orvex/keyboard.h>

int main() { return dos::getch() == 'q' ? 0 : 1; }
