// .FON container and FNT resource reader. All offsets are checked against
// the bytes given before they are read; sizes are computed in 64 bits so no
// sum can wrap.
#include "graphics/internal/fon_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace dos::fon {
namespace {

// A bounds-checked little-endian view of some bytes.
struct Bytes {
    const uint8_t* data;
    uint64_t size;

    bool has(uint64_t off, uint64_t len) const { return off <= size && len <= size - off; }
    uint8_t u8(uint64_t off) const { return data[off]; }
    uint16_t u16(uint64_t off) const { return get16(data + off); }
    uint32_t u32(uint64_t off) const { return get32(data + off); }
};

constexpr uint64_t maxFileSize = 16u << 20;  // far beyond any real font file
// Decoded glyph data one file may expand to. Any number of FONT resources may
// point at the same bytes, so a small damaged file could otherwise claim far
// more memory than it holds; real font files decode to a tiny fraction of this.
constexpr uint64_t maxDecodedBytes = 64u << 20;

uint64_t headerSize(uint16_t version) {
    switch (version) {
    case 0x100: return fnt::headerSizeV1;
    case 0x200: return fnt::headerSizeV2;
    case 0x300: return fnt::headerSizeV3;
    default: return 0;
    }
}

// Vector strokes: per glyph, a run of (dx, dy) pairs; a lone marker value
// lifts the pen for the one pair after it. Coordinates are bytes unless the
// grid is larger than 128, then words.
int parseStrokes(const Bytes& bytes, uint64_t tableOff, uint64_t bitsOff, Font& font, uint64_t& budget) {
    const int chars = font.lastChar - font.firstChar + 1;
    const bool proportional = font.pixWidth == 0;
    const uint64_t entrySize = fnt::vectorEntrySize(proportional);
    const bool wide = font.pixHeight > 128 || font.maxWidth > 128;
    const uint64_t coordSize = wide ? 2 : 1;
    if (!bytes.has(tableOff, entrySize * (chars + 1))) return errTruncated;
    if (!bytes.has(bitsOff, 0)) return errTruncated;

    font.glyphs.resize(chars);
    for (int i = 0; i < chars; ++i) {
        const uint64_t e = tableOff + entrySize * i;
        const uint64_t start = bitsOff + bytes.u16(e);
        const uint64_t end = bitsOff + bytes.u16(e + entrySize);
        if (end < start) return errInconsistent;
        if (!bytes.has(start, end - start)) return errTruncated;
        const uint64_t most = (end - start) / (2 * coordSize) * sizeof(StrokePoint);
        if (most > budget) return errTooLarge;
        Glyph& g = font.glyphs[i];
        g.advance = proportional ? bytes.u16(e + 2) : font.pixWidth;
        g.first = static_cast<uint32_t>(font.strokes.size());

        auto coord = [&](uint64_t at) -> int {
            return wide ? static_cast<int16_t>(bytes.u16(at)) : static_cast<int8_t>(bytes.u8(at));
        };
        const int marker = wide ? -32768 : -128;
        int x = 0, y = 0;
        bool penUp = false;
        for (uint64_t p = start; p < end;) {
            if (end - p < coordSize) return errInconsistent;
            if (coord(p) == marker) {
                penUp = true;
                p += coordSize;
                continue;
            }
            if (end - p < 2 * coordSize) return errInconsistent;
            x += coord(p);
            y += coord(p + coordSize);
            p += 2 * coordSize;
            if (x < -32768 || x > 32767 || y < -32768 || y > 32767) return errInconsistent;
            font.strokes.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), !penUp});
            penUp = false;
        }
        g.count = static_cast<uint32_t>(font.strokes.size()) - g.first;
        budget -= g.count * sizeof(StrokePoint);
    }
    return 0;
}

// Raster glyphs (versions 2 and 3): a table of (width, offset from the FNT's
// start); each bitmap is ceil(width / 8) byte columns of pixHeight rows. The
// FNT is kept whole and glyphs point into it.
int parseBitmaps(const Bytes& bytes, uint64_t tableOff, Font& font, uint64_t& budget) {
    const int chars = font.lastChar - font.firstChar + 1;
    const bool v3 = font.version == 0x300;
    const uint64_t entrySize = fnt::rasterEntrySize(v3);
    if (!bytes.has(tableOff, entrySize * chars)) return errTruncated;

    font.glyphs.resize(chars);
    for (int i = 0; i < chars; ++i) {
        const uint64_t e = tableOff + entrySize * i;
        const uint16_t width = bytes.u16(e);
        const uint64_t off = v3 ? bytes.u32(e + 2) : bytes.u16(e + 2);
        const uint64_t bitmapSize = static_cast<uint64_t>((width + 7) / 8) * font.pixHeight;
        if (!bytes.has(off, bitmapSize)) return errTruncated;
        font.glyphs[i].advance = width;
        font.glyphs[i].first = static_cast<uint32_t>(off);
    }
    if (bytes.size > budget) return errTooLarge;
    budget -= bytes.size;
    font.bits.assign(bytes.data, bytes.data + bytes.size);
    return 0;
}

// parseFnt, drawing the decoded glyph data from a budget shared by the fonts
// of one file.
int parseFntWithin(const uint8_t* data, size_t size, Font& font, uint64_t& budget) {
    Bytes all{data, size};
    if (!all.has(0, fnt::size + 4)) return errTruncated;
    const uint16_t version = all.u16(fnt::version);
    const uint64_t header = headerSize(version);
    if (header == 0) return errFormat;
    const uint64_t dfSize = all.u32(fnt::size);
    if (dfSize < header) return errInconsistent;
    if (dfSize > all.size) return errTruncated;
    const Bytes bytes{data, dfSize};

    font = Font{};
    font.version = version;
    const uint16_t type = bytes.u16(fnt::type);
    if (type & fnt::typeBitsInMemory) return errFormat;  // bitmaps at a memory address, not in the file
    font.vector = type & fnt::typeVector;
    font.points = bytes.u16(fnt::points);
    font.ascent = bytes.u16(fnt::ascent);
    font.italic = bytes.u8(fnt::italic);
    font.weight = bytes.u16(fnt::weight);
    font.charSet = bytes.u8(fnt::charSet);
    font.pixWidth = bytes.u16(fnt::pixWidth);
    font.pixHeight = bytes.u16(fnt::pixHeight);
    font.pitchAndFamily = bytes.u8(fnt::pitchAndFamily);
    font.avgWidth = bytes.u16(fnt::avgWidth);
    font.maxWidth = bytes.u16(fnt::maxWidth);
    font.firstChar = bytes.u8(fnt::firstChar);
    font.lastChar = bytes.u8(fnt::lastChar);
    if (font.pixHeight == 0 || font.lastChar < font.firstChar) return errInconsistent;
    if (font.vector && font.avgWidth == 0) return errInconsistent;
    const int defaultChar = font.firstChar + bytes.u8(fnt::defaultChar);
    font.defaultChar = static_cast<uint8_t>(defaultChar <= font.lastChar ? defaultChar : font.firstChar);

    const uint64_t faceOff = bytes.u32(fnt::face);
    if (faceOff < header || faceOff >= bytes.size) return errTruncated;
    for (uint64_t p = faceOff; p < bytes.size && bytes.u8(p) != 0; ++p) font.face.push_back(static_cast<char>(bytes.u8(p)));

    if (font.vector) return parseStrokes(bytes, header, bytes.u32(fnt::bitsOffset), font, budget);
    if (version == 0x100) return errFormat;  // single-strike raster fonts are not read
    return parseBitmaps(bytes, header, font, budget);
}

}  // namespace

int parseFnt(const uint8_t* data, size_t size, Font& font) {
    uint64_t budget = maxDecodedBytes;
    return parseFntWithin(data, size, font, budget);
}

int parseFon(const uint8_t* data, size_t size, std::vector<Font>& out) {
    const Bytes file{data, size};
    if (file.has(0, 2) && file.u16(0) == mz::magic) {
        // MZ stub, then the NE header; the resource table offset is relative to it.
        if (!file.has(mz::neOffset, 4)) return errTruncated;
        const uint64_t neAt = file.u32(mz::neOffset);
        if (!file.has(neAt, ne::headerSize)) return errTruncated;
        if (file.u16(neAt) != ne::magic) return errFormat;
        const uint64_t table = neAt + file.u16(neAt + ne::resourceTable);
        if (!file.has(table, 2)) return errTruncated;
        const unsigned shift = file.u16(table + res::alignShift);
        if (shift > 16) return errFormat;

        std::vector<Font> fonts;
        uint64_t budget = maxDecodedBytes;
        // The type list only runs forwards (each record is at least 8 bytes),
        // so it ends at its zero type or at the end of the file.
        for (uint64_t p = table + res::firstType;;) {
            if (!file.has(p, 2)) return errTruncated;
            const uint16_t type = file.u16(p + res::typeId);
            if (type == 0) break;
            if (!file.has(p, res::typeRecordSize)) return errTruncated;
            const uint64_t count = file.u16(p + res::typeCount);
            p += res::typeRecordSize;
            if (!file.has(p, res::nameRecordSize * count)) return errTruncated;
            if (type == res::typeFont) {
                for (uint64_t k = 0; k < count; ++k) {
                    const uint64_t info = p + res::nameRecordSize * k;
                    const uint64_t off = static_cast<uint64_t>(file.u16(info + res::nameOffset)) << shift;
                    const uint64_t len = static_cast<uint64_t>(file.u16(info + res::nameLength)) << shift;
                    if (len == 0) return errInconsistent;
                    if (!file.has(off, len)) return errTruncated;
                    Font font;
                    if (int r = parseFntWithin(data + off, len, font, budget); r < 0) return r;
                    fonts.push_back(std::move(font));
                }
            }
            p += res::nameRecordSize * count;
        }
        if (fonts.empty()) return errNoFonts;
        const int n = static_cast<int>(fonts.size());
        for (Font& f : fonts) out.push_back(std::move(f));
        return n;
    }
    // A bare FNT resource.
    Font font;
    if (int r = parseFnt(data, size, font); r < 0) return r;
    out.push_back(std::move(font));
    return 1;
}

// Only a regular file is read. The open does not wait, so a FIFO (or a
// device) under the font's name is refused at once rather than waited on.
int readFonFile(const char* path, std::vector<Font>& out) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errOpen;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return errFormat;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> f(fdopen(fd, "rb"), std::fclose);
    if (!f) {
        close(fd);
        return errOpen;
    }
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, f.get())) > 0;) {
        data.insert(data.end(), chunk, chunk + got);
        if (data.size() > maxFileSize) return errFormat;
    }
    return parseFon(data.data(), data.size(), out);
}

}  // namespace dos::fon
