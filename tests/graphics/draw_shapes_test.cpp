#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/screen_pixels.h"

using namespace orvex::testing;

namespace {

Points box(int x1, int y1, int x2, int y2, bool filled) {
    Points p;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (filled || x == x1 || x == x2 || y == y1 || y == y2) p.insert({x, y});
    return p;
}

// Pixels reachable from (x, y) through 4-neighbours not in the wall, within
// the given bounds.
Points flood(const Points& wall, Point start, int x1, int y1, int x2, int y2) {
    Points seen{start};
    std::vector<Point> todo{start};
    while (!todo.empty()) {
        const Point p = todo.back();
        todo.pop_back();
        const Point next[] = {{p.first + 1, p.second}, {p.first - 1, p.second},
                              {p.first, p.second + 1}, {p.first, p.second - 1}};
        for (const Point& n : next)
            if (n.first >= x1 && n.first <= x2 && n.second >= y1 && n.second <= y2 &&
                !wall.count(n) && seen.insert(n).second)
                todo.push_back(n);
    }
    return seen;
}

class Shapes : public ::testing::Test {
protected:
    void SetUp() override {
        dos::_setvideomode(dos::modeVga640x480x16);
        dos::_setcolor(9);
    }
};

}  // namespace

TEST_F(Shapes, RectanglesIncludeBothCornersGivenInEitherOrder) {
    struct Case {
        int16_t control;
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {dos::shapeOutline, 10, 20, 30, 25}, {dos::shapeOutline, 30, 25, 10, 20},
        {dos::shapeOutline, 30, 20, 10, 25}, {dos::shapeFilled, 10, 25, 30, 20},
        {dos::shapeOutline, 7, 7, 7, 7},     {dos::shapeOutline, 7, 3, 7, 12},
        {dos::shapeFilled, 2, 9, 12, 9},
    };
    for (const Case& c : cases) {
        clearScreen();
        EXPECT_EQ(dos::_rectangle(c.control, c.x1, c.y1, c.x2, c.y2), 1);
        EXPECT_EQ(litPixels(), box(std::min(c.x1, c.x2), std::min(c.y1, c.y2), std::max(c.x1, c.x2),
                                   std::max(c.y1, c.y2), c.control == dos::shapeFilled))
            << c.control << " (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
    }
}

TEST_F(Shapes, RectanglesAreClippedToTheScreenAndTheViewport) {
    dos::_rectangle(dos::shapeFilled, 5, 55, 640, 480);
    EXPECT_EQ(litPixels(), box(5, 55, 639, 479, true));

    clearScreen();
    dos::_rectangle(dos::shapeOutline, 600, 470, 700, 500);  // only the left and top edges show
    Points expected = box(600, 470, 639, 470, true);
    for (int y = 470; y <= 479; ++y) expected.insert({600, y});
    EXPECT_EQ(litPixels(), expected);

    clearScreen();
    dos::_setviewport(100, 100, 109, 109);
    dos::_rectangle(dos::shapeFilled, -5, 5, 50, 5);  // viewport coordinates
    EXPECT_EQ(litPixels(), box(100, 105, 109, 105, true));

    EXPECT_EQ(dos::_rectangle(7, 0, 0, 5, 5), 0);
}

// A viewport reaching past the screen's right and bottom edges: lines,
// rectangles and ellipses covering it light exactly its part on screen,
// nothing in the next row's first pixels and nothing past the screen's
// bytes, in both graphics modes.
TEST(ViewportPastTheScreen, DrawingStopsAtTheLastColumnAndRow) {
    struct Mode {
        int16_t mode;
        int width, height;
    };
    const Mode modes[] = {{dos::modeVga640x480x16, 640, 480}, {dos::modeVga320x200x256, 320, 200}};
    struct Shape {
        const char* name;
        void (*draw)();  // in viewport coordinates, covering (0, 0) to (99, 99)
    };
    const Shape shapes[] = {
        {"filled rectangle", [] { dos::_rectangle(dos::shapeFilled, 0, 0, 99, 99); }},
        {"lines", [] {
             for (int16_t y = 0; y < 100; ++y) {
                 dos::_moveto(0, y);
                 dos::_lineto(99, y);
             }
         }},
        {"filled ellipse", [] { dos::_ellipse(dos::shapeFilled, -200, -200, 300, 300); }},
    };
    for (const Mode& m : modes)
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(::testing::Message() << m.width << "x" << m.height << " " << shape.name);
            dos::_setvideomode(m.mode);
            dos::_setcolor(9);
            const int left = m.width - 10, top = m.height - 5;
            dos::_setviewport(int16_t(left), int16_t(top), int16_t(left + 99), int16_t(top + 99));
            shape.draw();
            Points expected;
            for (int y = top; y < m.height; ++y)
                for (int x = left; x < m.width; ++x) expected.insert({x, y});
            EXPECT_EQ(litPixels(), expected);
            const auto& all = dos::detail::adapter().pixels;
            EXPECT_EQ(std::count(all.begin() + ptrdiff_t(m.width) * m.height, all.end(), 0),
                      ptrdiff_t(all.size()) - ptrdiff_t(m.width) * m.height)
                << "bytes past the screen were written";
        }
}

TEST_F(Shapes, MarkerRingsStayInTheirBoxesClosedAndSymmetric) {
    // Boxes of 11, 9, 7, 5, 3 and 1 pixels a side, each one inside the last;
    // the later steps give the corners in reverse order and draw the same.
    const int x = 100, y = 200;
    for (int k = 0; k <= 5; ++k) {
        const int x1 = x + k, y1 = y + k, x2 = x + 10 - k, y2 = y + 10 - k;
        clearScreen();
        dos::_ellipse(dos::shapeOutline, x1, y1, x2, y2);
        const Points ring = litPixels();
        clearScreen();
        dos::_ellipse(dos::shapeOutline, x2, y2, x1, y1);
        EXPECT_EQ(litPixels(), ring) << "side " << 11 - 2 * k;

        int minX = 9999, maxX = -1, minY = 9999, maxY = -1;
        for (const Point& p : ring) {
            minX = std::min(minX, p.first), maxX = std::max(maxX, p.first);
            minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
            EXPECT_TRUE(ring.count({x1 + x2 - p.first, p.second})) << "mirror in x";
            EXPECT_TRUE(ring.count({p.first, y1 + y2 - p.second})) << "mirror in y";
        }
        // Touches every side of its box and nowhere outside it.
        EXPECT_EQ(minX, x1);
        EXPECT_EQ(maxX, x2);
        EXPECT_EQ(minY, y1);
        EXPECT_EQ(maxY, y2);
        // Closed: the outside, flooded from a corner of a frame one pixel
        // round the box, never reaches the centre.
        if (k < 5) {
            const Points outside = flood(ring, {x1 - 1, y1 - 1}, x1 - 1, y1 - 1, x2 + 1, y2 + 1);
            EXPECT_FALSE(outside.count({x + 5, y + 5})) << "gap in ring of side " << 11 - 2 * k;
        } else {
            EXPECT_EQ(ring, (Points{{x + 5, y + 5}}));
        }
    }
}

TEST_F(Shapes, FilledEllipseIsTheOutlineAndItsInside) {
    const int x1 = 30, y1 = 40, x2 = 70, y2 = 61;  // even height, odd width
    dos::_ellipse(dos::shapeOutline, x1, y1, x2, y2);
    const Points ring = litPixels();
    const Points outside = flood(ring, {x1 - 1, y1 - 1}, x1 - 1, y1 - 1, x2 + 1, y2 + 1);
    Points inside = box(x1 - 1, y1 - 1, x2 + 1, y2 + 1, true);
    for (const Point& p : outside) inside.erase(p);

    clearScreen();
    dos::_ellipse(dos::shapeFilled, x2, y1, x1, y2);
    EXPECT_EQ(litPixels(), inside);
}

TEST_F(Shapes, EllipsesAreClippedToTheViewport) {
    // A huge ellipse round the viewport: only its parts inside show, rows
    // beyond the screen cost nothing.
    dos::_setviewport(200, 100, 299, 199);
    dos::_ellipse(dos::shapeOutline, -30000, -20000, 30000, 20000);
    for (const Point& p : litPixels()) {
        EXPECT_GE(p.first, 200);
        EXPECT_LE(p.first, 299);
        EXPECT_GE(p.second, 100);
        EXPECT_LE(p.second, 199);
    }
    clearScreen();
    dos::_ellipse(dos::shapeFilled, -20, -20, 20, 20);  // centred on the viewport's corner
    EXPECT_EQ(pixel(200, 100), 9);
    EXPECT_EQ(pixel(199, 100), 0);
    EXPECT_EQ(pixel(200, 99), 0);
    EXPECT_EQ(pixel(220, 100), 9);
}
