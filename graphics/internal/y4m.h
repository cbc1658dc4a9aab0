// A recording of what the monitor shows, as a YUV4MPEG2 stream: 4:4:4
// planes in limited-range BT.601, one frame at each refresh of the stream's
// exact rate, every picture pixel doubled each way. Internal to graphics/.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/internal/adapter.h"

namespace dos::detail {

struct Y4mFormat {
    int width = 0, height = 0;              // frame size
    uint32_t rateNum = 0, rateDen = 1;      // frames a second, as a fraction
    uint32_t aspectNum = 1, aspectDen = 1;  // one pixel's width : height on the 4:3 monitor
};

// The format a stream starting with a picture of this mode and size takes:
// twice the size each way (320x200 -> 640x400, 640x480 -> 1280x960,
// 720x400 -> 1440x800), the pixel shape that shows it at 4:3, and the
// recording rate of the mode's scan format (scanRatesOf in crt.h).
Y4mFormat y4mFormatFor(int16_t mode, int width, int height);

// "YUV4MPEG2 W.. H.. F.. Ip A.. C444 XCOLORRANGE=LIMITED\n"
std::string y4mHeader(const Y4mFormat& format);

// One frame: "FRAME\n", then the Y, Cb and Cr planes. The view is scaled to
// the format's size by nearest neighbour; the first pixel of each source
// pixel's span is kept, so a 9-pixel text cell squeezed to 8 loses its
// ninth column. A view of width 0 (nothing shown) gives a black frame.
// Which code encodes: the fastest vector instructions the processor has for
// it (AVX-512 VBMI for a palette of more than 16 colours, then AVX2), AVX2
// at most, or the portable code alone.
// The frames are the same whichever.
enum class Y4mCode { widest, avx2, portable };

// Where the palette repeats every 16 entries, for the portable code: the
// planes' bytes of two pixels by the pair's indices (the first's in the
// low four bits), placed for a merge by OR into 16 frame columns. ycc: Y
// in bytes 2k and 2k + 1 of the pair in place k of two, Cb four bytes on,
// Cr eight. twiceYc: Y in bytes 4k to 4k + 3 of the pair in place k of
// two, each pixel doubled, Cb eight bytes on; twiceCr: Cr in the same
// bytes of a 64-bit word.
struct Y4mPairTables {
    alignas(16) uint8_t ycc[2][256][16];
    alignas(16) uint8_t twiceYc[2][256][16];
    uint64_t twiceCr[2][256];
};

class Y4mFrameEncoder {
public:
    explicit Y4mFrameEncoder(Y4mCode code = Y4mCode::widest) : code_(code) {}
    const std::vector<uint8_t>& encode(const Y4mFormat& format, const ScreenView& view);
    // The last frame encoded.
    const std::vector<uint8_t>& frame() const { return frame_; }

private:
    void plan(const Y4mFormat& format, const ScreenView& view);
    void takePalette(const ScreenView& view);
    // last: the picture's last row, with no bytes past it.
    void encodeRowAvx2(const uint8_t* source, int sourceWidth, int frameWidth, bool last, uint8_t* const planeRows[3]);

    Y4mCode code_;
    std::vector<uint8_t> frame_;
    std::vector<int> columns_, rows_;  // source column and row of each frame column and row
    // Of each frame column pair, where it shows two neighbouring source
    // pixels, the first's column; where one pixel twice, the source's width
    // more; empty where a pair shows two pixels further apart.
    std::vector<uint16_t> pairSources_;
    bool pairSourcesTwice_ = false;  // whether any pair shows one pixel twice
    bool eightOfNine_ = false;  // whether the frame keeps the first 8 columns of each 9
    int sourceWidth_ = -1, sourceHeight_ = -1, frameWidth_ = -1, frameHeight_ = -1;
    // The columns 64 frame columns at a time, for the vector code: the first
    // source column, and each column's offset from it (under 128); empty
    // where a group reaches further.
    std::vector<int> groupBase_;
    std::vector<uint8_t> groupOffsets_;
    // The same for AVX2, eight frame columns at a time with offsets under 16.
    std::vector<int> eightBase_;
    std::vector<uint8_t> eightOffsets_;
    // Y, Cb and Cr of each palette index, also as one word (Y in the low
    // byte, then Cb and Cr), and the palette they were made from.
    std::array<std::array<uint8_t, 256>, 3> planeColours_{};
    std::array<uint32_t, 256> wordColours_{};
    void makePairTables();
    std::unique_ptr<Y4mPairTables> pairs_;
    bool pairsMade_ = false;  // for the palette now taken
    // Working bytes: a row's indices at the frame's width, or its planes at
    // the source's.
    std::vector<uint8_t> scratch_;
    Dac dac_;
    int colours_ = 0;
};

// Writes the pictures presented to a file descriptor as one stream whose
// format the first picture sets. The stream keeps that format for the whole
// run: a picture of another mode is scaled to fill the same frame (every
// mode fills the same 4:3 monitor), and frames follow the virtual clock at
// the stream's rate, so a mode with another refresh rate keeps its pace: a
// picture stays on screen until the frame of the next one, and of two
// pictures within one frame the later is kept.
class Y4mRecorder {
public:
    explicit Y4mRecorder(int fd) : fd_(fd) {}
    // The picture presented at virtual time t. False once a write has failed.
    bool present(const ScreenView& view, Duration t);
    // Writes the frame still held back; false if any write failed.
    bool finish();
    bool started() const { return started_; }
    int error() const { return error_; }  // errno of the failed write, else 0

private:
    bool writeBytes(const uint8_t* data, size_t size);
    void dropPart(size_t written);
    bool writeHeld(uint64_t times);

    int fd_;
    bool started_ = false;
    Y4mFormat format_;
    Duration start_{0};
    Y4mFrameEncoder encoder_;
    bool holding_ = false;  // the encoder holds a frame not yet written
    uint64_t heldIndex_ = 0;  // its index in the stream
    int error_ = 0;
};

}  // namespace dos::detail
