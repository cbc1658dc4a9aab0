// Frame loop: curve, amplitude and spin oscillators, point movement, the
// erase that leaves nothing behind, and the key test at the top of a frame.
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "support/intro.h"
#include "support/screen_pixels.h"

using namespace orvex::testing;

namespace {

struct Pixel {
    int x, y;
    uint8_t colour;
};

struct CurveCase {
    const char* name;
    std::vector<std::pair<int, float>> waveEntries;  // overrides of the real table
    int16_t startColour, startDirection;
    std::vector<Pixel> expected;  // every pixel lit after the pass
};

}  // namespace

// Each case sends the curve off screen after a few points (a large entry,
// then flat), so the pixels it leaves show the first points alone.
TEST_F(IntroTest, CurvePassFirstPoints) {
    const CurveCase cases[] = {
        {"first frame: later points overwrite (160, 100)",
         {{4, 500.0f}},
         32, 0,
         {{160, 100, 30}, {160, 99, 29}, {161, 100, 28}, {159, 100, 28}}},
        {"peak colour 32 is mirrored as 40",
         {{4, 500.0f}},
         28, 1,
         {{160, 100, 30}, {160, 99, 31}, {161, 100, 32}, {159, 100, 40}}},
        {"height between -1 and 0 truncates to row 0",
         {{0, -100.5f}, {1, -500.0f}},
         32, 0,
         {{160, 0, 31}}},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        releaseWaveTable();
        setupIntro();
        for (const auto& [i, v] : c.waveEntries) intro.waveTable[i] = v;
        for (int i = c.waveEntries.back().first + 1; i < waveTableLength; ++i) intro.waveTable[i] = 0;
        intro.waveAmplitude = 1;
        intro.curveColour = c.startColour;
        intro.curveDirection = c.startDirection;
        curvePass(false);
        for (const Pixel& p : c.expected) {
            EXPECT_EQ(pixel(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";
        }
        EXPECT_EQ(countLit(), static_cast<int>(c.expected.size()));
        curvePass(true);
        EXPECT_EQ(countLit(), 0);
        releaseWaveTable();
    }
}

TEST_F(IntroTest, FirstFrameState) {
    drawFrame();
    EXPECT_EQ(intro.waveAmplitude, 1.0f);
    EXPECT_EQ(intro.spinAngle, 0.0001f);
    // 600 colour steps end on 24, counting up, so the next frame starts at 25.
    EXPECT_EQ(intro.curveColour, 24);
    EXPECT_EQ(intro.curveDirection, 1);
    EXPECT_EQ(pixel(160, 99), 29);
}

TEST_F(IntroTest, AmplitudeSwingsWithPeriod323) {
    std::vector<float> a(1);  // a[f] is the amplitude frame f draws with
    for (int f = 1; f <= 80 + 2 * 323; ++f) {
        amplitudeStep();
        a.push_back(intro.waveAmplitude);
    }
    EXPECT_EQ(a[1], 1);
    EXPECT_EQ(a[79], 79);
    EXPECT_EQ(a[80], 80);
    EXPECT_EQ(a[81], 80);
    EXPECT_EQ(a[82], 79);
    EXPECT_EQ(a[241], -80);
    EXPECT_EQ(a[242], -81);
    EXPECT_EQ(a[243], -80);
    EXPECT_EQ(a[403], 80);
    EXPECT_EQ(a[404], 80);
    for (int f = 80; f <= 80 + 323; ++f) EXPECT_EQ(a[f], a[f + 323]) << "frame " << f;
}

TEST_F(IntroTest, SpinTurnsInFrame500ThenEvery1000) {
    std::vector<int> turns;
    int16_t direction = intro.spinDirection;
    for (int f = 1; f <= 2600; ++f) {
        spinStep();
        if (intro.spinDirection != direction) turns.push_back(f);
        direction = intro.spinDirection;
        ASSERT_LT(std::fabs(intro.spinAngle), 0.0502f) << "frame " << f;
    }
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(turns[0], 500);
    EXPECT_NEAR(turns[1], 1500, 1);
    EXPECT_NEAR(turns[2], 2500, 1);
}

TEST_F(IntroTest, PointOnCentreStays) {
    for (int j = 0; j < pointCount; ++j) intro.fastPoints[j] = intro.slowPoints[j] = {160, 100};
    intro.spinAngle = 0.05f;
    for (int f = 0; f < 10; ++f) movePoints();
    for (int j = 0; j < pointCount; ++j) {
        EXPECT_EQ(intro.fastPoints[j].x, 160.0f);
        EXPECT_EQ(intro.fastPoints[j].y, 100.0f);
        EXPECT_EQ(intro.slowPoints[j].x, 160.0f);
        EXPECT_EQ(intro.slowPoints[j].y, 100.0f);
    }
}

// A point whose x leaves the screen is respawned before its y is turned,
// and the turn uses the respawned x.
TEST_F(IntroTest, RespawnedXFeedsTheYTurn) {
    for (int j = 0; j < pointCount; ++j) intro.fastPoints[j] = intro.slowPoints[j] = {160, 100};
    intro.fastPoints[0] = {319, 150};
    intro.spinAngle = 0.05f;
    introSrand(1);  // the respawn draws 41 and 18467: x 41, y 176
    movePoints();
    const double a = intro.spinAngle;
    const double grownY = (176 - 100) * 1.05 + 100;
    const double turnedY = (41 - 160) * std::sin(a) + 100 + (grownY - 100) * std::cos(a);
    EXPECT_EQ(intro.fastPoints[0].x, 41.0f);
    EXPECT_NEAR(intro.fastPoints[0].y, turnedY, 1e-4);
    EXPECT_EQ(introRand(), 6334);  // exactly two draws were used
}

// Every step is computed in double precision and rounded to single on
// assignment. Single-precision arithmetic drifts from these values: on the
// curve at frame 168 (amplitude -7), whose height at x 300 lies just below
// 100, and in the point paths, which then respawn at other times.
TEST_F(IntroTest, StateFollowsDoublePrecisionSteps) {
    for (int f = 1; f <= 3000; ++f) {
        drawFrame();
        if (f == 168) {
            ASSERT_EQ(intro.waveAmplitude, -7.0f);
            for (int x : {20, 300}) {
                EXPECT_EQ(pixel(x, 99), 30) << "x " << x;
                EXPECT_EQ(pixel(x, 100), 0) << "x " << x;
            }
        }
        if (f == 300) {
            EXPECT_EQ(intro.fastPoints[0].x, 0x1.388cecp+7f);
            EXPECT_EQ(intro.fastPoints[0].y, 0x1.1fffd4p+7f);
            EXPECT_EQ(intro.slowPoints[0].x, 0x1.ae2f1p+7f);
            EXPECT_EQ(intro.slowPoints[0].y, 0x1.f541eep+6f);
        }
        eraseFrame();
    }
    EXPECT_EQ(intro.fastPoints[0].x, 0x1.0a698p+7f);
    EXPECT_EQ(intro.slowPoints[0].y, 0x1.859bbap+7f);
    EXPECT_EQ(introRand(), 21325);  // the same respawns drew the same numbers
}

TEST_F(IntroTest, ErasingLeavesNoPixelBehind) {
    for (int f = 1; f <= 400; ++f) {
        const auto before = introRows(0, screenHeight - 1);
        drawFrame();
        const int drawn = countLitRows(0, 191);
        waitRetrace();
        showIntroLine(intro.lineIndex);
        eraseFrame();
        ASSERT_GT(drawn, 100) << "frame " << f;
        // Above the text row the picture is back to what it was.
        ASSERT_EQ(introRows(0, 191), std::vector<uint8_t>(before.begin(), before.begin() + 192 * screenWidth))
            << "frame " << f;
    }
    EXPECT_EQ(countLitRows(0, 191), 0);
}

// A frame writes its text line before it erases, so a point that fell on the
// text leaves a hole there until the next frame redraws the line.
TEST_F(IntroTest, FrameErasesItsPointsAfterWritingTheText) {
    int onText = 0;
    for (int f = 1; f <= 400; ++f) {
        ASSERT_TRUE(runFrame());
        for (const IntroPoint* points : {intro.fastPoints, intro.slowPoints})
            for (int j = 0; j < pointCount; ++j) {
                const IntroPoint& p = points[j];
                if (!(p.x >= 0 && p.x < screenWidth && p.y >= 192 && p.y < screenHeight)) continue;
                const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
                ++onText;
                ASSERT_EQ(pixel(x, y), 0) << "frame " << f << " at (" << x << ", " << y << ")";
            }
    }
    EXPECT_GT(onText, 0) << "no point reached the text row";
}

TEST_F(IntroTest, KeyWaitingEndsTheLoopBeforeAnyFrame) {
    dos::headless::queueKeys("x");
    EXPECT_FALSE(runFrame());
    runFrameLoop();
    EXPECT_EQ(countLit(), 0);
    expectAnimationAtStart();
    EXPECT_EQ(intro.fastPoints[0].x, 235.0f);
    EXPECT_TRUE(dos::kbhit());  // the key is left unread
}

TEST_F(IntroTest, LoopRunsOneFramePerRefreshUntilAKey) {
    dos::headless::queueKeysAfterFrames(50, "x");
    runFrameLoop();
    EXPECT_NEAR(intro.waveAmplitude, 50.0f, 1.0f);
    EXPECT_TRUE(dos::kbhit());
}
