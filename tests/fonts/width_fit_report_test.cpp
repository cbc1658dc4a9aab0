// The font builder's report of the advance fit (mkfon --report): the
// advances it fits, and for every term what it asks and what the fitted
// pixels reach, checked against the form's own tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mkfon/form_targets.h"
#include "tools/mkfon/hershey.h"
#include "tools/mkfon/modern_font.h"
#include "tools/mkfon/width_fit.h"

namespace {

struct ReportedTerm {
    std::string kind;
    double target, reached, diff;
};

TEST(WidthFitReport, NamesEveryTermWithWhatTheFittedPixelsReach) {
    std::vector<mkfon::HersheyGlyph> hershey;
    std::string error;
    ASSERT_TRUE(mkfon::readHershey(HERSHEY_ROMAN_SIMPLEX, hershey, error)) << error;
    std::string report;
    const std::vector<int> advances = mkfon::fitAdvances(hershey, &report);
    EXPECT_EQ(advances, mkfon::fitAdvances(hershey)) << "the report changes the fit";

    std::map<char, int> pixels;
    std::vector<ReportedTerm> terms;
    bool costed = false;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        char c = 0, kind[8] = {};
        int px = 0, units = 0, k = 0;
        double natural = 0, cost = 0;
        ReportedTerm t{};
        if (std::sscanf(line.c_str(), "'%c' %d px (natural %lf), %d units", &c, &px, &natural, &units) == 4) {
            pixels[c] = px;
            EXPECT_EQ(units, advances[size_t(static_cast<unsigned char>(c) - mkfon::firstChar)]) << line;
        } else if (std::sscanf(line.c_str(), "term %d %7s target %lf reached %lf diff %lf", &k, kind, &t.target,
                               &t.reached, &t.diff) == 5) {
            EXPECT_EQ(k, int(terms.size())) << line;
            t.kind = kind;
            terms.push_back(t);
        } else if (std::sscanf(line.c_str(), "cost %lf", &cost) == 1) {
            costed = true;
        } else {
            ADD_FAILURE() << "unread line: " << line;
        }
    }
    EXPECT_TRUE(costed);

    // The pen after a text, in screen pixels, from the reported advances.
    auto pen = [&](std::string_view text) {
        int x = mkfon::labelX;
        for (char c : text) {
            EXPECT_TRUE(pixels.count(c)) << "'" << c << "' of \"" << text << "\" has no fitted advance";
            x += pixels[c];
        }
        return x;
    };
    const size_t starts = size_t(mkfon::labelStarts.size()), lineCount = size_t(mkfon::labelLines.size());
    const size_t closerCount = size_t(mkfon::labelClosers.size());
    ASSERT_EQ(terms.size(), starts + lineCount + closerCount + size_t(mkfon::labelOpeners.size()));
    for (size_t k = 0; k < terms.size(); ++k) {
        const ReportedTerm& t = terms[k];
        SCOPED_TRACE(::testing::Message() << "term " << k);
        EXPECT_NEAR(t.diff, t.reached - t.target, 0.11);
        if (k < starts) {
            const mkfon::LabelStart& s = mkfon::labelStarts[int(k)];
            EXPECT_EQ(t.kind, "start");
            EXPECT_EQ(t.target, s.inputX);
            EXPECT_EQ(t.reached, pen(s.prefix)) << s.field;
        } else if (k < starts + lineCount) {
            // A whole line is its pen alone: no closing mark's ink.
            const char* text = mkfon::labelLines[int(k - starts)];
            EXPECT_EQ(t.kind, "line");
            EXPECT_EQ(t.target, mkfon::panelRight + 1);
            EXPECT_EQ(t.reached, pen(text)) << text;
        } else if (k >= starts + lineCount + closerCount) {
            const mkfon::LabelOpener& s = mkfon::labelOpeners[int(k - starts - lineCount - closerCount)];
            EXPECT_EQ(t.kind, "opener");
            EXPECT_EQ(t.target, s.clearedLeft - 0.5);
            // The pen before the mark, and the mark's right ink offset:
            // inside its advance.
            const int before = pen(s.before);
            EXPECT_GT(t.reached, before) << s.field;
            EXPECT_LE(t.reached, before + pixels[s.opener]) << s.field;
        } else {
            const mkfon::LabelCloser& s = mkfon::labelClosers[int(k - starts - lineCount)];
            EXPECT_EQ(t.kind, "closer");
            EXPECT_EQ(t.target, s.clearedRight + 0.5);
            // The pen before the mark, and the mark's left ink offset: less
            // than its advance.
            const int before = pen(s.before);
            EXPECT_GE(t.reached, before - 0.05) << s.field;
            if (pixels.count(s.closer)) {
                EXPECT_LT(t.reached, before + pixels[s.closer]) << s.field;
            }
        }
    }
}

}  // namespace
