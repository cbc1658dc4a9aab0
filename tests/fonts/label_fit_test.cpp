// The label font's advances against the form's input positions, as the
// font builder reads them from the form's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/fonts.h"
#include "support/screen_pixels.h"
#include "tools/mkfon/form_targets.h"

namespace {

using orvex::testing::litPixels;
using orvex::testing::ModernScreen;

class LabelFont : public ModernScreen {
protected:
    void SetUp() override {
        ModernScreen::SetUp();
        ASSERT_EQ(dos::_setfont(labelFont), 0);
    }
};

int penAfter(std::string_view text) { return mkfon::labelX + dos::_getgtextextent(std::string(text).c_str()); }

TEST_F(LabelFont, LabelsBringThePenToTheirInputs) {
    int worst = 0;
    std::printf("%-22s %-26s %5s %5s %5s\n", "field", "label prefix", "pen", "input", "diff");
    for (const mkfon::LabelStart& s : mkfon::labelStarts) {
        const int pen = penAfter(s.prefix);
        std::printf("%-22s %-26.*s %5d %5d %+5d\n", s.field, int(s.prefix.size()), s.prefix.data(), pen, s.inputX,
                    pen - s.inputX);
        worst = std::max(worst, std::abs(pen - s.inputX));
    }
    EXPECT_LE(worst, 1);
    // The later phone groups are typed at fixed places; shown, not fitted.
    for (const mkfon::LabelStart& s : mkfon::phoneGroupStarts)
        std::printf("%-22s %-26.*s %5d %5d %+5d\n", s.field, int(s.prefix.size()), s.prefix.data(),
                    penAfter(s.prefix), s.inputX, penAfter(s.prefix) - s.inputX);
}

TEST_F(LabelFont, ClosingMarksLieRightOfTheClearedInput) {
    for (const mkfon::LabelCloser& c : mkfon::labelClosers) {
        SCOPED_TRACE(c.field);
        dos::_setvideomode(dos::modeVga640x480x16);
        dos::_moveto(static_cast<int16_t>(penAfter(c.before)), 100);
        const char mark[2] = {c.closer, 0};
        dos::_outgtext(mark);
        int left = 640;
        for (const auto& p : litPixels()) left = std::min(left, p.first);
        // The cleared area of vgaResolutions reaches past its 25 blanks,
        // which cannot be wider than the 34 of the full-width rows allow.
        if (std::string(c.field) == "vgaResolutions")
            EXPECT_LE(left, c.clearedRight);
        else
            EXPECT_GT(left, c.clearedRight);
    }
}

// Every area a field of any trade or the closing page blanks, against the
// label line it lies in: blanking must not eat the label's own ink. Only a
// mark whose whole cell lies in the area can keep no ink out of it; that
// is vgaResolutions' closing bracket alone, whose area reaches past the
// label's 25 blanks.
TEST_F(LabelFont, NoLabelInkInsideAnyClearedArea) {
    std::set<std::string> unreachable;
    for (const mkfon::LabelKeepOut& k : mkfon::labelKeepOuts) {
        dos::_setvideomode(dos::modeVga640x480x16);
        dos::_moveto(mkfon::labelX, static_cast<int16_t>(k.lineY));
        dos::_outgtext(std::string(k.line).c_str());
        // Cells of the line's characters that lie wholly in the area, the
        // last one's reaching to the area's end.
        std::vector<std::pair<int, int>> swallowed;
        for (size_t i = 0; i < k.line.size(); ++i) {
            const int from = penAfter(k.line.substr(0, i)), to = penAfter(k.line.substr(0, i + 1)) - 1;
            if (k.line[i] != ' ' && from >= k.area.x1 && to <= k.area.x2)
                swallowed.push_back({from, i + 1 == k.line.size() ? k.area.x2 : to});
        }
        std::string inside;
        for (const auto& [x, y] : litPixels()) {
            if (x < k.area.x1 || x > k.area.x2 || y < k.area.y1 || y > k.area.y2) continue;
            bool inSwallowed = false;
            for (const auto& [from, to] : swallowed) inSwallowed = inSwallowed || (x >= from && x <= to);
            if (inSwallowed)
                unreachable.insert(k.field);
            else
                inside += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
        EXPECT_EQ(inside, "") << k.field << ": ink of \"" << k.line << "\" inside " << k.area.x1 << " to "
                              << k.area.x2;
    }
    EXPECT_EQ(unreachable, std::set<std::string>{"vgaResolutions"});
}

TEST_F(LabelFont, EveryLabelEndsInsideTheLeftPanel) {
    for (const char* line : mkfon::labelLines) {
        SCOPED_TRACE(line);
        dos::_setvideomode(dos::modeVga640x480x16);
        dos::_moveto(mkfon::labelX, 100);
        dos::_outgtext(line);
        int right = 0;
        for (const auto& p : litPixels()) right = std::max(right, p.first);
        EXPECT_LE(right, mkfon::panelRight);
    }
}

}  // namespace
