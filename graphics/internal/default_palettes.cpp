// Default palettes, computed from the VGA's rules rather than listed.
#include "graphics/internal/default_palettes.h"

namespace dos::detail {
namespace {

constexpr uint8_t standardColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

constexpr uint8_t greyRamp[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Levels l0..l4 of the nine hue blocks: intensity high, medium, low, each
// in saturation high, medium, low.
constexpr uint8_t blockLevels[9][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
};

// The 24 hues of a block as level numbers (red, green, blue), round the
// colour wheel from blue.
constexpr uint8_t hueWheel[24][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
};

constexpr PaletteTable makeVgaDefault() {
    PaletteTable p{};
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) p[i][c] = standardColours[i][c];
    for (int i = 0; i < 16; ++i) p[16 + i] = {greyRamp[i], greyRamp[i], greyRamp[i]};
    for (int block = 0; block < 9; ++block)
        for (int hue = 0; hue < 24; ++hue)
            for (int c = 0; c < 3; ++c)
                p[32 + block * 24 + hue][c] = blockLevels[block][hueWheel[hue][c]];
    return p;  // 248 to 255 stay black
}

constexpr PaletteTable makeStandard16() {
    PaletteTable p{};
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) p[i][c] = standardColours[i][c];
    return p;
}

}  // namespace

const PaletteTable vgaDefaultPalette = makeVgaDefault();
const PaletteTable standard16Palette = makeStandard16();

}  // namespace dos::detail
