// Recordings of the headless host: the stream's format for each mode, its
// colours and bytes, its pace across a mode change, and Debian's ffmpeg
// reading what the program variants record.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <orvex/bios.h>
#include <orvex/headless.h>
#include "graphics/internal/crt.h"
#include "graphics/internal/scaler.h"
#include "graphics/internal/y4m.h"
#include "support/files.h"
#include "support/indexed_png.h"
#include "support/program_run.h"

using namespace std::chrono_literals;
using orvex::testing::readFile;

namespace {

// Records what the headless host shows and checks the YUV4MPEG2 streams that result, with
// parseStream here and in several tests with ffprobe and ffmpeg as independent readers. The
// fixture's tests drive the host in-process on its virtual clock: start a recording, set a mode,
// let refreshes pass, stop, read the file back. The later tests run the bbsintro-headless program
// and look at its stream, its exit status and where its text went. A recording is stopped before
// its file is read, and the first mode set after its start settles frame size and rate for the
// whole stream.
struct Stream {
    bool ok = false;
    std::string header;  // the first line, line end included
    int width = 0, height = 0;
    std::vector<std::string> frames;  // each frame's three planes
    // Y, Cb and Cr of frame f at (x, y).
    std::array<uint8_t, 3> at(size_t f, int x, int y) const {
        // The planes lie one after another at full size, with no chroma subsampling, so one index
        // serves all three: Y at i, Cb at i + plane, Cr at i + 2 * plane. The arguments are not
        // checked here, so a caller asserts the frame count first.
        const size_t plane = size_t(width) * size_t(height), i = size_t(y) * size_t(width) + size_t(x);
        return {uint8_t(frames[f][i]), uint8_t(frames[f][plane + i]), uint8_t(frames[f][2 * plane + i])};
    }
};

// Reads a stream of the form the recorder writes; ok only if every frame is whole.
Stream parseStream(const std::string& bytes) {
    Stream s;
    const size_t end = bytes.find('\n');
    if (!bytes.starts_with("YUV4MPEG2 ") || end == std::string::npos) return s;
    s.header = bytes.substr(0, end + 1);
    if (std::sscanf(s.header.c_str(), "YUV4MPEG2 W%d H%d", &s.width, &s.height) != 2) return s;
    const size_t frameBytes = 3 * size_t(s.width) * size_t(s.height);
    // Each frame is the 6 bytes of the marker line and its planes (768000 bytes at 640x400), so
    // the next marker must stand exactly 6 + frameBytes further on. Text between frames, a marker
    // with parameters or a cut last frame returns with ok still false, keeping the frames read
    // before it. A header with nothing after it is ok with no frames.
    for (size_t pos = end + 1; pos < bytes.size(); pos += 6 + frameBytes) {
        if (bytes.compare(pos, 6, "FRAME\n") != 0 || pos + 6 + frameBytes > bytes.size()) return s;
        s.frames.push_back(bytes.substr(pos + 6, frameBytes));
    }
    s.ok = true;
    return s;
}

// A command's standard output; fails the test if it cannot run.
std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // pclose waits for the command and gives its status, so one that started but failed is caught
    // here; what it wrote is still returned.
    const int status = pclose(p);
    EXPECT_EQ(status, 0) << command;
    return out;
}

// What Debian's ffprobe makes of a stream's video: key=value of each field.
std::map<std::string, std::string> probe(const std::string& path) {
    const std::string out = commandOutput(
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=width,height,r_frame_rate,sample_aspect_ratio,nb_read_frames,pix_fmt -of default=nw=1 '" +
        path + "'");
    std::map<std::string, std::string> fields;
    size_t pos = 0;
    while (pos < out.size()) {
        size_t eol = out.find('\n', pos);
        if (eol == std::string::npos) eol = out.size();
        const std::string line = out.substr(pos, eol - pos);
        const size_t eq = line.find('=');
        if (eq != std::string::npos) fields[line.substr(0, eq)] = line.substr(eq + 1);
        pos = eol + 1;
    }
    return fields;
}

// "a/b" as ffprobe prints a rate, equal to num/den.
bool sameRate(const std::string& rate, long num, long den) {
    long a = 0, b = 0;
    // Cross-multiplied, because the fraction may come in lowest terms: 35043/500 matches
    // 70086/1000, as 35043 * 1000 == 70086 * 500.
    return std::sscanf(rate.c_str(), "%ld/%ld", &a, &b) == 2 && a * den == num * b;
}

bool haveFfmpeg() { return std::system("ffprobe -version >/dev/null 2>&1 && ffmpeg -version >/dev/null 2>&1") == 0; }

// How far ffmpeg's own conversion of a 640x400 stream's frame (from 1) back
// to RGB strays from a 320x200 snapshot's colours, each picture pixel a 2x2
// block: the largest difference of a component.
int worstDifference(const std::string& video, int frame, const std::string& png) {
    // The select filter counts frames from 0, hence frame - 1. The backslash keeps the filter
    // parser from taking the comma as the end of the filter.
    const std::string rgb = commandOutput("ffmpeg -v error -i '" + video + "' -vf 'select=eq(n\\," +
                                          std::to_string(frame - 1) +
                                          ")' -frames:v 1 -f rawvideo -pix_fmt rgb24 -");
    const orvex::testing::IndexedPng snap = orvex::testing::readIndexedPng(png);
    if (!snap.ok || rgb.size() != size_t(640 * 400 * 3)) {
        ADD_FAILURE() << "no frame " << frame << " in " << video << " or no snapshot " << png;
        return 255;
    }
    int worst = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            // Halving both coordinates undoes the doubling: (639, 399) reads index 199 * 320 + 319
            // = 63999, the snapshot's last pixel.
            const png_color& c = snap.palette[snap.pixels[size_t(y / 2) * 320 + size_t(x / 2)]];
            const uint8_t* p = reinterpret_cast<const uint8_t*>(rgb.data()) + (size_t(y) * 640 + size_t(x)) * 3;
            worst = std::max({worst, std::abs(p[0] - c.red), std::abs(p[1] - c.green), std::abs(p[2] - c.blue)});
        }
    return worst;
}

class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        dos::headless::reset();
        dos::headless::setIdleLimit(24h);
    }
    // Also ends a recording that a test left running by returning at a failed ASSERT, before the
    // scratch directory object is destroyed with the fixture.
    void TearDown() override { dos::headless::stopRecording(); }

    void startRecording() {
        std::string error;
        ASSERT_TRUE(dos::headless::recordTo(path.string(), error)) << error;
    }
    // Time here is the host's virtual clock: the sleep presents the refreshes that fall due on the
    // way, and the recording gets its frames from them.
    void runFor(dos::detail::Duration d) { dos::detail::sleepPresentingUntil(dos::headless::virtualNow() + d); }

    orvex::testing::ScratchDir dir{orvex::testing::ScratchDir::Enter::no};
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    std::filesystem::path path = dir.path() / "run.y4m";
};

// Each mode's picture is doubled both ways and the pixel aspect brings it to 4:3: 640/400 * 5/6,
// 1280/960 * 1/1 and 1440/800 * 20/27 are each 4/3.
TEST_F(Recording, EachModeStartsAStreamDebiansFfmpegReads) {
    ASSERT_TRUE(haveFfmpeg()) << "ffmpeg is missing; tools/install-deps installs it";
    struct Case {
        uint8_t mode;
        const char* header;
        const char* size[2];
        long rate[2];
        const char* aspect;
    };
    const Case cases[] = {
        {0x13, "YUV4MPEG2 W640 H400 F70086:1000 Ip A5:6 C444 XCOLORRANGE=LIMITED\n",
         {"640", "400"}, {70086, 1000}, "5:6"},
        {0x12, "YUV4MPEG2 W1280 H960 F60000:1001 Ip A1:1 C444 XCOLORRANGE=LIMITED\n",
         {"1280", "960"}, {60000, 1001}, "1:1"},
        {0x03, "YUV4MPEG2 W1440 H800 F70086:1000 Ip A20:27 C444 XCOLORRANGE=LIMITED\n",
         {"1440", "800"}, {70086, 1000}, "20:27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        dos::headless::reset();
        startRecording();
        dos::biosSetVideoMode(c.mode);
        // 100 ms hold about 7 refreshes at 70.086 Hz and 5.99 at 59.94 Hz, hence the lower bound
        // of 5 frames below.
        runFor(100ms);
        ASSERT_TRUE(dos::headless::stopRecording());

        const Stream s = parseStream(readFile(path));
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(s.header, c.header);
        // In the stream's own mode, one frame for each refresh presented.
        EXPECT_GE(s.frames.size(), 5u);
        EXPECT_EQ(s.frames.size(), dos::headless::framesPresented());
        const auto fields = probe(path.string());
        EXPECT_EQ(fields.at("width"), c.size[0]);
        EXPECT_EQ(fields.at("height"), c.size[1]);
        EXPECT_TRUE(sameRate(fields.at("r_frame_rate"), c.rate[0], c.rate[1])) << fields.at("r_frame_rate");
        EXPECT_EQ(fields.at("sample_aspect_ratio"), c.aspect);
        EXPECT_EQ(fields.at("pix_fmt"), "yuv444p");
        EXPECT_EQ(fields.at("nb_read_frames"), std::to_string(s.frames.size()));
    }
}

TEST_F(Recording, PixelsAreDoubledInLimitedRangeColours) {
    startRecording();
    dos::biosSetVideoMode(0x13);
    auto& a = dos::detail::adapter();
    a.dac.entries[1] = {63, 0, 0};
    a.dac.entries[2] = {63, 63, 63};
    a.pixels[0] = 1;
    a.pixels[1] = 2;
    a.pixels[320] = 2;
    runFor(dos::detail::refreshPeriod());
    ASSERT_TRUE(dos::headless::stopRecording());

    const Stream s = parseStream(readFile(path));
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(s.frames.size(), 1u);
    using Yuv = std::array<uint8_t, 3>;
    // Full red in limited range: Y = 16 + 65.5, cut to 81, Cb = 128 - 37.8 = 90, Cr = 128 + 112 =
    // 240. Colours without hue have both chroma values at 128, with Y from 16 to 235.
    const Yuv red{81, 90, 240}, white{235, 128, 128}, black{16, 128, 128};
    const struct {
        int x, y;
        Yuv colour;
    } expected[] = {{0, 0, red},   {1, 1, red},   {2, 0, white}, {3, 1, white}, {0, 2, white},
                    {1, 3, white}, {4, 0, black}, {2, 2, black}, {639, 399, black}};
    for (const auto& e : expected) EXPECT_EQ(s.at(0, e.x, e.y), e.colour) << e.x << "," << e.y;
}

TEST_F(Recording, ModeChangeKeepsTheFrameSizeAndTheClocksPace) {
    startRecording();
    dos::biosSetVideoMode(0x13);
    auto& a = dos::detail::adapter();
    a.pixels.fill(15);  // white in the default palette
    runFor(1s);
    dos::biosSetVideoMode(0x12);
    for (int y = 240; y < 480; ++y)
        for (int x = 0; x < 640; ++x) a.pixels[size_t(y) * 640 + size_t(x)] = 15;
    runFor(1s);
    ASSERT_TRUE(dos::headless::stopRecording());

    const Stream s = parseStream(readFile(path));
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 400);
    // Two seconds at 70.086 frames a second from the first refresh (one
    // frame a refresh would give 70 + 59).
    ASSERT_NEAR(double(s.frames.size()), 139.0, 1.0);
    // The first second fills frames 0 to 69 (70.086 frames), so 69 is the last of the old picture,
    // white in both halves.
    EXPECT_EQ(s.at(69, 320, 300)[0], 235);
    EXPECT_EQ(s.at(69, 320, 100)[0], 235);
    // The 640x480 picture fills the same 4:3 frame: its upper half in rows 0 to 199.
    for (size_t f : {size_t(70), s.frames.size() - 1}) {
        // 480 rows go into 400, 1.2 to a frame row: row 199 covers source rows 238.8 to 240, still
        // dark, and row 200 begins at 240, the first white one.
        EXPECT_EQ(s.at(f, 320, 199)[0], 16) << f;
        EXPECT_EQ(s.at(f, 320, 200)[0], 235) << f;
    }
}

TEST_F(Recording, EachPictureStartsAtTheFrameNearestItsRefresh) {
    // 640x480 refreshes (59.94 Hz) in the 70.086 Hz stream that 320x200
    // started; each picture a grey of its own.
    startRecording();
    dos::biosSetVideoMode(0x13);
    // Taken after the mode set and before time runs: this refresh becomes frame 0, from which the
    // later times are counted.
    const dos::detail::Duration streamStart = dos::detail::nextRefreshStart();
    runFor(100ms);
    dos::biosSetVideoMode(0x12);
    auto& a = dos::detail::adapter();
    for (uint8_t c = 0; c < 16; ++c) a.dac.entries[c] = {uint8_t(c * 4), uint8_t(c * 4), uint8_t(c * 4)};
    // A 59.94 Hz refresh lasts 70.086 / 59.94, about 1.17 frames, so a picture holds one frame or
    // two, and 40 pictures bring up both cases.
    constexpr int pictures = 40;
    std::vector<long> firstFrame;  // of each picture
    for (int j = 0; j < pictures; ++j) {
        std::fill(a.pixels.begin(), a.pixels.end(), uint8_t(j % 16));
        // Read before the sleep, since afterwards the next refresh would be a later one.
        const dos::detail::Duration t = dos::detail::nextRefreshStart();
        dos::detail::sleepPresentingUntil(t);
        // The nearest frame: a refresh 0.130 s after the start falls at 9.11 and so begins at
        // frame 9.
        firstFrame.push_back(std::lround(std::chrono::duration<double>(t - streamStart).count() * 70.086));
    }
    ASSERT_TRUE(dos::headless::stopRecording());

    const Stream s = parseStream(readFile(path));
    ASSERT_TRUE(s.ok);
    // The last picture is held until the stream ends.
    ASSERT_EQ(long(s.frames.size()), firstFrame.back() + 1);
    for (int j = 0; j < pictures; ++j) {
        const long end = j + 1 < pictures ? firstFrame[size_t(j + 1)] : long(s.frames.size());
        // The 8-bit grey scaled into the range 16 to 235: for j = 15 the DAC value 60 becomes 243,
        // and 16 + 219 * 243 / 255 = 224.7 rounds to 225.
        const long grey = std::lround(16 + 219 * dos::detail::dacTo8Bit(uint8_t(j % 16 * 4)) / 255.0);
        for (long f = firstFrame[size_t(j)]; f < end; ++f)
            EXPECT_EQ(s.at(size_t(f), 320, 200)[0], grey) << "picture " << j << " in frame " << f;
    }
}

// FNV-1a of a frame's bytes.
TEST(RecordingProgram, IntroRecordingShowsEachRefreshAsTheSnapshotsDo) {
    // The x key given at frame 60 ends the run, so 60 frames are expected. Snapshot and
    // worstDifference both count frames from 1, and the limit of 2 leaves room for rounding to
    // 8-bit YCbCr and back.
    ASSERT_TRUE(haveFfmpeg()) << "ffmpeg is missing; tools/install-deps installs it";
    orvex::testing::ScratchDir dir(orvex::testing::ScratchDir::Enter::no);
    const std::string video = (dir.path() / "intro.y4m").string(), png = (dir.path() / "f50.png").string();
    const orvex::testing::ProgramRun run = orvex::testing::runProgram(
        "bbsintro-headless", {"--keys", "@frame=60 x", "--record", video, "--snap-frame", "50:" + png});
    ASSERT_EQ(run.status, 0);

    const auto fields = probe(video);
    EXPECT_EQ(fields.at("width"), "640");
    EXPECT_EQ(fields.at("height"), "400");
    EXPECT_TRUE(sameRate(fields.at("r_frame_rate"), 70086, 1000)) << fields.at("r_frame_rate");
    EXPECT_EQ(fields.at("nb_read_frames"), "60");
    // Frame 50 shows the snapshot's colours.
    EXPECT_LE(worstDifference(video, 50, png), 2);
}

// Started with standard output closed, the program's text must not land in
// the recording's file, which would take the free number 1.
TEST(RecordingProgram, ClosedStandardOutputLeavesTheRecordingWhole) {
    ASSERT_TRUE(haveFfmpeg()) << "ffmpeg is missing; tools/install-deps installs it";
    orvex::testing::ScratchDir dir(orvex::testing::ScratchDir::Enter::no);
    const std::string video = (dir.path() / "r.y4m").string(), png = (dir.path() / "f20.png").string();
    const orvex::testing::ProgramRun run = orvex::testing::runProgram(
        "bbsintro-headless", {"--keys", "@frame=20 x", "--record", video, "--snap-frame", "20:" + png},
        {.captureErr = true, .closeOut = true, .timeLimit = 60});
    ASSERT_EQ(run.status, 0) << run.err;
    const Stream s = parseStream(readFile(video));
    EXPECT_TRUE(s.ok) << "not frames alone";
    EXPECT_EQ(s.frames.size(), 20u);
    EXPECT_EQ(probe(video).at("nb_read_frames"), "20");
    EXPECT_LE(worstDifference(video, 20, png), 2);
}

TEST(RecordingProgram, StandardOutputCarriesTheStreamAndTheProgramsTextGoesToStandardError) {
    const orvex::testing::ProgramRun run = orvex::testing::runProgram(
        "bbsintro-headless", {"--keys", "@frame=10 x", "--record", "-"}, {.captureErr = true});
    ASSERT_EQ(run.status, 0) << run.err;
    const Stream s = parseStream(run.out);
    ASSERT_TRUE(s.ok) << run.out.substr(0, 80);
    EXPECT_EQ(s.frames.size(), 10u);
    EXPECT_NE(run.err.find("The Marbled Keep"), std::string::npos) << run.err;
}

// /dev/full can be opened but refuses writes as a full disk would, so the failure comes from
// writing frames, not from opening the file. The program's text on standard output shows that the
// run went on.
TEST(RecordingProgram, FailedWriteIsReportedOnceAndTheRunGoesOnToAFailedStatus) {
    const orvex::testing::ProgramRun run = orvex::testing::runProgram(
        "bbsintro-headless", {"--keys", "@frame=5 x", "--record", "/dev/full"}, {.captureErr = true});
    EXPECT_EQ(run.status, dos::headless::exitOutputFailed);
    const std::string note = "cannot write recording /dev/full";
    const size_t first = run.err.find(note);
    EXPECT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(note, first + 1), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("The Marbled Keep"), std::string::npos);
}

}  // namespace
