// The recorder's frames alone, without a program: their bytes for each
// mode in each mode's stream from every way through the encoder, and a
// stream cut short by a full disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "graphics/internal/y4m.h"
#include "support/files.h"

namespace {

uint64_t digest(const std::vector<uint8_t>& bytes) {
    uint64_t h = 0xcbf29ce484222325u;
    for (uint8_t b : bytes) h = (h ^ b) * 0x100000001b3u;
    return h;
}

TEST(RecordingFrames, EachModeInEachModesStreamKeepsItsBytes) {
    struct Mode {
        int16_t number;
        int width, height, colours;
    };
    const Mode modes[] = {{dos::modeVga320x200x256, 320, 200, 256},
                          {dos::modeVga640x480x16, 640, 480, 16},
                          {dos::modeText80x25, 720, 400, 16}};
    // Digests of the frames a picture of each mode (rows) gives in the stream
    // each mode starts (columns): doubled in its own, scaled in the others.
    const uint64_t expected[3][3] = {
        {0x09366f3a4c7562f0u, 0xd2a4e8586272c7b8u, 0x144632e7eebd8764u},
        {0x030f456c178e6c98u, 0x479b75440e0800b4u, 0x115a0b1d0e3374a0u},
        {0x1e6c443dc79a5888u, 0xf3f568a067a11219u, 0xb5933839acc30790u},
    };
    // Pixels of every index (past 16 too, which the 16-colour modes wrap)
    // and a palette of as many colours.
    std::vector<std::vector<uint8_t>> pictures;
    for (const Mode& m : modes) {
        std::vector<uint8_t>& pixels = pictures.emplace_back(size_t(m.width) * size_t(m.height));
        uint32_t x = 1;
        for (uint8_t& p : pixels) {
            x = x * 1103515245u + 12345u;
            p = uint8_t(x >> 23);
        }
    }
    dos::detail::Dac dac;
    for (int i = 0; i < 256; ++i) dac.entries[size_t(i)] = {uint8_t(i % 64), uint8_t(i / 4), uint8_t((i * 7 + i / 64) % 64)};

    using dos::detail::Y4mCode;
    for (Y4mCode code : {Y4mCode::widest, Y4mCode::avx2, Y4mCode::portable}) {
        for (size_t s = 0; s < 3; ++s) {
            const dos::detail::Y4mFormat format =
                dos::detail::y4mFormatFor(modes[s].number, modes[s].width, modes[s].height);
            // One encoder for every picture, as in a stream that changes mode.
            dos::detail::Y4mFrameEncoder encoder(code);
            for (size_t p = 0; p < 3; ++p) {
                const Mode& m = modes[p];
                const dos::detail::ScreenView view{m.number, m.width, m.height, pictures[p].data(), &dac, m.colours};
                EXPECT_EQ(digest(encoder.encode(format, view)), expected[p][s])
                    << "picture " << m.width << "x" << m.height << " in stream " << format.width << "x"
                    << format.height << ", code " << int(code);
            }
            // A change of one palette entry shows in the next frame.
            dos::detail::Dac changed = dac;
            changed.entries[pictures[0][0]] = {63, 0, 0};
            dos::detail::ScreenView view{modes[0].number, 320, 200, pictures[0].data(), &dac, 256};
            encoder.encode(format, view);
            view.dac = &changed;
            dos::detail::Y4mFrameEncoder fresh(code);
            EXPECT_TRUE(encoder.encode(format, view) == fresh.encode(format, view)) << format.width;
        }
    }
}

// Sizes that leave part of a row to each code's end-of-row path: every code
// gives the same frame, a picture doubled, stretched and squeezed, in 16
// and 256 colours.
TEST(RecordingFrames, RowEndsMatchAcrossCodes) {
    struct Case {
        int width, height, frameWidth, frameHeight;
    };
    const Case cases[] = {{37, 5, 74, 10}, {37, 5, 61, 9}, {45, 5, 40, 5}, {38, 3, 38, 3}, {23, 4, 83, 7}};
    dos::detail::Dac dac;
    for (int i = 0; i < 256; ++i) dac.entries[size_t(i)] = {uint8_t(i % 64), uint8_t((i * 5) % 64), uint8_t(63 - i % 64)};
    using dos::detail::Y4mCode;
    for (const Case& c : cases)
        for (int colours : {16, 256}) {
            std::vector<uint8_t> pixels(size_t(c.width) * size_t(c.height));
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 29 + i / 7);
            const dos::detail::ScreenView view{dos::modeVga640x480x16, c.width, c.height, pixels.data(), &dac, colours};
            dos::detail::Y4mFormat format;
            format.width = c.frameWidth;
            format.height = c.frameHeight;
            dos::detail::Y4mFrameEncoder portable(Y4mCode::portable);
            const std::vector<uint8_t> expected = portable.encode(format, view);
            // The portable frame itself: each frame pixel the colour of the
            // source pixel its column and row show, as a 1x1 frame of it gives.
            for (int y = 0; y < c.frameHeight; ++y)
                for (int x = 0; x < c.frameWidth; ++x) {
                    const uint8_t index = pixels[size_t(y * c.height / c.frameHeight * c.width + x * c.width / c.frameWidth)];
                    const dos::detail::ScreenView one{dos::modeVga640x480x16, 1, 1, &index, &dac, colours};
                    dos::detail::Y4mFormat dot;
                    dot.width = dot.height = 1;
                    const std::vector<uint8_t> pixel = dos::detail::Y4mFrameEncoder(Y4mCode::portable).encode(dot, one);
                    const size_t plane = size_t(c.frameWidth) * size_t(c.frameHeight), at = 6 + size_t(y * c.frameWidth + x);
                    for (size_t p = 0; p < 3; ++p)
                        ASSERT_EQ(expected[at + p * plane], pixel[6 + p]) << c.width << "->" << c.frameWidth << " x " << x
                                                                          << " y " << y << " plane " << p;
                }
            for (Y4mCode code : {Y4mCode::widest, Y4mCode::avx2}) {
                dos::detail::Y4mFrameEncoder encoder(code);
                EXPECT_TRUE(encoder.encode(format, view) == expected)
                    << c.width << "x" << c.height << " -> " << c.frameWidth << "x" << c.frameHeight << ", " << colours
                    << " colours, code " << int(code);
            }
        }
}

// A disk that fills in the middle of a frame (here a file size limit, in a
// child process): the file keeps the header and the whole frames before it.
TEST(RecordingFrames, AWriteCutShortKeepsWholeFramesOnly) {
    orvex::testing::ScratchDir dir(orvex::testing::ScratchDir::Enter::no);
    const std::string path = (dir.path() / "full.y4m").string();
    const dos::detail::Y4mFormat format = dos::detail::y4mFormatFor(dos::modeVga320x200x256, 320, 200);
    const size_t header = dos::detail::y4mHeader(format).size(), frame = 6 + 3 * 640 * 400;
    std::vector<uint8_t> pixels(320 * 200, 1);
    dos::detail::Dac dac;
    dac.entries[1] = {63, 0, 0};
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlim_t size = header + 2 * frame + frame / 2;
        const rlimit limit{size, size};
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        dos::detail::Y4mRecorder recorder(fd);
        const dos::detail::ScreenView view{dos::modeVga320x200x256, 320, 200, pixels.data(), &dac, 256};
        bool failed = false;
        for (int f = 0; f < 5 && !failed; ++f) failed = !recorder.present(view, std::chrono::milliseconds(15 * f));
        failed = failed || !recorder.finish();
        _exit(failed && recorder.error() == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string bytes = orvex::testing::readFile(path);
    ASSERT_EQ(bytes.size(), header + 2 * frame);
    EXPECT_EQ(bytes.substr(0, header), dos::detail::y4mHeader(format));
    for (size_t f = 0; f < 2; ++f) EXPECT_EQ(bytes.substr(header + f * frame, 6), "FRAME\n") << f;
}

}  // namespace
