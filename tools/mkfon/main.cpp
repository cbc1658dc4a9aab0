// mkfon <strokes.jhf> <out.fon>: builds the "modern" vector font file from
// Hershey Roman Simplex strokes, with advances fitted to the form's labels
// and ink fitted to the boxes the form erases.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/mkfon/hershey.h"
#include "tools/mkfon/ink_fit.h"
#include "tools/mkfon/modern_font.h"
#include "tools/mkfon/width_fit.h"

// Returns 2 for a wrong command line and 1 when reading, fitting or writing fails. With --report,
// the notes of both fitting steps go to stdout.
int main(int argc, char** argv) {
    const bool report = argc == 4 && std::string(argv[3]) == "--report";
    if (argc != 3 && !report) {
        std::fprintf(stderr, "usage: mkfon <strokes.jhf> <out.fon> [--report]\n");
        return 2;
    }
    std::vector<mkfon::HersheyGlyph> hershey;
    std::string error;
    if (!mkfon::readHershey(argv[1], hershey, error)) {
        std::fprintf(stderr, "mkfon: %s\n", error.c_str());
        return 1;
    }
    // placeGlyphs indexes the first glyphCount entries without a check, so a short list has to
    // stop here.
    if (static_cast<int>(hershey.size()) < mkfon::glyphCount) {
        std::fprintf(stderr, "mkfon: %s holds %zu glyphs, %d needed\n", argv[1], hershey.size(), mkfon::glyphCount);
        return 1;
    }
    try {
        std::string fit;
        // The order matters: placing centres each glyph in its fitted advance, and fitInk then
        // measures the placed strokes and reshapes them without changing that advance.
        const std::vector<int> advances = mkfon::fitAdvances(hershey, report ? &fit : nullptr);
        std::vector<mkfon::GridGlyph> glyphs = mkfon::placeGlyphs(hershey, advances);
        mkfon::fitInk(glyphs, report ? &fit : nullptr);
        // Without --report both steps got a null pointer, so this string is empty and nothing is
        // printed.
        std::fputs(fit.c_str(), stdout);
        const std::string face = "modern";
        const std::vector<uint8_t> fon =
            mkfon::buildFon(mkfon::buildFnt(glyphs, face, mkfon::averageWidthGlyph), face);
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(fon.data()), static_cast<std::streamsize>(fon.size()));
        // A failed open also leaves the stream in a failed state, so one test covers both.
        if (!out) {
            std::fprintf(stderr, "mkfon: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkfon: %s\n", e.what());
        return 1;
    }
    return 0;
}
