// The form in the real program: a picture taken at every key the form
// reads shows exactly one marker, beside the field the chain has reached.
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "appgen/form_fixture.h"

namespace fs = std::filesystem;
using namespace form_test;

namespace {

// Palette indices of a PNG the headless host saved, one byte a pixel.
std::vector<uint8_t> readIndexedPng(const fs::path& path) {
    std::vector<uint8_t> pixels;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return pixels;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
        const int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
        png_bytepp rows = png_get_rows(png, info);
        if (width == 640 && height == 480)
            for (int y = 0; y < height; ++y) pixels.insert(pixels.end(), rows[y], rows[y] + width);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return pixels;
}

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

// Runs appgen-headless in dir and returns its exit status.
int runProgram(const fs::path& dir, const std::vector<std::string>& args) {
    const std::string program = ORVEX_BIN_DIR "/appgen-headless";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        std::freopen("/dev/null", "w", stdout);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

    const fs::path dir = fs::temp_directory_path() / ("form-program-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::create_symlink(ORVEX_BIN_DIR "/modern.fon", dir / "modern.fon");
    std::string script = "<down> <down> <down> <enter>";
    std::vector<std::string> args;
    for (size_t i = 0; i < std::size(steps); ++i) {
        script += std::string(" ") + steps[i].token;
        args.push_back("--snap-key");
        args.push_back(std::to_string(menuKeys + 1 + i) + ":" + (dir / ("key" + std::to_string(i) + ".png")).string());
    }
    args.insert(args.end(), {"--keys", script, "--idle-limit", "2"});
    EXPECT_EQ(runProgram(dir, args), 124) << "the program should wait in the menu again";

    for (size_t i = 0; i < std::size(steps); ++i) {
        const FieldSpec& f = fieldSpec(steps[i].field);
        std::vector<uint8_t> pixels = readIndexedPng(dir / ("key" + std::to_string(i) + ".png"));
        ASSERT_EQ(pixels.size(), size_t(640 * 480)) << "picture of key " << i;
        EXPECT_EQ(markerRows(pixels), std::vector<int>{f.y}) << "key " << i << " (" << steps[i].token << ") in "
                                                              << f.name;
    }
    fs::remove_all(dir);
}

}  // namespace
