// Font registration, selection by option string, and text output in vector
// (stroke) and raster faces.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/internal/adapter.h"
#include "graphics/internal/drawing.h"
#include "graphics/internal/fon_file.h"
#include "graphics/internal/program_identity.h"
#include "graphics/internal/text_events.h"
#include <orvex/library.h>

namespace dos {
namespace {

std::vector<fon::Font> registeredFonts;
std::vector<std::string> fontFiles;  // the file each registered font came from

// The font in force: its index and, for a vector face, the cell size it was
// scaled to. advance[] holds each code's pen step in pixels.
struct Selection {
    int index = -1;
    int width = 0, height = 0;
    int advance[256] = {};
};
Selection selected;

// Pixel coordinates are 16-bit: sizes and advances stop at the largest one,
// so scaled strokes and pen steps stay within int.
constexpr int maxCoordinate = 32767;

struct FontOptions {
    bool hasFace = false;
    std::string face;
    int height = 0, width = 0;
    bool bestFit = false;
};

// Option letters in any order and case, separated by blanks: t'name', hN,
// wN, b. Other letters are skipped.
FontOptions parseOptions(const char* s) {
    FontOptions o;
    auto number = [&](const char*& p) {
        long v = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            v = std::min(v * 10 + (*p - '0'), static_cast<long>(maxCoordinate));
            ++p;
        }
        return static_cast<int>(v);
    };
    for (const char* p = s; *p;) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p++)));
        if (c == 't' && *p == '\'') {
            const char* end = ++p;
            while (*end && *end != '\'') ++end;
            o.hasFace = true;
            o.face.assign(p, end);
            p = *end ? end + 1 : end;
        } else if (c == 'h') {
            o.height = number(p);
        } else if (c == 'w') {
            o.width = number(p);
        } else if (c == 'b') {
            o.bestFit = true;
        }
    }
    return o;
}

bool sameFace(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Cell height and average width a font takes for the requested sizes: a
// vector face scales to any size (a missing dimension keeps the grid's
// proportions), a raster face has its own.
void cellFor(const fon::Font& f, const FontOptions& o, int& width, int& height) {
    if (!f.vector) {
        width = f.avgWidth;
        height = f.pixHeight;
        return;
    }
    height = o.height;
    width = o.width;
    if (height == 0 && width == 0) {
        height = f.pixHeight;
        width = f.avgWidth;
    } else if (height == 0) {
        height = fon::scaledAdvance(f.pixHeight, width, f.avgWidth);
    } else if (width == 0) {
        width = fon::scaledAdvance(f.avgWidth, height, f.pixHeight);
    }
    height = std::min(height, maxCoordinate);
    width = std::min(width, maxCoordinate);
}

// A glyph's point (gx along the text, gy down the glyph) relative to the
// pen, turned to the text's direction (_setgtextvector).
void turned(int gx, int gy, int& x, int& y) {
    const detail::DrawingState& d = detail::adapter().drawing;
    if (d.textVectorX == 1) {
        x = gx;
        y = gy;
        return;
    }
    x = gx * d.textVectorX + gy * d.textVectorY;
    y = -gx * d.textVectorY + gy * d.textVectorX;
}

void drawVectorGlyph(const fon::Font& f, const fon::Glyph& g, int penX, int penY) {
    const double sx = static_cast<double>(selected.width) / f.avgWidth;
    const double sy = static_cast<double>(selected.height) / f.pixHeight;
    // Endpoints are rounded before drawing, so a stroke covers the same
    // pixels wherever it starts and text drawn again covers itself exactly.
    int lastX = penX, lastY = penY;
    for (uint32_t i = 0; i < g.count; ++i) {
        const fon::StrokePoint& pt = f.strokes[g.first + i];
        int dx = 0, dy = 0;
        turned(fon::scaledCoordinate(pt.x, sx), fon::scaledCoordinate(pt.y, sy), dx, dy);
        const int x = penX + dx;
        const int y = penY + dy;
        if (pt.draw) detail::drawLine(lastX, lastY, x, y);
        lastX = x;
        lastY = y;
    }
}

void drawRasterGlyph(const fon::Font& f, const fon::Glyph& g, int penX, int penY) {
    const detail::Adapter& a = detail::adapter();
    const int left = a.viewport.x1 + penX, top = a.viewport.y1 + penY;
    for (int x = 0; x < g.advance; ++x) {
        const uint8_t* column = &f.bits[g.first + static_cast<size_t>(x / 8) * f.pixHeight];
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
        for (int y = 0; y < f.pixHeight; ++y)
            if (column[y] & mask) {
                int dx = 0, dy = 0;
                turned(x, y, dx, dy);
                detail::plotScreen(left + dx, top + dy, a.colour);
            }
    }
}

}  // namespace

// A bare file name is looked for in the program's font search path (by
// default the current directory, then its data folder), up to the first
// folder where a file of that name can be opened.
int16_t _registerfonts(const char* path) {
    std::vector<fon::Font> fonts;
    int n = fon::errOpen;
    if (!path || !*path || std::strchr(path, '/')) {
        n = fon::readFonFile(path, fonts);
    } else {
        for (const std::string& folder : detail::fontSearchFolders()) {
            n = fon::readFonFile(folder == "." ? path : (folder + "/" + path).c_str(), fonts);
            if (n != fon::errOpen) break;
        }
    }
    if (n < 0) return static_cast<int16_t>(n);
    for (fon::Font& f : fonts) registeredFonts.push_back(std::move(f));
    fontFiles.resize(registeredFonts.size(), path);
    return static_cast<int16_t>(n);
}

void _unregisterfonts() {
    registeredFonts.clear();
    registeredFonts.shrink_to_fit();
    fontFiles.clear();
    selected = Selection{};
}

// Picks, among the fonts of the requested face (any face if none is given),
// a vector face or a raster face of the exact size; with best fit, failing
// those, the raster size nearest to the request.
int16_t _setfont(const char* options) {
    const FontOptions o = parseOptions(options ? options : "");
    int best = -1;
    long bestDistance = 0;
    for (size_t i = 0; i < registeredFonts.size(); ++i) {
        const fon::Font& f = registeredFonts[i];
        if (o.hasFace && !sameFace(f.face, o.face)) continue;
        long distance = 0;
        if (!f.vector) {
            if (o.height) distance += std::labs(static_cast<long>(f.pixHeight) - o.height);
            if (o.width) distance += std::labs(static_cast<long>(f.avgWidth) - o.width);
            if (distance != 0 && !o.bestFit) continue;
        }
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    if (best < 0) return -1;

    const fon::Font& f = registeredFonts[best];
    selected.index = best;
    cellFor(f, o, selected.width, selected.height);
    for (int code = 0; code < 256; ++code) {
        const fon::Glyph& g = f.glyphFor(static_cast<uint8_t>(code));
        const int advance = f.vector ? fon::scaledAdvance(g.advance, selected.width, f.avgWidth) : g.advance;
        selected.advance[code] = std::min(advance, maxCoordinate);
    }
    return static_cast<int16_t>(best);
}

// Each character moves the pen by its own rounded advance, so text drawn one
// character at a time ends where the same text drawn at once does. The pen's
// x wraps as a 16-bit coordinate.
void _outgtext(const char* text) {
    if (selected.index < 0 || !text) return;
    const fon::Font& f = registeredFonts[selected.index];
    detail::Adapter& a = detail::adapter();
    detail::noteTextDrawn(text, a.colour, a.viewport.x1 + a.penX, a.viewport.y1 + a.penY, _getgtextextent(text),
                          selected.height);
    for (const char* p = text; *p; ++p) {
        const uint8_t code = static_cast<uint8_t>(*p);
        const fon::Glyph& g = f.glyphFor(code);
        if (f.vector)
            drawVectorGlyph(f, g, a.penX, a.penY);
        else
            drawRasterGlyph(f, g, a.penX, a.penY);
        int dx = 0, dy = 0;
        turned(selected.advance[code], 0, dx, dy);
        a.penX = static_cast<int16_t>(a.penX + dx);
        a.penY = static_cast<int16_t>(a.penY + dy);
    }
}

int16_t _getgtextextent(const char* text) {
    if (selected.index < 0 || !text) return 0;
    int extent = 0;
    for (const char* p = text; *p; ++p) extent = static_cast<int16_t>(extent + selected.advance[static_cast<uint8_t>(*p)]);
    return static_cast<int16_t>(extent);
}

// What _getfontinfo reports of the font in force.
bool detail::selectedFontInfo(FontInfo& info) {
    if (selected.index < 0) return false;
    const fon::Font& f = registeredFonts[static_cast<size_t>(selected.index)];
    info.type = f.vector ? 1 : 0;
    info.ascent = f.vector ? fon::scaledAdvance(f.ascent, selected.height, f.pixHeight) : f.ascent;
    info.pixwidth = f.pixWidth == 0 ? 0 : selected.width;
    info.pixheight = selected.height;
    info.avgwidth = selected.width;
    info.filename[0] = 0;
    const std::string& file = fontFiles[static_cast<size_t>(selected.index)];
    file.copy(info.filename, sizeof info.filename - 1);
    info.filename[std::min(file.size(), sizeof info.filename - 1)] = 0;
    f.face.copy(info.facename, sizeof info.facename - 1);
    info.facename[std::min(f.face.size(), sizeof info.facename - 1)] = 0;
    return true;
}

}  // namespace dos
