// Reading font files: the built modern.fon, raster files written by another
// tool, and damaged copies of both, which must fail cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fnt_fixtures.h"
#include "graphics/internal/fon_file.h"
#include "support/fonts.h"
#include "support/screen_pixels.h"

namespace {

std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace fnt = dos::fon::fnt;
namespace mz = dos::fon::mz;
namespace ne = dos::fon::ne;
namespace res = dos::fon::res;
using dos::fon::put16;
using dos::fon::put32;
using orvex::testing::vectorFnt;

uint16_t get16(const std::vector<uint8_t>& b, size_t at) { return dos::fon::get16(b.data() + at); }

// Raster .fon files that tools/psf2fon, a writer independent of this reader,
// makes at build time from console fonts (tests/fonts/fixtures/).
const std::string rasterFonts = ORVEX_RASTER_FONTS "/";

TEST(FontFile, ModernHoldsOneVectorFaceOfTheModernFamily) {
    std::vector<dos::fon::Font> fonts;
    ASSERT_EQ(dos::fon::readFonFile(orvex::testing::modernFon.c_str(), fonts), 1);
    const dos::fon::Font& f = fonts[0];
    EXPECT_EQ(f.face, "modern");
    EXPECT_TRUE(f.vector);
    EXPECT_EQ(f.pitchAndFamily & 0xF0, 0x30);  // FF_MODERN
    EXPECT_EQ(f.pitchAndFamily & 0x01, 0x01);  // variable pitch
    EXPECT_EQ(f.version, 0x100);
    EXPECT_EQ(f.firstChar, 32);
    EXPECT_EQ(f.lastChar, 126);
    EXPECT_EQ(f.defaultChar, '?');
    EXPECT_EQ(f.glyphs.size(), 95u);
    EXPECT_EQ(f.glyphFor(' ').count, 0u);
    EXPECT_GT(f.glyphFor('A').count, 0u);
    // Every stroke point lies inside the cell, so no glyph is cut.
    for (const dos::fon::StrokePoint& p : f.strokes) {
        EXPECT_GE(p.y, 0);
        EXPECT_LT(p.y, f.pixHeight);
    }

    dos::_unregisterfonts();
    EXPECT_EQ(dos::_registerfonts(orvex::testing::modernFon.c_str()), 1);
    EXPECT_EQ(dos::_setfont("t'modern'"), 0);
    dos::_unregisterfonts();
    EXPECT_LT(dos::_setfont("t'modern'"), 0);
}

// Whether a raster glyph has ink at (x, y): byte columns of pixHeight rows
// each, the leftmost pixel in the top bit.
bool ink(const dos::fon::Font& f, uint8_t code, int x, int y) {
    const size_t at = f.glyphFor(code).first + static_cast<size_t>(x / 8) * f.pixHeight + static_cast<size_t>(y);
    return (f.bits.at(at) & (0x80 >> (x % 8))) != 0;
}

TEST(FontFile, RegistersRealRasterFiles) {
    struct Case {
        const char* file;
        const char* face;
        uint16_t version;
        uint16_t weight;
        std::vector<int> heights;
        std::vector<int> widths;  // every glyph's, one for each size; empty for proportional pitch
    };
    const Case cases[] = {
        {"fixed.fon", "Fixed", 0x300, 400, {13, 15, 18}, {8, 8, 8}},
        {"vga.fon", "VGA", 0x200, 400, {14, 16, 28}, {8, 8, 16}},
        {"vga-proportional.fon", "VGA Proportional", 0x200, 400, {16}, {}},
        {"vga-wide.fon", "VGA Wide", 0x300, 700, {32}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = rasterFonts + c.file;
        std::vector<dos::fon::Font> fonts;
        ASSERT_EQ(dos::fon::readFonFile(path.c_str(), fonts), static_cast<int>(c.heights.size()));
        for (size_t i = 0; i < fonts.size(); ++i) {
            SCOPED_TRACE("size " + std::to_string(c.heights[i]));
            const dos::fon::Font& f = fonts[i];
            EXPECT_FALSE(f.vector);
            EXPECT_EQ(f.face, c.face);
            EXPECT_EQ(f.version, c.version);
            EXPECT_EQ(f.weight, c.weight);
            EXPECT_EQ(f.pixHeight, c.heights[i]);
            ASSERT_EQ(f.glyphs.size(), 224u);  // 32 to 255
            if (c.widths.empty()) {
                EXPECT_EQ(f.pixWidth, 0);
                EXPECT_EQ(f.pitchAndFamily & 1, 1);
                EXPECT_LT(f.glyphFor('i').advance, f.glyphFor('W').advance);
                EXPECT_LE(f.glyphFor('W').advance, f.maxWidth);
            } else {
                EXPECT_EQ(f.pixWidth, c.widths[i]);
                EXPECT_EQ(f.pitchAndFamily & 1, 0);
                for (const dos::fon::Glyph& g : f.glyphs) EXPECT_EQ(g.advance, c.widths[i]);
            }
            // 'L' has more ink left of its middle than right of it, and 'H'
            // stands on the baseline and is its own mirror image: true only
            // when every row and byte column is read in its place.
            const int lWidth = f.glyphFor('L').advance;
            int leftInk = 0, rightInk = 0;
            for (int y = 0; y < f.pixHeight; ++y)
                for (int x = 0; x < lWidth; ++x)
                    if (ink(f, 'L', x, y)) ++(2 * x < lWidth ? leftInk : rightInk);
            EXPECT_GT(leftInk, rightInk);
            const int width = f.glyphFor('H').advance;
            int left = width, right = -1, foot = -1;
            for (int y = 0; y < f.pixHeight; ++y)
                for (int x = 0; x < width; ++x)
                    if (ink(f, 'H', x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        foot = y;
                    }
            ASSERT_GE(right, left);
            EXPECT_EQ(foot, f.ascent - 1);
            for (int y = 0; y < f.pixHeight; ++y)
                for (int x = left; x <= right; ++x)
                    EXPECT_EQ(ink(f, 'H', x, y), ink(f, 'H', left + right - x, y)) << "x " << x << ", y " << y;
        }
        dos::_unregisterfonts();
        EXPECT_EQ(dos::_registerfonts(path.c_str()), static_cast<int>(c.heights.size()));
        dos::_unregisterfonts();
    }
}

// Writes bytes to a scratch file and registers it.
int registerBytes(const std::vector<uint8_t>& bytes) {
    const std::string path = ::testing::TempDir() + "damaged.fon";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    dos::_unregisterfonts();
    const int r = dos::_registerfonts(path.c_str());
    dos::_unregisterfonts();
    std::remove(path.c_str());
    return r;
}

// Offsets within a .FON as its reader finds them.
struct Layout {
    size_t ne, table, fontInfo, fnt;
};
Layout layoutOf(const std::vector<uint8_t>& b) {
    Layout l{};
    l.ne = get16(b, mz::neOffset);
    l.table = l.ne + get16(b, l.ne + ne::resourceTable);
    const int shift = get16(b, l.table + res::alignShift);
    for (size_t p = l.table + res::firstType; get16(b, p + res::typeId) != 0;
         p += res::typeRecordSize + res::nameRecordSize * get16(b, p + res::typeCount)) {
        if (get16(b, p + res::typeId) == res::typeFont) {
            l.fontInfo = p + res::typeRecordSize;
            l.fnt = static_cast<size_t>(get16(b, l.fontInfo + res::nameOffset)) << shift;
        }
    }
    return l;
}

TEST(FontFile, DamagedFilesFailCleanly) {
    // The vector font, and raster fonts of versions 3 and 2.
    for (const std::string& path : {orvex::testing::modernFon, rasterFonts + "fixed.fon", rasterFonts + "vga.fon"}) {
        SCOPED_TRACE(path);
        const std::vector<uint8_t> good = readAll(path);
        ASSERT_FALSE(good.empty());
        const Layout l = layoutOf(good);
        ASSERT_NE(l.fnt, 0u);

        // Truncated anywhere from the stub to the last glyph.
        for (size_t cut : {size_t{0}, size_t{1}, size_t{0x3E}, l.ne + 10, l.table + 3, l.fontInfo + 5, l.fnt + 3,
                           l.fnt + 100, l.fnt + 200, good.size() / 2, good.size() - 20}) {
            SCOPED_TRACE("cut at " + std::to_string(cut));
            EXPECT_LT(registerBytes({good.begin(), good.begin() + static_cast<long>(cut)}), 0);
        }

        using Patch = void (*)(std::vector<uint8_t>&, const Layout&);
        const std::pair<const char*, Patch> patches[] = {
            {"NE header past the end", [](std::vector<uint8_t>& b, const Layout&) { put32(b, mz::neOffset, 0xFFFFFF00u); }},
            {"resource table past the end", [](std::vector<uint8_t>& b, const Layout& l) { put16(b, l.ne + ne::resourceTable, 0xFFF0); }},
            {"alignment shift too large", [](std::vector<uint8_t>& b, const Layout& l) { put16(b, l.table + res::alignShift, 40); }},
            {"font count past the end", [](std::vector<uint8_t>& b, const Layout& l) { put16(b, l.fontInfo - res::typeRecordSize + res::typeCount, 0x7FFF); }},
            {"zero font count", [](std::vector<uint8_t>& b, const Layout& l) { put16(b, l.fontInfo - res::typeRecordSize + res::typeCount, 0); }},
            {"font offset past the end", [](std::vector<uint8_t>& b, const Layout& l) { put16(b, l.fontInfo + res::nameOffset, 0xFFFF); }},
            {"zero resource length", [](std::vector<uint8_t>& b, const Layout& l) { put16(b, l.fontInfo + res::nameLength, 0); }},
            {"no end of the type list",
             [](std::vector<uint8_t>& b, const Layout& l) {
                 // Every type record from the table on claims no resources, up to the end.
                 for (size_t p = l.table + res::firstType; p + res::typeRecordSize <= b.size(); p += res::typeRecordSize) {
                     put16(b, p + res::typeId, 0x8001);
                     put16(b, p + res::typeCount, 0);
                 }
             }},
            {"type list pointing back at itself",
             [](std::vector<uint8_t>& b, const Layout& l) {
                 const size_t first = l.table + res::firstType;
                 put16(b, first + res::typeId, 2);
                 put16(b, first + res::typeCount, 0);
                 put16(b, first + res::typeRecordSize, 2);
             }},
            {"zero dfSize", [](std::vector<uint8_t>& b, const Layout& l) { put32(b, l.fnt + fnt::size, 0); }},
            {"dfSize past the end", [](std::vector<uint8_t>& b, const Layout& l) { put32(b, l.fnt + fnt::size, 0x7FFFFFFFu); }},
            {"unknown version", [](std::vector<uint8_t>& b, const Layout& l) { put16(b, l.fnt + fnt::version, 0x400); }},
            {"zero height", [](std::vector<uint8_t>& b, const Layout& l) { put16(b, l.fnt + fnt::pixHeight, 0); }},
            {"last char before first", [](std::vector<uint8_t>& b, const Layout& l) { b[l.fnt + fnt::lastChar] = 10; }},
            {"face name past the end", [](std::vector<uint8_t>& b, const Layout& l) { put32(b, l.fnt + fnt::face, 0x00FFFFFFu); }},
            {"glyph data past the end", [](std::vector<uint8_t>& b, const Layout& l) {
                 // Vector: the strokes' base offset; raster: the first glyph's
                 // bitmap, a DWORD in version 3, a WORD in version 2.
                 if (b[l.fnt + fnt::type] & fnt::typeVector) put32(b, l.fnt + fnt::bitsOffset, 0xFFFF0000u);
                 else if (get16(b, l.fnt + fnt::version) == 0x300) put32(b, l.fnt + fnt::headerSizeV3 + 2, 0xFFFF0000u);
                 else put16(b, l.fnt + fnt::headerSizeV2 + 2, 0xFFFF);
             }},
            {"glyph table entries past the end", [](std::vector<uint8_t>& b, const Layout& l) {
                 b[l.fnt + fnt::firstChar] = 0;
                 b[l.fnt + fnt::lastChar] = 255;
                 put32(b, l.fnt + fnt::size, 160);
             }},
        };
        for (const auto& [what, patch] : patches) {
            SCOPED_TRACE(what);
            std::vector<uint8_t> bad = good;
            patch(bad, l);
            EXPECT_LT(registerBytes(bad), 0);
        }
        EXPECT_GT(registerBytes(good), 0);
    }
    EXPECT_LT(dos::_registerfonts("/nonexistent/modern.fon"), 0);
}

TEST(FontFile, VectorStrokesDecodeMovesAndLines) {
    // A bare vector FNT with one glyph 'A': move to (2,3), line to (5,3), a
    // pen-up move by (0,4), a line back by (-3,0); and a second form where
    // a glyph's end points before its start.
    std::vector<uint8_t> b(fnt::headerSizeV1 + 2 * fnt::vectorEntrySize(true), 0);
    const std::vector<uint8_t> strokes = {fnt::penUp, 2, 3, 3, 0, fnt::penUp, 0, 4, 0xFD, 0};
    const size_t bits = b.size();
    b.insert(b.end(), strokes.begin(), strokes.end());
    const size_t face = b.size();
    for (char c : std::string("tiny")) b.push_back(static_cast<uint8_t>(c));
    b.push_back(0);
    orvex::testing::vectorHeader(b, 'A', 'A', 8);
    put32(b, fnt::face, static_cast<uint32_t>(face));
    put32(b, fnt::bitsOffset, static_cast<uint32_t>(bits));
    put16(b, fnt::headerSizeV1, 0);
    put16(b, fnt::headerSizeV1 + 2, 8);
    put16(b, fnt::headerSizeV1 + 4, static_cast<unsigned>(strokes.size()));

    std::vector<dos::fon::Font> fonts;
    ASSERT_EQ(dos::fon::parseFon(b.data(), b.size(), fonts), 1);
    const dos::fon::Font& f = fonts[0];
    EXPECT_EQ(f.face, "tiny");
    ASSERT_EQ(f.glyphFor('A').count, 4u);
    const dos::fon::StrokePoint want[] = {{2, 3, false}, {5, 3, true}, {5, 7, false}, {2, 7, true}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.strokes[i].x, want[i].x);
        EXPECT_EQ(f.strokes[i].y, want[i].y);
        EXPECT_EQ(f.strokes[i].draw, want[i].draw);
    }
    EXPECT_EQ(f.glyphFor('Z').advance, 8);  // outside the range: the default glyph

    put16(b, fnt::headerSizeV1, 12);  // starts after its end
    fonts.clear();
    EXPECT_LT(dos::fon::parseFon(b.data(), b.size(), fonts), 0);
    EXPECT_TRUE(fonts.empty());
}

TEST(FontFile, OverlappingDataCannotMultiplyMemory) {
    // 400 FONT resources share one font of 30000 stroke points: a 65 KB file
    // that would decode to some 70 MB, or with more resources to any size.
    std::vector<uint8_t> strokes;
    for (int i = 0; i < 30000; ++i) strokes.insert(strokes.end(), {1, 0});
    const std::vector<uint8_t> font = vectorFnt('A', 'A', strokes, 8, 8);
    constexpr int resources = 400;
    constexpr size_t fntAt = 0x90 + 12 * resources;
    std::vector<uint8_t> fon(fntAt, 0);
    constexpr size_t neAt = 0x40, table = 0x80;  // resource table at 0x80, alignment shift 0
    put16(fon, 0, mz::magic);
    put32(fon, mz::neOffset, neAt);
    put16(fon, neAt, ne::magic);
    put16(fon, neAt + ne::resourceTable, table - neAt);
    put16(fon, table + res::firstType + res::typeId, res::typeFont);
    put16(fon, table + res::firstType + res::typeCount, resources);
    const size_t names = table + res::firstType + res::typeRecordSize;
    for (size_t entry = names; entry < names + res::nameRecordSize * resources; entry += res::nameRecordSize) {
        put16(fon, entry + res::nameOffset, static_cast<unsigned>(fntAt));
        put16(fon, entry + res::nameLength, static_cast<unsigned>(font.size()));
    }
    fon.insert(fon.end(), font.begin(), font.end());

    std::vector<dos::fon::Font> fonts;
    EXPECT_EQ(dos::fon::parseFon(fon.data(), fon.size(), fonts), dos::fon::errTooLarge);
    EXPECT_TRUE(fonts.empty());
}

TEST(FontFile, HugeSizesAndAdvancesStayWithinCoordinates) {
    // A grid one unit wide on average with a 65535-unit glyph: at the largest
    // sizes the advance stops at the largest coordinate, and the pen wraps
    // as a 16-bit coordinate.
    const std::vector<uint8_t> font = vectorFnt('A', 'A', {fnt::penUp, 0, 0, 127, 9}, 65535, 1);
    const std::string path = ::testing::TempDir() + "huge.fon";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
    }
    dos::headless::reset();
    dos::_unregisterfonts();
    dos::_setvideomode(dos::modeVga640x480x16);
    ASSERT_EQ(dos::_registerfonts(path.c_str()), 1);
    std::remove(path.c_str());
    for (const char* options : {"h99999 w99999", "w4000000000", "h99999"}) {
        SCOPED_TRACE(options);
        ASSERT_EQ(dos::_setfont(options), 0);
        dos::_moveto(0, 0);
        dos::_outgtext("A");
        EXPECT_EQ(dos::_getcurrentposition().x, 32767);
        dos::_outgtext("A");
        EXPECT_EQ(dos::_getcurrentposition().x, -2);
        EXPECT_EQ(dos::_getgtextextent("AA"), -2);
    }
    EXPECT_FALSE(orvex::testing::litPixels().empty());
    dos::_unregisterfonts();
    dos::_setvideomode(dos::modeAtStart);
}

// A vector FNT may end exactly where its glyph table does; one byte less of
// the table, or the whole closing entry missing, is a truncated file, even
// when the bytes past the FNT's end would complete it.
TEST(FontFile, VectorGlyphTableMayEndTheFile) {
    using namespace orvex::testing;
    for (const bool proportional : {true, false}) {
        SCOPED_TRACE(proportional ? "proportional" : "fixed pitch");
        const std::vector<uint8_t> whole = fntEndingAtItsTable(proportional);
        std::vector<dos::fon::Font> fonts;
        ASSERT_EQ(dos::fon::parseFon(whole.data(), whole.size(), fonts), 1);
        const dos::fon::Font& f = fonts[0];
        EXPECT_EQ(f.face, "");
        EXPECT_EQ(f.glyphFor('A').count, 0u);
        ASSERT_EQ(f.glyphFor(tableEndGlyph).count, 2u);
        EXPECT_EQ(f.strokes[f.glyphFor(tableEndGlyph).first + 1].x, 5);
        EXPECT_EQ(f.glyphFor(tableEndGlyph).advance, tableEndAdvance);

        for (const size_t cut : {size_t{1}, fnt::vectorEntrySize(proportional)}) {
            SCOPED_TRACE("table short by " + std::to_string(cut));
            std::vector<uint8_t> shorter = whole;
            put32(shorter, fnt::size, static_cast<uint32_t>(whole.size() - cut));
            fonts.clear();
            EXPECT_EQ(dos::fon::parseFon(shorter.data(), whole.size() - cut, fonts), dos::fon::errTruncated);
            EXPECT_TRUE(fonts.empty());
        }
    }
}

}  // namespace
