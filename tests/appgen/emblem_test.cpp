// The key wait and the emblem: the animation's state over a cycle, what a
// frame leaves on the screen, and what the caller gets back.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "appgen/appgen.h"
#include "graphics/internal/adapter.h"
#include <orvex/headless.h>
#include <orvex/library.h>

using namespace std::chrono_literals;

namespace {

struct Box {
    int x1, y1, x2, y2;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    bool onEdge(int x, int y) const {
        return contains(x, y) && (x == x1 || x == x2 || y == y1 || y == y2);
    }
};

constexpr Box menuPanel{178, 63, 630, 470};
constexpr Box upperFormPanel{348, 63, 632, 258};
constexpr Box lowerFormPanel{348, 276, 632, 472};

// Each layout and the panels its emblem is drawn in.
struct LayoutPanels {
    int16_t layout;
    std::vector<Box> panels;
};
const LayoutPanels layouts[] = {
    {Menu, {menuPanel}},
    {Form, {upperFormPanel, lowerFormPanel}},
};

class Emblem : public ::testing::Test {
protected:
    void SetUp() override {
        dos::headless::reset();
        emblemState = EmblemState{};
        dos::_setvideomode(dos::modeVga640x480x16);
    }

    static void runFrames(int count, int16_t layout = Form) {
        for (int i = 0; i < count; ++i) runEmblemFrame(layout);
    }

    static auto& pixels() { return dos::detail::adapter().pixels; }
};

bool sameState(const EmblemState& a, const EmblemState& b) {
    return a.angle == b.angle && a.scaleX == b.scaleX && a.scaleY == b.scaleY &&
           a.centreX == b.centreX && a.centreY == b.centreY && a.spin == b.spin;
}

TEST_F(Emblem, StateOverOneCycle) {
    struct Row {
        int frame;
        double angle, scaleX, scaleY;
    };
    const Row rows[] = {
        {200, 10.000, -0.980, -0.980},  {400, 20.000, 1.020, 1.020},
        {600, 30.000, -0.980, -0.980},  {1400, 70.000, -0.980, 3.020},
        {2000, 100.002, 1.005, -2.965}, {2200, 110.002, 0.000, -1.970},
        {2399, 119.953, -1.990, -1.970},
    };
    int done = 0;
    for (const Row& row : rows) {
        runFrames(row.frame - done, Menu);
        done = row.frame;
        SCOPED_TRACE(row.frame);
        EXPECT_NEAR(emblemState.angle, row.angle, 0.0005);
        EXPECT_NEAR(emblemState.scaleX, row.scaleX, 0.0005);
        EXPECT_NEAR(emblemState.scaleY, row.scaleY, 0.0005);
    }
}

TEST_F(Emblem, AngleDriftsPastTheShapesThresholds) {
    runFrames(99);
    EXPECT_LT(emblemState.angle, 5.0f);
    runFrames(1);
    EXPECT_FLOAT_EQ(emblemState.angle, 5.000001f);
    runFrames(99);
    EXPECT_LT(emblemState.angle, 10.0f);
    runFrames(1);
    EXPECT_FLOAT_EQ(emblemState.angle, 10.00002f);
}

TEST_F(Emblem, CentreStartsWanderingAfterFrame601) {
    runFrames(600);
    EXPECT_EQ(emblemState.centreX, 319.0f);
    EXPECT_EQ(emblemState.centreY, 239.0f);
    EXPECT_EQ(emblemState.spin, 1);
    runFrames(1);
    EXPECT_NEAR(emblemState.angle, 30.0498, 0.0001);
    EXPECT_NEAR(emblemState.centreX, 272.89, 0.01);
    EXPECT_NEAR(emblemState.centreY, 269.26, 0.01);
    EXPECT_EQ(emblemState.spin, -1);
    // The centre stays on its circle about (319, 239).
    runFrames(400);
    EXPECT_NEAR(std::hypot(emblemState.centreX - 319.0, emblemState.centreY - 239.0),
                39.0 * std::sqrt(2.0), 0.001);
}

TEST_F(Emblem, SpinFollowsTheAngleBands) {
    struct Band {
        int frame;  // a frame inside the band
        int16_t spin;
    };
    const Band bands[] = {{900, -1}, {1100, 1}, {1300, -1}, {1700, -1}, {1900, 1}, {2100, -1}};
    int done = 0;
    for (const Band& band : bands) {
        runFrames(band.frame - done, Menu);
        done = band.frame;
        SCOPED_TRACE(band.frame);
        EXPECT_EQ(emblemState.spin, band.spin);
    }
}

TEST_F(Emblem, ResetFrameStartsTheNextCycle) {
    runFrames(2399, Menu);
    EXPECT_NE(emblemState.spin, 0);
    runFrames(1, Menu);
    EXPECT_EQ(emblemState.angle, 0.0f);
    EXPECT_EQ(emblemState.scaleX, 0.99f);
    EXPECT_EQ(emblemState.scaleY, 0.99f);
    EXPECT_EQ(emblemState.centreX, 319.0f);
    EXPECT_EQ(emblemState.centreY, 239.0f);
    EXPECT_EQ(emblemState.spin, 1);
    runFrames(1, Menu);
    EXPECT_FLOAT_EQ(emblemState.angle, 0.05f);
    EXPECT_FLOAT_EQ(emblemState.scaleX, 0.98f);
}

TEST_F(Emblem, FrameIsHeldForItsDelay) {
    const auto before = dos::headless::virtualNow();
    runFrames(1);
    EXPECT_EQ(dos::headless::virtualNow() - before, std::chrono::nanoseconds(60001 * 250));
}

// Fills the screen with a pattern of colours the emblem never uses, runs one
// frame and checks that every pixel is either as it was or 0 (erased), and
// that all erased pixels lie in the layout's panels.
struct EraseCheck {
    int erased = 0;
    int erasedOnPanelEdge = 0;
};

EraseCheck frameLeavesOnlyErasedPixels(int16_t layout, const std::vector<Box>& panels) {
    auto& px = dos::detail::adapter().pixels;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) px[y * 640 + x] = uint8_t(1 + ((x + y) & 1));
    const auto before = px;
    runEmblemFrame(layout);
    EraseCheck result;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int i = y * 640 + x;
            if (px[i] == before[i]) continue;
            EXPECT_EQ(px[i], 0) << "left behind at " << x << "," << y;
            bool inPanel = false, onEdge = false;
            for (const Box& b : panels) {
                inPanel = inPanel || b.contains(x, y);
                onEdge = onEdge || b.onEdge(x, y);
            }
            EXPECT_TRUE(inPanel) << "outside the panels at " << x << "," << y;
            if (px[i] != 0 || !inPanel) return result;
            ++result.erased;
            if (onEdge) ++result.erasedOnPanelEdge;
        }
    }
    return result;
}

TEST_F(Emblem, EraseRemovesEverythingAFrameDrew) {
    for (const LayoutPanels& c : layouts) {
        SCOPED_TRACE(c.layout);
        emblemState = EmblemState{};
        int edgeFrames = 0;
        for (int frame = 1; frame <= 2400; ++frame) {
            const bool check = frame % 23 == 0 || frame == 1 || frame == 200 || frame == 1400 ||
                               frame == 2000 || frame == 2400;
            if (!check) {
                runEmblemFrame(c.layout);
                continue;
            }
            SCOPED_TRACE(frame);
            const EraseCheck r = frameLeavesOnlyErasedPixels(c.layout, c.panels);
            ASSERT_FALSE(HasFailure());
            EXPECT_GT(r.erased, 0);
            if (r.erasedOnPanelEdge > 0) ++edgeFrames;
        }
        // Large scales carry the shapes across the panels' edges.
        EXPECT_GT(edgeFrames, 0);
    }
}

// Over a cycle the large scales carry the emblem across its panels' top,
// bottom and left edges (its window's right edge, x = 639, it never
// reaches): the ink meets those edge lines and never a line just outside a
// panel, so each panel's place and size show. An edge pixel reads 0 once a
// frame has drawn and erased it.
TEST_F(Emblem, InkReachesEveryEdgeOfItsPanelsAndStopsThere) {
    auto& px = pixels();
    // The pixels of a line (both ends included) set to 1, or counted where 0.
    auto paint = [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) px[y * 640 + x] = 1;
    };
    auto zeros = [&](int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += px[y * 640 + x] == 0;
        return n;
    };
    for (const LayoutPanels& c : layouts) {
        SCOPED_TRACE(c.layout);
        emblemState = EmblemState{};
        std::vector<std::array<bool, 4>> reached(c.panels.size());
        for (int frame = 1; frame <= 2400; ++frame) {
            for (const Box& b : c.panels)
                for (int o = 0; o < 2; ++o) {  // the edges, then the lines just outside
                    paint(b.x1 - o, b.y1 - o, b.x2 + o, b.y1 - o);
                    paint(b.x1 - o, b.y2 + o, b.x2 + o, b.y2 + o);
                    paint(b.x1 - o, b.y1 - o, b.x1 - o, b.y2 + o);
                    paint(b.x2 + o, b.y1 - o, b.x2 + o, b.y2 + o);
                }
            runEmblemFrame(c.layout);
            for (size_t i = 0; i < c.panels.size(); ++i) {
                const Box& b = c.panels[i];
                reached[i][0] = reached[i][0] || zeros(b.x1, b.y1, b.x2, b.y1) > 0;
                reached[i][1] = reached[i][1] || zeros(b.x1, b.y2, b.x2, b.y2) > 0;
                reached[i][2] = reached[i][2] || zeros(b.x1, b.y1, b.x1, b.y2) > 0;
                reached[i][3] = reached[i][3] || zeros(b.x2, b.y1, b.x2, b.y2) > 0;
                const int outside = zeros(b.x1 - 1, b.y1 - 1, b.x2 + 1, b.y1 - 1) +
                                    zeros(b.x1 - 1, b.y2 + 1, b.x2 + 1, b.y2 + 1) +
                                    zeros(b.x1 - 1, b.y1, b.x1 - 1, b.y2) +
                                    zeros(b.x2 + 1, b.y1, b.x2 + 1, b.y2);
                ASSERT_EQ(outside, 0) << "panel " << i << " frame " << frame;
            }
        }
        for (size_t i = 0; i < c.panels.size(); ++i)
            EXPECT_EQ(reached[i], (std::array<bool, 4>{true, true, true, false}))
                << "panel " << i << ": top, bottom, left, right edge reached";
    }
}

TEST_F(Emblem, TriangleFirstShowsAtFrame200) {
    // Drawn and erased in the same pass conditions, so the erased pixels are
    // the drawn ones: only the triangle reaches beyond the square's corners.
    auto farthestErased = [&] {
        auto& px = pixels();
        px.fill(1);
        runEmblemFrame(Menu);
        double farthest = 0;
        for (int y = menuPanel.y1; y <= menuPanel.y2; ++y)
            for (int x = menuPanel.x1; x <= menuPanel.x2; ++x)
                if (px[y * 640 + x] == 0) {
                    const double wx = (x - menuPanel.x1) * 639.0 / (menuPanel.x2 - menuPanel.x1);
                    const double wy = (y - menuPanel.y1) * 479.0 / (menuPanel.y2 - menuPanel.y1);
                    farthest = std::max(farthest, std::hypot(wx - 319, wy - 239));
                }
        return farthest;
    };
    runFrames(198, Menu);
    EXPECT_LT(farthestErased(), 145.0);  // frame 199: square and hexagon
    EXPECT_GT(farthestErased(), 165.0);  // frame 200: the triangle's tips too
}

TEST_F(Emblem, HexagonFirstShowsAtFrame100) {
    // At full scale the hexagon lies 50 to 60 window units from the centre,
    // the square no nearer than 100: an erased pixel that close to the centre
    // is the hexagon's. The scale is forced back to 1 so the frame shows it.
    auto nearestErased = [&] {
        emblemState.scaleX = emblemState.scaleY = 1.0f;
        auto& px = pixels();
        px.fill(1);
        runEmblemFrame(Menu);
        double nearest = 1e9;
        for (int y = menuPanel.y1; y <= menuPanel.y2; ++y)
            for (int x = menuPanel.x1; x <= menuPanel.x2; ++x)
                if (px[y * 640 + x] == 0) {
                    const double wx = (x - menuPanel.x1) * 639.0 / (menuPanel.x2 - menuPanel.x1);
                    const double wy = (y - menuPanel.y1) * 479.0 / (menuPanel.y2 - menuPanel.y1);
                    nearest = std::min(nearest, std::hypot(wx - 319, wy - 239));
                }
        return nearest;
    };
    runFrames(98, Menu);
    EXPECT_GT(nearestErased(), 95.0);  // frame 99: the square alone
    EXPECT_LT(nearestErased(), 65.0);  // frame 100: the hexagon too
}

TEST_F(Emblem, KeyAlreadyWaitingDrawsNothing) {
    runFrames(700);
    const EmblemState state = emblemState;
    const auto screen = pixels();
    const auto time = dos::headless::virtualNow();
    dos::headless::queueKeys("q");
    EXPECT_EQ(waitKey(Form), 'q');
    EXPECT_TRUE(sameState(emblemState, state));
    EXPECT_TRUE(screen == pixels());
    EXPECT_EQ(dos::headless::virtualNow(), time);
}

TEST_F(Emblem, ExtendedKeyGivesZeroThenScanCodeWithoutAFrame) {
    dos::headless::queueKeysAt(100ms, std::string("\0\x48", 2));
    EXPECT_EQ(waitKey(Menu), 0);
    EXPECT_GT(emblemState.angle, 0.0f);  // frames ran until the key came
    const EmblemState state = emblemState;
    EXPECT_EQ(waitKey(Menu), 0x48);
    EXPECT_TRUE(sameState(emblemState, state));
}

TEST_F(Emblem, CallerGetsItsPenAndColourBack) {
    dos::_setviewport(0, 0, 639, 479);
    dos::_moveto(123, 45);
    dos::_setcolor(9);
    dos::headless::queueKeysAt(50ms, "x");
    EXPECT_EQ(waitKey(Form), 'x');
    EXPECT_GT(emblemState.angle, 0.0f);
    const dos::PenPosition pen = dos::_getcurrentposition();
    EXPECT_EQ(pen.x, 123);
    EXPECT_EQ(pen.y, 45);
    EXPECT_EQ(lastX, 123);
    EXPECT_EQ(lastY, 45);
    EXPECT_EQ(dos::_getcolor(), 9);
    const dos::detail::Rect vp = dos::detail::adapter().viewport;
    EXPECT_EQ(vp.x1, 0);
    EXPECT_EQ(vp.y1, 0);
    EXPECT_EQ(vp.x2, 639);
    EXPECT_EQ(vp.y2, 479);
}

TEST_F(Emblem, KeyCodesAreBytes) {
    dos::headless::queueKeys("\xff\r");
    EXPECT_EQ(waitKey(Form), 255);
    EXPECT_EQ(waitKey(Form), 13);
}

}  // namespace
