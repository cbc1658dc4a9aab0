// shots DIR: pictures of the "modern" face for a person to look at, drawn
// on the headless host with the build's modern.fon: the title, the menu's
// entries and the face's characters at the sizes the programs use
// (title_menu_typed.png), and every label line of the form with the input
// start of each common field marked (labels.png).
#include <cstdint>
#include <cstdio>
#include <string>

#include <orvex/headless.h>
#include <orvex/library.h>
#include "tools/mkfon/form_targets.h"

namespace {

bool setFont(const char* options) {
    if (dos::_setfont(options) >= 0) return true;
    std::fprintf(stderr, "shots: no font for %s\n", options);
    return false;
}

bool save(const std::string& dir, const char* name) {
    const std::string path = dir + "/" + name;
    if (dos::headless::savePng(path)) return true;
    std::fprintf(stderr, "shots: cannot write %s\n", path.c_str());
    return false;
}

void newScreen() {
    dos::_setvideomode(dos::modeVga640x480x16);
    dos::_setcolor(15);
}

bool titleAndMenu(const std::string& dir) {
    newScreen();
    if (!setFont("t'modern' w42 h50 b")) return false;
    dos::_moveto(10, 3);
    dos::_outgtext("Orvex Application");
    if (!setFont("t'modern' w13 h20 b")) return false;
    const char* entries[] = {"Apply for", "Ansi Artist", "VGA Artist", "Musician", "Coder",
                             "Lit Writer", "Distro Site", "Quit to", "DOS"};
    int16_t y = 70;
    for (const char* e : entries) {
        dos::_moveto(32, y);
        dos::_outgtext(e);
        y += 22;
    }
    if (!setFont("t'modern' w8 h12 b")) return false;
    dos::_moveto(200, 300);
    dos::_outgtext("abcdefghijklmnopqrstuvwxyz");
    dos::_moveto(200, 320);
    dos::_outgtext("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    dos::_moveto(200, 340);
    dos::_outgtext("0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
    return save(dir, "title_menu_typed.png");
}

// Every label line in the label font, in two columns, with the input start
// of each common field marked by a short tick in another colour below its
// line.
bool labels(const std::string& dir) {
    newScreen();
    if (!setFont(labelFont)) return false;
    int i = 0;
    for (const char* line : mkfon::labelLines) {
        const int column = i < 28 ? 0 : 1, row = i % 28;
        dos::_setcolor(4);
        dos::_moveto(static_cast<int16_t>(mkfon::labelX + column * 310), static_cast<int16_t>(2 + row * 17));
        dos::_outgtext(line);
        ++i;
    }
    dos::_setcolor(9);
    for (int k = 0; k < 10; ++k) {  // the ten common fields come first in both tables
        const int y = 2 + k * 17;
        dos::_moveto(static_cast<int16_t>(mkfon::labelStarts[k].inputX), static_cast<int16_t>(y + 14));
        dos::_lineto(static_cast<int16_t>(mkfon::labelStarts[k].inputX), static_cast<int16_t>(y + 16));
    }
    return save(dir, "labels.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shots DIR\n");
        return 2;
    }
    if (dos::_registerfonts(MODERN_FON) != 1) {
        std::fprintf(stderr, "shots: cannot read %s\n", MODERN_FON);
        return 1;
    }
    const bool ok = titleAndMenu(argv[1]) && labels(argv[1]);
    dos::_unregisterfonts();
    dos::_setvideomode(dos::modeAtStart);
    return ok ? 0 : 1;
}
