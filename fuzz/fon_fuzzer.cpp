// Feeds arbitrary bytes to the font-file reader and walks whatever it
// accepts, as the renderer would.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/internal/fon_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<dos::fon::Font> fonts;
    const int n = dos::fon::parseFon(data, size, fonts);
    if (n < 0 && !fonts.empty()) __builtin_trap();  // a failure must append nothing
    long sum = 0;
    for (const dos::fon::Font& f : fonts) {
        for (int code = 0; code < 256; ++code) {
            const dos::fon::Glyph& g = f.glyphFor(static_cast<uint8_t>(code));
            if (f.vector) {
                for (uint32_t i = 0; i < g.count; ++i) sum += f.strokes.at(g.first + i).x;
            } else {
                const size_t bytes = static_cast<size_t>((g.advance + 7) / 8) * f.pixHeight;
                if (bytes) sum += f.bits.at(g.first + bytes - 1);
            }
        }
    }
    return sum == -1 ? 1 : 0;
}
