// The chain of fields: where Forward and Backward lead for each trade and
// each answer to the board question, through the route and through real
// visits of runFieldEntry.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/form_page.h"
#include "support/screen_pixels.h"

using namespace orvex::testing;

namespace {

using F = FieldId;
using Chain = std::vector<FieldId>;

const Chain tradeFields[6] = {
    {F::ansiYears, F::ansi24PerMonth, F::ansi80PerMonth},
    {F::vgaYears, F::vgaPrograms, F::vgaResolutions, F::vgaFormats, F::vgaPerMonth},
    {F::musicYears, F::musicFormats, F::songLength, F::songSize, F::sampleOrigin, F::musicType, F::songsPerMonth},
    {F::coderYears, F::languages, F::introSize, F::demoExperience, F::soundIntegration, F::introsPerMonth},
    {F::litYears, F::litLength, F::literaryStyle, F::litsPerMonth},
    {F::boardNets, F::distroGroups, F::callsLongDistance, F::distroReasons},
};

// The fields Enter visits from handle, the closing page left out.
Chain forwardChain(int trade, bool board) {
    Chain c{F::handle, F::inetAddress, F::firstName, F::voiceNumber, F::age, F::previousAffiliations, F::runsBoard};
    if (board) c.insert(c.end(), {F::boardName, F::boardNumber, F::boardNup});
    c.insert(c.end(), tradeFields[trade].begin(), tradeFields[trade].end());
    return c;
}

// The fields '-' visits from handle round to handle again.
Chain backwardChain(int trade, bool board) {
    Chain forward = forwardChain(trade, board);
    Chain c{F::handle};
    c.insert(c.end(), forward.rbegin(), forward.rend());
    return c;
}

const char boardAnswers[] = {'y', 'Y', 'n', 0};  // 0: never answered

std::string describe(int trade, char board) {
    return "trade " + std::to_string(trade) + ", runsBoard " + (board ? std::string(1, board) : std::string("never"));
}

class Navigation : public FormScreen {};

TEST_F(Navigation, RoutesForEveryTradeAndBoardAnswer) {
    for (int trade = 0; trade < 6; ++trade)
        for (char board : boardAnswers) {
            SCOPED_TRACE(describe(trade, board));
            runsBoard = board;
            const bool runs = board == 'y' || board == 'Y';

            Chain forward{F::handle};
            while (forward.size() < 40 && forward.back() != F::toClosingPage)
                forward.push_back(routeField(int16_t(trade), forward.back(), FieldExit::Forward));
            Chain expected = forwardChain(trade, runs);
            expected.push_back(F::toClosingPage);
            EXPECT_EQ(forward, expected);

            Chain backward{F::handle};
            do backward.push_back(routeField(int16_t(trade), backward.back(), FieldExit::Backward));
            while (backward.size() < 40 && backward.back() != F::handle);
            EXPECT_EQ(backward, backwardChain(trade, runs));
            EXPECT_EQ(routeField(int16_t(trade), F::handle, FieldExit::Escape), F::endOfForm);
        }
}

// A later answer to the board question changes the route from then on.
TEST_F(Navigation, BoardAnswerIsReadWhenTheRuleApplies) {
    runsBoard = 'n';
    EXPECT_EQ(routeField(DistroSite, F::runsBoard, FieldExit::Forward), F::boardNets);
    EXPECT_EQ(routeField(DistroSite, F::boardNets, FieldExit::Backward), F::runsBoard);
    runsBoard = 'Y';
    EXPECT_EQ(routeField(DistroSite, F::runsBoard, FieldExit::Forward), F::boardName);
    EXPECT_EQ(routeField(DistroSite, F::boardNets, FieldExit::Backward), F::boardNup);
}

// One character typed into each text field on the way round with '-' shows
// which fields were visited, and in what order; Esc back in handle returns.
TEST_F(Navigation, BackwardRoundTripThroughRealVisits) {
    for (int trade = 0; trade < 6; ++trade)
        for (char board : boardAnswers) {
            SCOPED_TRACE(describe(trade, board));
            dos::_setvideomode(dos::modeVga640x480x16);
            dos::_setfont(labelFont);
            clearAnswers();
            runsBoard = board;
            Chain chain = backwardChain(trade, board == 'y' || board == 'Y');
            std::string script = "-";
            std::vector<char> marks(fieldCount, 0);
            for (size_t i = 1; i + 1 < chain.size(); ++i) {
                if (fieldSpec(chain[i]).kind != FieldKind::OneChar) {
                    marks[size_t(chain[i])] = char('A' + i);
                    script += marks[size_t(chain[i])];
                }
                script += '-';
            }
            keys(script + "\x1b");
            runFieldEntry(int16_t(trade));
            EXPECT_FALSE(dos::kbhit());
            for (const FieldSpec& f : fieldTable) {
                if (f.kind == FieldKind::OneChar) continue;
                std::string expected = marks[size_t(f.id)] ? std::string(1, marks[size_t(f.id)]) : "";
                EXPECT_EQ(answerOf(f), expected) << f.name;
            }
            EXPECT_EQ(runsBoard, board);
            // Every visit erased its marker but the last one, handle's.
            EXPECT_GT(countLit(14, 65, 24, 75), 0);
            EXPECT_EQ(countLit(14, 55, 24, 479), countLit(14, 65, 24, 75));
        }
}

// The board question answered on the way: 'n' skips the board fields,
// back with '-' and 'y' then takes them in.
TEST_F(Navigation, ChangingTheBoardAnswerReroutes) {
    runsBoard = 0;
    // handle .. previousAffiliations by Enter, runsBoard 'n', then back from
    // vgaYears, 'y', the board fields, vgaYears, and back round to handle.
    keys("\r\r\r\r\r\rn" "-y" "B\r\r\r" "1-" "---" "-" "-----" "\x1b");
    runFieldEntry(VgaArtist);
    EXPECT_FALSE(dos::kbhit());
    EXPECT_EQ(runsBoard, 'y');
    EXPECT_EQ(std::string(boardName), "B");
    EXPECT_EQ(std::string(vgaYears), "1");
}

// Markers of form fields other than handle's (where the closing page puts
// its first marker) still on the screen.
void reportFormMarkersAtExit() {
    int shown = 0;
    for (const FieldSpec& f : fieldTable)
        if (f.y != 65 && countLit(14, f.y, 24, f.y + 10) > 0) ++shown;
    std::fprintf(stderr, "form markers shown: %d\n", shown);
}

// Forward from the trade's last field hands over to the closing page, which
// does not come back: the process ends with no form field waiting for a key.
TEST_F(Navigation, LastFieldForwardOpensTheClosingPage) {
    for (int trade = 0; trade < 6; ++trade) {
        SCOPED_TRACE(trade);
        EXPECT_EXIT(
            {
                dos::headless::setIdleLimit(std::chrono::seconds(1));
                std::atexit(reportFormMarkersAtExit);
                keys("-\r");
                runFieldEntry(int16_t(trade));
                std::exit(99);
            },
            [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 99); },
            "form markers shown: 0");
    }
}

}  // namespace
