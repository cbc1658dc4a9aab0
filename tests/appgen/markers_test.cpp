// Field markers and input blanking, by their pixels and the colour they leave.
#include "support/form_page.h"
#include "support/screen_pixels.h"

using namespace orvex::testing;

namespace {

class Markers : public FormScreen {};

// Each marker's pixels, and colour 9 selected afterwards for typing.
TEST_F(Markers, MarkersDrawTheirPicturesAndLeaveColourNine) {
    struct Case {
        const char* what;
        void (*draw)(int16_t, int16_t);
        const MarkerPicture& picture;
    };
    const Case cases[] = {{"square", drawSquareMarker, squareMarker}, {"round", drawRoundMarker, roundMarker}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearScreen();
        // Starting from a colour other than 9 makes the check below prove that the draw call
        // itself selected 9.
        dos::_setcolor(3);
        c.draw(100, 200);
        EXPECT_EQ(dos::_getcolor(), 9);
        // The screen is copied here because the reference picture is painted at the same spot
        // after clearing.
        const std::vector<uint8_t> drawn = screen();
        clearScreen();
        paintMarker(c.picture, 100, 200);
        EXPECT_EQ(differences(drawn, screen(), 0, 0, 639, 479), 0);
    }
}

TEST_F(Markers, EraseLeavesNothingOfEitherMarkerAndKeepsColour) {
    drawSquareMarker(14, 65);
    drawRoundMarker(14, 245);
    // Set after both draws, since each leaves colour 9 selected; erasing must then hand 4 back.
    dos::_setcolor(4);
    eraseMarker(14, 65);
    eraseMarker(14, 245);
    EXPECT_EQ(countLit(0, 0, 639, 479), 0);
    EXPECT_EQ(dos::_getcolor(), 4);
}

TEST_F(Markers, ClearInputAreaBlanksExactlyItsBox) {
    // A non-zero fill lets blanked pixels stand out from untouched ones.
    dos::_setcolor(5);
    dos::_rectangle(dos::shapeFilled, 0, 0, 639, 479);
    dos::_setcolor(4);
    clearInputArea(95, 65, 190);
    EXPECT_EQ(dos::_getcolor(), 4);
    for (int y = 60; y <= 85; ++y)
        for (int x = 90; x <= 195; ++x) {
            bool inside = x >= 95 && x <= 190 && y >= 65 && y <= 79;
            ASSERT_EQ(pixel(x, y), inside ? 0 : 5) << "at " << x << "," << y;
        }
    // Columns 95 to 190 and rows 65 to 79 are inclusive, so 96 by 15 pixels go dark; the
    // full-screen count also catches blanking outside the window scanned above.
    EXPECT_EQ(countLit(0, 0, 639, 479), 640 * 480 - 96 * 15);
}

}  // namespace
