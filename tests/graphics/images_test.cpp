// _imagesize, _getimage and _putimage: sizes in every mode, the stored
// layout, the five actions and clipping.
#include <gtest/gtest.h>

#include <vector>

#include <orvex/headless.h>
#include <orvex/library.h>

#include "support/screen_pixels.h"

using namespace orvex::testing;

namespace {

// Checks how blocks of pixels are saved to memory and drawn back, in 16, 256 and 2 colour modes. A
// test draws known values, takes them with sample() or its own _getimage call, then compares the
// stored bytes or the pixels _putimage leaves on the screen. The fixture selects a 16-colour mode
// before each test, and sample() needs it for its two pixels a byte. A test that changes the mode
// must size its buffer with _imagesize again, since the size depends on the mode in force.
class Images : public ::testing::Test {
protected:
    void SetUp() override {
        dos::headless::reset();
        dos::_setvideomode(dos::modeVga640x480x16);
    }
    void TearDown() override { dos::_setvideomode(dos::modeAtStart); }

    // A 3x2 image of values 1 2 3 / 4 5 6 at (0, 0), taken.
    std::vector<char> sample() {
        // i = 5 puts 6 at (2, 1). The pixels stay on the screen and 6 stays the current colour
        // after the call.
        for (int i = 0; i < 6; ++i) {
            dos::_setcolor(static_cast<int16_t>(i + 1));
            dos::_setpixel(static_cast<int16_t>(i % 3), static_cast<int16_t>(i / 3));
        }
        std::vector<char> image(static_cast<size_t>(dos::_imagesize(0, 0, 2, 1)));
        dos::_getimage(2, 1, 0, 0, image.data());  // corners in either order
        return image;
    }
};

}  // namespace

TEST_F(Images, SizeIsAHeaderAndWholeBytesARow) {
    struct Case {
        int16_t mode;
        int16_t x1, y1, x2, y2;
        int32_t size;
    };
    // Corners are inclusive and each row is rounded up to whole bytes: 3 pixels of 4 bits take 2
    // bytes, and so do 9 pixels of 1 bit. From x -5 to 4 is 10 pixels, so 5 bytes, though half lie
    // off the screen.
    const Case cases[] = {
        {dos::modeVga640x480x16, 0, 0, 0, 0, 4 + 1},
        {dos::modeVga640x480x16, 0, 0, 2, 1, 4 + 2 * 2},
        {dos::modeVga640x480x16, 9, 9, 0, 0, 4 + 5 * 10},
        {dos::modeVga320x200x256, 0, 0, 2, 1, 4 + 3 * 2},
        {dos::modeVga640x480x2, 0, 0, 8, 0, 4 + 2},
        {dos::modeEga640x350x16, -5, 0, 4, 0, 4 + 5},
        {dos::modeText80x25, 0, 0, 9, 9, 0},
        {dos::modeVga320x200x256, -32768, -32768, 32767, 32767, INT32_MAX},  // more than 32 bits hold
    };
    for (const Case& c : cases) {
        dos::_setvideomode(c.mode);
        EXPECT_EQ(dos::_imagesize(c.x1, c.y1, c.x2, c.y2), c.size) << "mode " << c.mode;
    }
}

TEST_F(Images, StoredAsWidthHeightAndPackedRows) {
    const std::vector<char> image = sample();
    const std::vector<uint8_t> bytes(image.begin(), image.end());
    // Width and height are 16-bit values, low byte first. The left pixel takes the high four bits,
    // and the odd third pixel leaves the low four at 0, hence 0x30 and 0x60.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 0, 2, 0, 0x12, 0x30, 0x45, 0x60}));
}

TEST_F(Images, PutCombinesByItsAction) {
    const std::vector<char> image = sample();
    struct Case {
        int16_t action;
        const char* rows;  // over a background of 0x0C
    };
    // For the image value 1 over 0x0C, preset gives its inverse 0xE whatever the background, AND
    // gives 0 (shown as '.'), and OR and XOR both give 0xD.
    const Case cases[] = {
        {dos::actionSet, "123\n456\n"},
        {dos::actionPreset, "EDC\nBA9\n"},
        {dos::actionAnd, "...\n444\n"},
        {dos::actionOr, "DEF\nCDE\n"},
        {dos::actionXor, "DEF\n89A\n"},
    };
    for (const Case& c : cases) {
        dos::_setcolor(0x0C);
        // Painted again for each action so no result builds on the last one, and larger than the
        // image on every side so a stray write shows.
        dos::_rectangle(dos::shapeFilled, 100, 100, 104, 104);
        dos::_putimage(101, 101, image.data(), c.action);
        EXPECT_EQ(picture(101, 101, 103, 102), c.rows) << "action " << c.action;
        EXPECT_EQ(pixel(100, 100), 0x0C);
        EXPECT_EQ(pixel(104, 101), 0x0C);
    }
    // The background is not repainted here, so the pixel still holds what the last case, XOR,
    // left: 0x0D. A case added after XOR would change this value.
    dos::_putimage(101, 101, image.data(), 5);  // unknown action: nothing
    EXPECT_EQ(pixel(101, 101), 0x0C ^ 0x01);
}

TEST_F(Images, PutIsClippedAndGetReadsZeroOffTheScreen) {
    const std::vector<char> image = sample();
    dos::_setcliprgn(10, 10, 11, 20);
    // Only (10, 10) and (11, 10) lie in both the image and the region; they take 5 and 6 from its
    // lower row.
    dos::_putimage(9, 9, image.data(), dos::actionSet);
    EXPECT_EQ(picture(9, 9, 12, 11), "....\n.56.\n....\n");
    dos::_setcliprgn(0, 0, 639, 479);
    dos::_putimage(638, 479, image.data(), dos::actionSet);
    EXPECT_EQ(picture(637, 479, 639, 479), ".12\n");

    std::vector<char> edge(static_cast<size_t>(dos::_imagesize(638, 478, 640, 479)));
    // Column 640 is past the right edge, so the third pixel of each row is 0. The stored width is
    // still the 3 asked for, not the 2 on the screen.
    dos::_getimage(638, 478, 640, 479, edge.data());
    const std::vector<uint8_t> bytes(edge.begin(), edge.end());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{3, 0, 2, 0, 0x00, 0x00, 0x12, 0x00}));
}

TEST_F(Images, ViewOriginAndWindowForms) {
    const std::vector<char> image = sample();
    dos::_setviewport(200, 200, 299, 299);
    dos::_putimage(0, 0, image.data(), dos::actionSet);
    EXPECT_EQ(pixel(200, 200), 1);
    // 99 pixels across 49.5 units, so (1, 0.5) is pixel (2, 1) and (5, 5) is view pixel (10, 10),
    // screen (210, 210).
    dos::_setwindow(0, 0.0, 0.0, 49.5, 49.5);  // two pixels a unit
    EXPECT_EQ(dos::_imagesize_w(0, 0, 1, 0.5), dos::_imagesize(0, 0, 2, 1));
    std::vector<char> copy(image.size());
    dos::_getimage_w(0, 0, 1, 0.5, copy.data());
    EXPECT_EQ(copy, image);
    dos::_putimage_w(5, 5, copy.data(), dos::actionSet);
    EXPECT_EQ(pixel(210, 210), 1);
    EXPECT_EQ(pixel(212, 211), 6);
}

TEST_F(Images, ModeNineteenAndTheTwoColourModeKeepTheirPixelWidths) {
    dos::_setvideomode(dos::modeVga320x200x256);
    dos::_setcolor(200);
    dos::_setpixel(1, 0);
    std::vector<char> image(static_cast<size_t>(dos::_imagesize(0, 0, 1, 0)));
    dos::_getimage(0, 0, 1, 0, image.data());
    EXPECT_EQ(static_cast<uint8_t>(image[5]), 200);
    dos::_putimage(10, 0, image.data(), dos::actionPreset);
    EXPECT_EQ(pixel(11, 0), 255 - 200);

    dos::_setvideomode(dos::modeVga640x480x2);
    dos::_setcolor(1);
    dos::_setpixel(0, 0);
    dos::_setpixel(9, 0);
    image.assign(static_cast<size_t>(dos::_imagesize(0, 0, 9, 0)), 0);
    dos::_getimage(0, 0, 9, 0, image.data());
    // One bit a pixel, leftmost in the highest bit: pixel 0 is 0x80 of the first byte, pixel 9 is
    // 0x40 of the second.
    EXPECT_EQ(static_cast<uint8_t>(image[4]), 0x80);
    EXPECT_EQ(static_cast<uint8_t>(image[5]), 0x40);
    dos::_putimage(20, 0, image.data(), dos::actionPreset);
    EXPECT_EQ(picture(20, 0, 29, 0), ".11111111.\n");
}
