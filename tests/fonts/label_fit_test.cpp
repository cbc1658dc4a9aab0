// The label font's advances against the form's input positions, as the
// font builder reads them from the form's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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
