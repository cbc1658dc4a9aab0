// DAC palette ports: the write sequence, 6-bit masking, index advance and
// wrap (read back from the write index port too), read-back, and ports that
// are not there.
#include <gtest/gtest.h>

#include <vector>

#include <orvex/vga.h>
#include <orvex/headless.h>
#include "graphics/internal/adapter.h"

namespace {

using Rgb = std::array<uint8_t, 3>;
// Drives the palette through port writes and reads, then compares the adapter's DAC entries and
// index. A colour is an index write followed by three data bytes for red, green and blue, and the
// index moves on after the third. The table runs whole write sequences from a fresh reset, while
// the later tests cover reading back and ports that nothing answers.
constexpr uint16_t dacWrite = dos::vgaDacWriteIndexPort, dacData = dos::vgaDacDataPort;

struct Write {
    uint16_t port;
    uint8_t value;
};

struct DacCase {
    const char* name;
    std::vector<Write> writes;
    std::vector<std::pair<int, Rgb>> expected;
    // The write index after the sequence; it stays put while a colour is incomplete.
    uint8_t nextIndex;
};

// Values keep their low six bits, so 0x40 becomes 0 and 0x7F becomes 63. Each byte is stored as it
// arrives: entry 30 gets red 40 alone, and its green and blue are still 0 from the reset.
const DacCase dacCases[] = {
    {"one entry", {{dacWrite, 5}, {dacData, 1}, {dacData, 2}, {dacData, 3}}, {{5, {1, 2, 3}}}, 6},
    {"six bits kept", {{dacWrite, 9}, {dacData, 0xFF}, {dacData, 0x40}, {dacData, 0x7F}}, {{9, {63, 0, 63}}}, 10},
    {"index moves on by itself",
     {{dacWrite, 20}, {dacData, 1}, {dacData, 2}, {dacData, 3}, {dacData, 4}, {dacData, 5}, {dacData, 6}},
     {{20, {1, 2, 3}}, {21, {4, 5, 6}}},
     22},
    {"wraps after 255",
     {{dacWrite, 255}, {dacData, 7}, {dacData, 8}, {dacData, 9}, {dacData, 10}, {dacData, 11}, {dacData, 12}},
     {{255, {7, 8, 9}}, {0, {10, 11, 12}}},
     1},
    {"new index restarts at red",
     {{dacWrite, 30}, {dacData, 40}, {dacWrite, 31}, {dacData, 1}, {dacData, 2}, {dacData, 3}},
     {{30, {40, 0, 0}}, {31, {1, 2, 3}}},
     32},
    {"other ports ignored", {{dacWrite, 40}, {0x3C0, 1}, {0x3CE, 2}, {dacData, 3}}, {{40, {3, 0, 0}}}, 40},
};

TEST(PortsDac, WriteSequences) {
    for (const DacCase& c : dacCases) {
        dos::headless::reset();
        for (Write w : c.writes) dos::outp(w.port, w.value);
        const auto& dac = dos::detail::adapter().dac;
        for (const auto& [index, rgb] : c.expected) EXPECT_EQ(dac.entries[index], rgb) << c.name << ", entry " << index;
        EXPECT_EQ(dac.writeIndex, c.nextIndex) << c.name;
        EXPECT_EQ(dos::inp(dacWrite), c.nextIndex) << c.name << ": the index reads back from 0x3C8";
    }
}

TEST(PortsDac, ReadBackFollowsTheReadIndex) {
    dos::headless::reset();
    auto& dac = dos::detail::adapter().dac;
    // Set directly, not through the ports, so a fault in writing cannot hide one in reading.
    dac.entries[255] = {1, 2, 3};
    dac.entries[0] = {4, 5, 6};
    dos::outp(dos::vgaDacReadIndexPort, 255);
    std::vector<int> read;
    // Six reads take two whole colours and carry the read index from 255 round to 0.
    for (int i = 0; i < 6; ++i) read.push_back(dos::inp(dacData));
    EXPECT_EQ(read, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(PortsDac, UnclaimedPortsReadAllOnes) {
    dos::headless::reset();
    for (uint16_t port : {0x60, 0x3C0, 0x3CC, 0x3D4}) EXPECT_EQ(dos::inp(port), 0xFF) << std::hex << port;
}

}  // namespace
