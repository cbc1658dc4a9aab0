// mkglyphs: builds the layer's code page 437 glyph tables from two console
// fonts in PSF version 1 form (gzip-compressed or not, with a Unicode
// table): one 16 pixels high, one 8 pixels high. Each code's glyph is the
// font's glyph for the code's Unicode character. A character one font lacks
// is taken from the other, its rows doubled or paired; one both lack stays
// blank.
//
// It also writes the Unicode character of every code, for the hosts that
// turn typed text into code page 437.
//
//   mkglyphs FONT8x16 FONT8x8 OUTPUT.cpp
#include <iconv.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Font {
    int height = 0;
    std::vector<uint8_t> bitmaps;         // height bytes a glyph
    std::map<char32_t, size_t> glyphFor;  // first glyph listed for a character
};

bool readFile(const char* path, std::vector<uint8_t>& out) {
    gzFile f = gzopen(path, "rb");  // reads plain files as they are
    if (!f) return false;
    uint8_t buffer[8192];
    int n;
    while ((n = gzread(f, buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
    const bool ok = n == 0;
    gzclose(f);
    return ok;
}

// PSF version 1: 2-byte magic, mode, height; 256 or 512 glyphs 8 pixels
// wide, a byte a row; the table lists 16-bit characters for each glyph,
// 0xFFFE before sequences of combining characters, 0xFFFF at the end of a
// glyph's entry.
bool parsePsf1(const std::vector<uint8_t>& d, Font& font, std::string& error) {
    const uint8_t mode = d[2];
    const size_t count = mode & 1 ? 512 : 256;
    font.height = d[3];
    const size_t start = 4, tableAt = start + count * font.height;
    if (!(mode & 2) || tableAt > d.size()) {
        error = mode & 2 ? "truncated glyphs" : "no Unicode table";
        return false;
    }
    font.bitmaps.assign(d.begin() + start, d.begin() + tableAt);
    size_t glyph = 0;
    bool inSequence = false;
    for (size_t at = tableAt; at + 1 < d.size() && glyph < count; at += 2) {
        const char32_t c = d[at] | d[at + 1] << 8;
        if (c == 0xFFFF) {
            ++glyph;
            inSequence = false;
        } else if (c == 0xFFFE) {
            inSequence = true;
        } else if (!inSequence) {
            font.glyphFor.emplace(c, glyph);
        }
    }
    return true;
}

bool readFont(const char* path, int height, Font& font) {
    std::vector<uint8_t> data;
    std::string error;
    if (!readFile(path, data)) {
        error = "cannot read it";
    } else if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
        parsePsf1(data, font, error);
    } else {
        error = "not a PSF version 1 font";
    }
    if (error.empty() && font.height != height) error = "glyphs are not " + std::to_string(height) + " pixels high";
    if (!error.empty()) {
        std::fprintf(stderr, "mkglyphs: %s: %s\n", path, error.c_str());
        return false;
    }
    return true;
}

// The Unicode characters of the 256 codes of code page 437, as the C
// library's converter gives them.
bool codePage437(char32_t (&out)[256]) {
    iconv_t cd = iconv_open("UTF-32LE", "CP437");
    if (cd == iconv_t(-1)) {
        std::perror("mkglyphs: iconv CP437");
        return false;
    }
    bool ok = true;
    for (int code = 0; code < 256 && ok; ++code) {
        char in = char(code);
        unsigned char utf32[4];
        char* inp = &in;
        char* outp = reinterpret_cast<char*>(utf32);
        size_t inLeft = 1, outLeft = sizeof utf32;
        ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && outLeft == 0;
        out[code] = utf32[0] | utf32[1] << 8 | utf32[2] << 16 | char32_t(utf32[3]) << 24;
    }
    iconv_close(cd);
    if (!ok) std::fprintf(stderr, "mkglyphs: iconv cannot convert every CP437 code\n");
    // The converter gives the control codes their control characters; the
    // adapter shows them as symbols.
    static constexpr char32_t symbols[32] = {
        0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
        0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
        0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
        0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    };
    for (int code = 0; code < 32; ++code) out[code] = symbols[code];
    out[0x7F] = 0x2302;
    return ok;
}

// The glyph for c at the font's height, from the other font when this one
// lacks it (8 rows doubled to 16, or 16 rows ORed in pairs to 8); empty if
// neither has it.
std::vector<uint8_t> glyphOf(const Font& font, const Font& other, char32_t c) {
    std::vector<uint8_t> rows;
    if (auto found = font.glyphFor.find(c); found != font.glyphFor.end()) {
        const uint8_t* g = &font.bitmaps[found->second * font.height];
        rows.assign(g, g + font.height);
    } else if (auto found = other.glyphFor.find(c); found != other.glyphFor.end()) {
        const uint8_t* g = &other.bitmaps[found->second * other.height];
        for (int row = 0; row < font.height; ++row)
            rows.push_back(other.height > font.height ? g[2 * row] | g[2 * row + 1] : g[row * other.height / font.height]);
    }
    return rows;
}

void writeTable(FILE* out, const char* name, const Font& font, const Font& other,
                const char32_t (&unicode)[256]) {
    std::fprintf(out, "const uint8_t %s[256][%d] = {\n", name, font.height);
    for (int code = 0; code < 256; ++code) {
        // The pointers' older forms, where a font has only the newer ones.
        char32_t c = unicode[code];
        if (!font.glyphFor.count(c) && !other.glyphFor.count(c)) c = c == 0x25BA ? 0x25B6 : c == 0x25C4 ? 0x25C0 : c;
        const std::vector<uint8_t> rows = glyphOf(font, other, c);
        std::fprintf(out, "    {");
        for (int row = 0; row < font.height; ++row)
            std::fprintf(out, "%s0x%02X", row ? ", " : "", rows.empty() ? 0u : unsigned(rows[size_t(row)]));
        std::fprintf(out, "},  // 0x%02X U+%04X%s\n", code, unsigned(unicode[code]),
                     font.glyphFor.count(c) ? "" : !rows.empty() ? ", from the other font" : ", in neither font");
    }
    std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: mkglyphs FONT8x16 FONT8x8 OUTPUT.cpp\n");
        return 2;
    }
    Font tall, small;
    char32_t unicode[256];
    if (!readFont(argv[1], 16, tall) || !readFont(argv[2], 8, small) || !codePage437(unicode)) return 1;

    const std::string temp = std::string(argv[3]) + ".tmp";
    FILE* out = std::fopen(temp.c_str(), "w");
    if (!out) {
        std::perror(argv[3]);
        return 1;
    }
    std::fprintf(out,
                 "// Generated by mkglyphs from %s and %s. Do not edit.\n"
                 "#include \"graphics/internal/cell_glyphs.h\"\n\n"
                 "namespace dos::detail {\n\n",
                 argv[1], argv[2]);
    std::fprintf(out, "const char32_t codePage437Characters[256] = {");
    for (int code = 0; code < 256; ++code)
        std::fprintf(out, "%s0x%04X,", code % 8 ? " " : "\n    ", unsigned(unicode[code]));
    std::fprintf(out, "\n};\n\n");
    writeTable(out, "glyphs8x16", tall, small, unicode);
    writeTable(out, "glyphs8x8", small, tall, unicode);
    std::fprintf(out, "}  // namespace dos::detail\n");
    const bool written = std::fflush(out) == 0 && !std::ferror(out);
    if (std::fclose(out) != 0 || !written || std::rename(temp.c_str(), argv[3]) != 0) {
        std::perror(argv[3]);
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
