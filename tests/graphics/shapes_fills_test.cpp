// Arcs, pies, polygons, the fill mask and the flood fill: golden pictures
// of small shapes by palette index, and tables of the calls' cases.
#include <gtest/gtest.h>

#include <orvex/headless.h>
#include <orvex/library.h>

#include "support/screen_pixels.h"
#include "support/mode_fixture.h"

using namespace orvex::testing;

namespace {

// One byte per row from the top, the highest bit leftmost: 0x88 sets columns 0 and 4, 0x44 columns
// 1 and 5, so two pixels in eight are drawn.
const uint8_t diagonal[8] = {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11};

class Fills : public orvex::testing::InMode<dos::modeVga640x480x16> {};

}  // namespace

TEST_F(Fills, ArcsAndPiesGoCounterclockwiseFromTheFirstRayToTheSecond) {
    dos::_setcolor(1);
    // A ray runs from the centre of the box, here (7,5), through the point given. (14,5) is due
    // east and (7,0) due north, so the top right quarter is drawn.
    EXPECT_EQ(dos::_arc(0, 0, 14, 10, 14, 5, 7, 0), 1);  // east to north
    dos::_setcolor(2);
    // From the lower right corner past east and north to the upper left one. The outline includes
    // both straight sides, from the centre (27,5) to the arc.
    EXPECT_EQ(dos::_pie(dos::shapeOutline, 20, 0, 34, 10, 34, 10, 20, 0), 1);  // corner to corner
    dos::_setcolor(3);
    EXPECT_EQ(dos::_pie(dos::shapeFilled, 40, 0, 54, 10, 54, 5, 40, 10), 1);  // east round to the lower left
    EXPECT_EQ(picture(0, 0, 55, 11),
              ".......111...............22222...............33333......\n"
              "..........11..........222.....22...........333333333....\n"
              "............1..........2........2.........33333333333...\n"
              ".............1..........22.......2.......3333333333333..\n"
              "..............1...........2.......2.....333333333333333.\n"
              "..............1............2......2.....333333333333333.\n"
              "............................2.....2.....3333333.........\n"
              ".............................22..2.......33333..........\n"
              "...............................22.........33............\n"
              "................................2.........3.............\n"
              "........................................................\n"
              "........................................................\n");
    // The pen stays where it was.
    EXPECT_EQ(dos::_getcurrentposition().x, 0);
}

TEST_F(Fills, ArcsFollowTheEllipsesOutlineAndSameRaysGiveTheWholeEllipse) {
    dos::_setcolor(5);
    dos::_ellipse(dos::shapeOutline, 100, 100, 160, 130);
    const Points outline = litPixels();
    clearScreen();
    // Four quarter arcs make up the outline exactly.
    dos::_arc(100, 100, 160, 130, 200, 115, 130, 0);
    // This arc and the two after it begin on the ray where the one before ended: north, west,
    // south and back to east, seen from the centre (130,115). The points lie outside the box, as
    // only their direction counts.
    dos::_arc(100, 100, 160, 130, 130, 0, 0, 115);
    dos::_arc(100, 100, 160, 130, 0, 115, 130, 300);
    dos::_arc(100, 100, 160, 130, 130, 300, 200, 115);
    EXPECT_EQ(litPixels(), outline);
    clearScreen();
    // With both rays through (150,110) the sweep could be read as nothing or as a full turn; the
    // full turn is what is expected, for the filled pie below too.
    dos::_arc(100, 100, 160, 130, 150, 110, 150, 110);
    EXPECT_EQ(litPixels(), outline);
    clearScreen();
    dos::_pie(dos::shapeFilled, 100, 100, 160, 130, 150, 110, 150, 110);
    dos::_setcolor(5);
    const Points whole = litPixels();
    clearScreen();
    dos::_ellipse(dos::shapeFilled, 100, 100, 160, 130);
    EXPECT_EQ(litPixels(), whole);
}

TEST_F(Fills, PolygonsOutlineAndFillEvenOdd) {
    dos::_setcolor(4);
    const dos::PenPosition triangle[] = {{0, 20}, {14, 20}, {7, 30}};
    EXPECT_EQ(dos::_polygon(dos::shapeOutline, triangle, 3), 1);
    dos::_setcolor(5);
    // Joined in this order the sides cross each other. The middle is enclosed twice and so stays
    // empty: row 23 has colour 5 at columns 19 to 24 and 30 to 35, with a gap between.
    const dos::PenPosition star[] = {{20, 30}, {27, 18}, {34, 30}, {18, 22}, {36, 22}};
    EXPECT_EQ(dos::_polygon(dos::shapeFilled, star, 5), 1);
    EXPECT_EQ(picture(0, 18, 37, 31),
              "...........................5..........\n"
              "..........................555.........\n"
              "444444444444444...........555.........\n"
              ".4...........4...........55555........\n"
              ".4...........4....5555555555555555555.\n"
              "..4.........4......555555.....555555..\n"
              "...4.......4.........5555......555....\n"
              "....4......4...........55.....55......\n"
              "....4.....4...........55555.55555.....\n"
              ".....4...4............55555555555.....\n"
              "......4.4............55555...55555....\n"
              "......4.4............555.......555....\n"
              ".......4............55...........55...\n"
              "......................................\n");
}

TEST_F(Fills, CallsThatDrawNothingSayZero) {
    const dos::PenPosition one[] = {{5, 5}};
    struct Case {
        const char* what;
        int16_t result;
    };
    // The calls are made while the table is initialised, in the order written and still in the
    // graphics mode. A null list with a count of 3 has to be turned down before a point is read.
    const Case cases[] = {
        {"polygon of one point", dos::_polygon(dos::shapeOutline, one, 1)},
        {"polygon without points", dos::_polygon(dos::shapeOutline, nullptr, 3)},
        {"polygon, unknown control", dos::_polygon(7, one, 1)},
        {"pie, unknown control", dos::_pie(0, 0, 0, 9, 9, 9, 5, 5, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, 0) << c.what;
    EXPECT_EQ(countLit(), 0);
    dos::_setvideomode(dos::modeAtStart);
    EXPECT_EQ(dos::_arc(0, 0, 9, 9, 9, 5, 5, 0), 0) << "text mode";
    EXPECT_EQ(dos::_floodfill(1, 1, 2), 0) << "text mode";
}

// The mask repeats every 8 pixels from the screen's corner; its gaps keep
// what was there, and the fill still stops only at the boundary colour.
TEST_F(Fills, FloodFillThroughAMaskStopsAtTheBoundaryColourOnly) {
    dos::_setcolor(6);
    dos::_rectangle(dos::shapeOutline, 0, 40, 15, 50);
    // The inner box shares the outer one's top side, which leaves two arms joined only beneath it,
    // in rows 46 to 49. Its own inside is cut off and must stay empty.
    dos::_rectangle(dos::shapeOutline, 5, 40, 10, 45);
    dos::_setfillmask(diagonal);
    dos::_setcolor(7);
    // The start (2,48) is itself a gap: row 48 uses mask byte 0, which sets columns 0 and 4 of
    // each eight. The fill has to spread from there all the same, so a pixel left undrawn cannot
    // count as an edge.
    EXPECT_EQ(dos::_floodfill(2, 48, 6), 1);
    EXPECT_EQ(picture(0, 40, 16, 51),
              "6666666666666666.\n"
              "67...6....6..7.6.\n"
              "6.7..6....6...76.\n"
              "6..7.6....67...6.\n"
              "6...76....6.7..6.\n"
              "67...666666..7.6.\n"
              "6.7...7...7...76.\n"
              "6..7...7...7...6.\n"
              "6...7...7...7..6.\n"
              "67...7...7...7.6.\n"
              "6666666666666666.\n"
              ".................\n");
}

TEST_F(Fills, FloodFillCases) {
    struct Case {
        const char* what;
        int16_t x, y, boundary, colour;
        int16_t result;
        // The ring is counted as well, which matters where the fill colour is its own: 19*19
        // inside plus the ring's 80 pixels is 21*21.
        int lit;  // pixels in colour `colour` afterwards, inside the 21x21 ring's box
    };
    // A ring of colour 2 round (100,100)-(120,120): 19x19 inside.
    const Case cases[] = {
        {"inside", 110, 110, 2, 9, 1, 19 * 19},
        {"on the boundary", 100, 105, 2, 9, 0, 0},
        {"fill colour equal to the boundary", 110, 110, 2, 2, 1, 21 * 21},
        {"boundary colour masked to the mode", 110, 110, 0x12, 9, 1, 19 * 19},
        {"outside the clip region", 300, 300, 2, 9, 0, 0},
        {"off the screen", -5, 110, 2, 9, 0, 0},
    };
    for (const Case& c : cases) {
        // Setting the mode gives each case an empty screen; otherwise the 361 pixels of colour 9
        // from the first case would still be counted in the second, which expects 0.
        dos::_setvideomode(dos::modeVga640x480x16);
        dos::_setcliprgn(0, 0, 200, 200);
        dos::_setcolor(2);
        dos::_rectangle(dos::shapeOutline, 100, 100, 120, 120);
        dos::_setcolor(c.colour);
        // A boundary of 0x12 keeps its low four bits in a 16-colour mode, which gives 2, the
        // ring's colour.
        EXPECT_EQ(dos::_floodfill(c.x, c.y, c.boundary), c.result) << c.what;
        int lit = 0;
        for (int y = 100; y <= 120; ++y)
            for (int x = 100; x <= 120; ++x) lit += pixel(x, y) == c.colour;
        EXPECT_EQ(lit, c.lit) << c.what;
    }
}

TEST_F(Fills, FloodFillIsBoundedByTheClipRegionAndFollowsTheOrigin) {
    // The viewport is 10 by 5 pixels and moves the origin, so (0,0) below is the screen's (50,50).
    dos::_setviewport(50, 50, 59, 54);
    dos::_setcolor(3);
    EXPECT_EQ(dos::_floodfill(0, 0, 15), 1);  // an empty screen: the whole clip region
    EXPECT_EQ(countLit(), 10 * 5);
    EXPECT_EQ(countLit(50, 50, 59, 54), 10 * 5);
    // A wall across the clip region is the region's edge: no way round it
    // outside the clip region, on any side.
    for (const bool across : {true, false}) {
        dos::_setvideomode(dos::modeVga640x480x16);
        dos::_setcolor(15);
        if (across)
            dos::_rectangle(dos::shapeFilled, 100, 130, 159, 130);  // a row from edge to edge
        else
            dos::_rectangle(dos::shapeFilled, 130, 100, 130, 159);  // a column
        // Set after the wall is drawn, with the same ends. Pixels just beyond, such as (99,130),
        // are unlit, so a fill that looked past the region would get round the wall and colour
        // both halves, 3600 pixels in all.
        dos::_setcliprgn(100, 100, 159, 159);
        dos::_setcolor(3);
        EXPECT_EQ(dos::_floodfill(110, 110, 15), 1);
        EXPECT_EQ(countLit(), 60 + 30 * 60) << (across ? "row" : "column");  // the wall and one half
    }
}

TEST_F(Fills, FillMaskAppliesToEveryFilledShapeAndNotToOutlines) {
    dos::_setfillmask(diagonal);
    dos::_setcolor(9);
    // The four filled shapes start at multiples of 8, so the mask has the same phase in each and
    // its lines run on from one to the next.
    const dos::PenPosition square[] = {{16, 0}, {23, 0}, {23, 7}, {16, 7}};
    dos::_rectangle(dos::shapeFilled, 0, 0, 7, 7);
    dos::_ellipse(dos::shapeFilled, 8, 0, 15, 7);
    dos::_polygon(dos::shapeFilled, square, 4);
    dos::_pie(dos::shapeFilled, 24, 0, 31, 7, 31, 4, 31, 4);
    dos::_rectangle(dos::shapeOutline, 32, 0, 39, 7);
    EXPECT_EQ(picture(0, 0, 39, 7),
              "9...9.......9...9...9.......9...99999999\n"
              ".9...9...9...9...9...9...9...9..9......9\n"
              "..9...9...9...9...9...9...9...9.9......9\n"
              "...9...9...9...9...9...9...9...99......9\n"
              "9...9...9...9...9...9...9...9...9......9\n"
              ".9...9...9...9...9...9...9...9..9......9\n"
              "..9...9...9...9...9...9...9...9.9......9\n"
              "...9...9...9.......9...9...9....99999999\n");
    uint8_t copy[8] = {};
    // The mask is copied into the buffer and the buffer returned; null comes back when no mask is
    // set, as checked below.
    EXPECT_EQ(dos::_getfillmask(copy), copy);
    EXPECT_EQ(std::vector<uint8_t>(copy, copy + 8), std::vector<uint8_t>(diagonal, diagonal + 8));
    dos::_setfillmask(nullptr);
    EXPECT_EQ(dos::_getfillmask(copy), nullptr);
    // Solid again: all 64 pixels of the square, where the mask would leave 16.
    dos::_rectangle(dos::shapeFilled, 0, 10, 7, 17);
    EXPECT_EQ(countLit(0, 10, 7, 17), 64);
}
