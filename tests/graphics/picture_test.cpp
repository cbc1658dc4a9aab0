// What a host shows and what changed since: the rows that differ, or the
// whole picture when its size, colours or palette differ.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "graphics/internal/picture.h"

namespace {

using dos::detail::Dac;
using dos::detail::Picture;
using dos::detail::PictureChange;
using dos::detail::PixelRect;
using dos::detail::ScreenView;

// A small screen that owns its pixels and palette. view() points into them, so the frame must
// outlive the view, and a view taken before the pixels are reallocated must not be used.
struct Frame {
    int width = 8, height = 6, colours = 16;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(48, 1);
    Dac dac;
    ScreenView view() const { return ScreenView{19, width, height, pixels.data(), &dac, colours}; }
};

TEST(PictureChange, RowsThatDifferOrTheWhole) {
    struct Case {
        const char* what;
        std::function<void(Frame&)> change;
        bool any, whole;
        // Both rows are inclusive. They are compared when something changed, so the 0 and -1 of
        // the first case are not checked.
        int firstRow, lastRow;
    };
    // With 8 pixels a row, index 7 ends row 0, 47 ends row 5, and 8 + 3 and 32 lie in rows 1 and
    // 4; the unchanged rows 2 and 3 between them are taken along. Palette entry 200 counts
    // although the frame has 16 colours.
    const Case cases[] = {
        {"nothing", [](Frame&) {}, false, false, 0, -1},
        {"one pixel of the first row", [](Frame& f) { f.pixels[7] = 2; }, true, false, 0, 0},
        {"the last pixel", [](Frame& f) { f.pixels[47] = 2; }, true, false, 5, 5},
        {"two rows apart",
         [](Frame& f) {
             f.pixels[8 + 3] = 2;
             f.pixels[32] = 2;
         },
         true, false, 1, 4},
        {"a palette entry", [](Frame& f) { f.dac.entries[200][1] = 5; }, true, true, 0, 5},
        {"the colours", [](Frame& f) { f.colours = 256; }, true, true, 0, 5},
        {"the size",
         [](Frame& f) {
             // 6 * 8 is 48 pixels again, all equal to the old ones, so the size itself has to be
             // compared. The last row becomes 7.
             f.width = 6;
             f.height = 8;
         },
         true, true, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame before;
        Picture shown = dos::detail::copyPicture(before.view());
        Frame now;
        c.change(now);
        const PictureChange change = dos::detail::changeFrom(shown, now.view());
        EXPECT_EQ(change.any, c.any);
        EXPECT_EQ(change.whole, c.whole);
        if (c.any) {
            EXPECT_EQ(change.firstRow, c.firstRow);
            EXPECT_EQ(change.lastRow, c.lastRow);
        }
        // Taking the change leaves nothing more to show.
        dos::detail::takeChange(shown, now.view(), change);
        EXPECT_FALSE(dos::detail::changeFrom(shown, now.view()).any);
        EXPECT_EQ(shown.pixels, now.pixels);
    }
}

// The parts to draw again: every pixel that differs is in one, and a
// rectangle holds no run of more than the bridged gap of same pixels.
TEST(PictureChange, RectanglesHoldWhatDiffers) {
    constexpr int width = 20, height = 4;
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> differ;  // (x, y)
        // Left, top, right, bottom, with right and bottom one past the last pixel: the single
        // pixel (3, 1) is {3, 1, 4, 2}.
        std::vector<PixelRect> rects;
    };
    // A rectangle grows down when the next row has a run with the same left and right edges. In
    // "other columns below", row 1 spans 6 to 7 and row 2 spans 6 to 8, so a second one starts.
    // Columns 17 and 19 join across one same pixel and end at 20, the picture's edge.
    const Case cases[] = {
        {"one pixel", {{3, 1}}, {{3, 1, 4, 2}}},
        {"past the first 8 columns, and the last", {{17, 0}, {19, 0}}, {{17, 0, 20, 1}}},
        {"a gap of one pixel is taken in", {{2, 0}, {4, 0}}, {{2, 0, 5, 1}}},
        {"a gap of two is not", {{2, 0}, {5, 0}}, {{2, 0, 3, 1}, {5, 0, 6, 1}}},
        {"a column grows down", {{6, 1}, {6, 2}, {6, 3}}, {{6, 1, 7, 4}}},
        {"other columns below start anew", {{6, 1}, {6, 2}, {7, 2}}, {{6, 1, 7, 2}, {6, 2, 8, 3}}},
        {"two columns grow side by side",
         {{1, 0}, {1, 1}, {9, 0}, {9, 1}, {9, 2}},
         {{1, 0, 2, 2}, {9, 0, 10, 3}}},
        {"a row between stops growing", {{4, 0}, {4, 2}}, {{4, 0, 5, 1}, {4, 2, 5, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame before;
        before.width = width;
        before.height = height;
        before.pixels.assign(width * height, 1);
        const Picture shown = dos::detail::copyPicture(before.view());
        Frame now = before;
        for (auto [x, y] : c.differ) now.pixels[size_t(y * width + x)] = 2;
        std::vector<PixelRect> rects{{9, 9, 9, 9}};  // what was there goes
        // Rows 0 to height - 1 are searched, the last one included, and the 1 is the widest gap of
        // same pixels that is bridged.
        dos::detail::changedRects(shown, now.view(), 0, height - 1, 1, rects);
        EXPECT_EQ(rects, c.rects);
    }
}

}  // namespace
