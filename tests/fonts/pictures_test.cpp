// Pictures of the face at the sizes the programs use, for looking at. Written
// only when FONT_SHOTS_DIR names a directory.
#include <cstdlib>
#include <string>

#include "support/fonts.h"
#include "support/screen_pixels.h"
#include "tools/mkfon/form_targets.h"

namespace {

using orvex::testing::ModernScreen;

const char* shotsDir() { return std::getenv("FONT_SHOTS_DIR"); }

void save(const char* name) {
    const std::string path = std::string(shotsDir()) + "/" + name;
    ASSERT_TRUE(dos::headless::savePng(path)) << path;
}

TEST_F(ModernScreen, PicturesAtTheProgramsSizes) {
    if (!shotsDir()) GTEST_SKIP() << "FONT_SHOTS_DIR not set";
    dos::_setcolor(15);
    ASSERT_GE(dos::_setfont("t'modern' w42 h50 b"), 0);
    dos::_moveto(10, 3);
    dos::_outgtext("Orvex Application");
    ASSERT_GE(dos::_setfont("t'modern' w13 h20 b"), 0);
    const char* entries[] = {"Apply for", "Ansi Artist", "VGA Artist", "Musician", "Coder",
                             "Lit Writer", "Distro Site", "Quit to", "DOS"};
    int y = 70;
    for (const char* e : entries) {
        dos::_moveto(32, y);
        dos::_outgtext(e);
        y += 22;
    }
    ASSERT_GE(dos::_setfont("t'modern' w8 h12 b"), 0);
    dos::_moveto(200, 300);
    dos::_outgtext("abcdefghijklmnopqrstuvwxyz");
    dos::_moveto(200, 320);
    dos::_outgtext("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    dos::_moveto(200, 340);
    dos::_outgtext("0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
    save("title_menu_typed.png");
}

// Every label line in the label font, in two columns, with the input start
// of each common field marked by a short tick in another colour below its line.
TEST_F(ModernScreen, PictureOfTheLabels) {
    if (!shotsDir()) GTEST_SKIP() << "FONT_SHOTS_DIR not set";
    ASSERT_GE(dos::_setfont(labelFont), 0);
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
    save("labels.png");
}

}  // namespace
