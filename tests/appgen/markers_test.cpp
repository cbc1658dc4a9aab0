// Field markers and input blanking, by their pixels and the colour they leave.
#include <algorithm>

#include "support/form_page.h"
#include "support/screen_pixels.h"

using namespace orvex::testing;

namespace {

class Markers : public FormScreen {};

TEST_F(Markers, SquareMarkerRingsFromOutsideIn) {
    dos::_setcolor(3);
    drawSquareMarker(100, 200);
    EXPECT_EQ(dos::_getcolor(), 9);
    const int ringColour[6] = {6, 9, 6, 7, 8, 9};  // the last is the centre point
    for (int dy = 0; dy <= 10; ++dy)
        for (int dx = 0; dx <= 10; ++dx) {
            int ring = std::min({dx, dy, 10 - dx, 10 - dy});
            EXPECT_EQ(pixel(100 + dx, 200 + dy), ringColour[ring]) << "at +" << dx << ",+" << dy;
        }
    EXPECT_EQ(countLit(0, 0, 639, 479), 121) << "pixels drawn outside the 11x11 box";
}

TEST_F(Markers, RoundMarkerStaysInsideItsBox) {
    dos::_setcolor(2);
    drawRoundMarker(14, 65);
    EXPECT_EQ(dos::_getcolor(), 9);
    EXPECT_EQ(pixel(14 + 5, 65 + 5), 9) << "centre point";
    EXPECT_GT(countLit(14, 65, 24, 75), 30);
    EXPECT_EQ(countLit(14, 65, 24, 75), countLit(0, 0, 639, 479)) << "pixels drawn outside the 11x11 box";
    EXPECT_EQ(pixel(14, 65), 0) << "a round marker leaves its corners";
}

TEST_F(Markers, EraseLeavesNothingOfEitherMarkerAndKeepsColour) {
    drawSquareMarker(14, 65);
    drawRoundMarker(14, 245);
    dos::_setcolor(4);
    eraseMarker(14, 65);
    eraseMarker(14, 245);
    EXPECT_EQ(countLit(0, 0, 639, 479), 0);
    EXPECT_EQ(dos::_getcolor(), 4);
}

TEST_F(Markers, ClearInputAreaBlanksExactlyItsBox) {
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
    EXPECT_EQ(countLit(0, 0, 639, 479), 640 * 480 - 96 * 15);
}

}  // namespace
