// The form in the real program: a picture taken at every key the form
// reads shows exactly one marker, beside the field the chain has reached.
#include <filesystem>
#include <string>
#include <vector>

#include "support/form_page.h"
#include "support/screen_pixels.h"
#include "support/files.h"
#include "support/indexed_png.h"
#include "support/program_run.h"

namespace fs = std::filesystem;
using namespace orvex::testing;

namespace {

// Top rows of the blocks of marker pixels in the strip x = 14 to 24.
std::vector<int> markerRows(const std::vector<uint8_t>& pixels) {
    std::vector<int> tops;
    bool inMarker = false;
    for (int y = 64; y <= 471; ++y) {  // inside the left box's frame
        bool any = false;
        for (int x = 14; x <= 24; ++x) any |= pixels[size_t(y) * 640 + size_t(x)] != 0;
        if (any && !inMarker) tops.push_back(y);
        inMarker = any;
    }
    return tops;
}

struct Step {
    FieldId field;      // the field reading the key
    const char* token;  // one key of the script
};

TEST(FormProgram, OneMarkerBesideTheFieldAtEveryKey) {
    using F = FieldId;
    // Coder, by three Downs in the menu; the board question answered 'y',
    // then back out of the trade and round to handle, where Esc leaves.
    const Step steps[] = {
        {F::handle, "a"}, {F::handle, "<enter>"}, {F::inetAddress, "<enter>"}, {F::firstName, "b"},
        {F::firstName, "<bs>"}, {F::firstName, "<enter>"}, {F::voiceNumber, "1"}, {F::voiceNumber, "2"},
        {F::voiceNumber, "3"}, {F::voiceNumber, "4"}, {F::voiceNumber, "<bs>"}, {F::voiceNumber, "<enter>"},
        {F::age, "4"}, {F::age, "2"}, {F::previousAffiliations, "<enter>"}, {F::runsBoard, "y"},
        {F::boardName, "<enter>"}, {F::boardNumber, "<enter>"}, {F::boardNup, "<enter>"}, {F::coderYears, "<enter>"},
        {F::languages, "<enter>"}, {F::introSize, "<enter>"}, {F::demoExperience, "n"},
        {F::soundIntegration, "<esc>"}, {F::introsPerMonth, "-"}, {F::soundIntegration, "-"},
        {F::demoExperience, "-"}, {F::introSize, "-"}, {F::languages, "-"}, {F::coderYears, "-"},
        {F::boardNup, "-"}, {F::boardNumber, "-"}, {F::boardName, "-"}, {F::runsBoard, "-"},
        {F::previousAffiliations, "-"}, {F::age, "-"}, {F::voiceNumber, "-"}, {F::firstName, "-"},
        {F::inetAddress, "-"}, {F::handle, "<esc>"},
    };
    const int menuKeys = 7;  // a Down is two key codes, 0 and its scan code

    const ScratchDir scratch(ScratchDir::Enter::no);
    const fs::path dir = scratch.path();
    linkModernFon(dir);
    std::string script = "<down> <down> <down> <enter>";
    std::vector<std::string> args;
    for (size_t i = 0; i < std::size(steps); ++i) {
        script += std::string(" ") + steps[i].token;
        args.push_back("--snap-key");
        args.push_back(std::to_string(menuKeys + 1 + i) + ":" + (dir / ("key" + std::to_string(i) + ".png")).string());
    }
    args.insert(args.end(), {"--keys", script, "--idle-limit", "2"});
    EXPECT_EQ(runProgram("appgen-headless", args, {.dir = dir}).status, 124)
        << "the program should wait in the menu again";

    for (size_t i = 0; i < std::size(steps); ++i) {
        const FieldSpec& f = fieldSpec(steps[i].field);
        const IndexedPng picture = readIndexedPng(dir / ("key" + std::to_string(i) + ".png"));
        ASSERT_EQ(picture.width, 640) << "picture of key " << i;
        ASSERT_EQ(picture.height, 480) << "picture of key " << i;
        EXPECT_EQ(markerRows(picture.pixels), std::vector<int>{f.y})
            << "key " << i << " (" << steps[i].token << ") in " << f.name;
    }
    fs::remove_all(dir);
}

}  // namespace
