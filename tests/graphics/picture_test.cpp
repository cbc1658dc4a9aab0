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
using dos::detail::ScreenView;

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
        int firstRow, lastRow;
    };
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

}  // namespace
