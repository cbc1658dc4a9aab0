// A board's door menu in 80x25 text mode: a framed list of doors drawn with
// the code page's line characters, then the key the caller pressed.
#include <cstdio>

#include <orvex/bios.h>
#include <orvex/keyboard.h>

using namespace dos;

// The doors, one a row inside the frame.
const char* const doorNames[] = {"Message bases", "File areas", "Online games", "Who is online", "Log off"};
constexpr int doorCount = sizeof doorNames / sizeof doorNames[0];
constexpr int frameWidth = 40;

// One frame row: left corner or side, a run of fill, right corner or side.
void frameRow(unsigned char left, unsigned char fill, unsigned char right) {
    std::putchar(left);
    for (int i = 0; i < frameWidth - 2; ++i) std::putchar(fill);
    std::putchar(right);
    std::putchar('\n');
}

int main() {
    biosSetVideoMode(3);
    frameRow(0xC9, 0xCD, 0xBB);
    for (int door = 0; door < doorCount; ++door) {
        char line[frameWidth + 1];
        std::snprintf(line, sizeof line, "%c %d  %-*s%c", 0xBA, door + 1, frameWidth - 6, doorNames[door], 0xBA);
        std::puts(line);
    }
    frameRow(0xC8, 0xCD, 0xBC);
    std::printf("Your choice: ");
    std::fflush(stdout);
    int key = getch();
    if (key == 0) key = 256 + getch();  // an extended key: 0, then its scan code
    if (key >= '1' && key < '1' + doorCount)
        std::printf("%c\nOpening %s...\n", key, doorNames[key - '1']);
    else
        std::printf("\nNo door %d.\n", key);
    return 0;
}
