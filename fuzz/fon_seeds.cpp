// fon_seeds DIR: writes the small font files the font tests build byte by
// byte into DIR, as seeds of the fuzzer's corpus: vector FNTs that end
// exactly where their glyph tables do, in both table forms.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fonts/fnt_fixtures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fon_seeds DIR\n");
        return 2;
    }
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } seeds[] = {
        {"vector-table-end-proportional.fnt", orvex::testing::fntEndingAtItsTable(true)},
        {"vector-table-end-fixed.fnt", orvex::testing::fntEndingAtItsTable(false)},
    };
    for (const auto& seed : seeds) {
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "fon_seeds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
