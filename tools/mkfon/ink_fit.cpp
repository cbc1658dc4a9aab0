#include "tools/mkfon/ink_fit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "graphics/internal/fon_file.h"
#include "tools/mkfon/form_targets.h"
#include "tools/mkfon/width_fit.h"

namespace mkfon {
namespace {

using dos::fon::scaledCoordinate;

// A closed range of pixel columns or rows, relative to the pen.
struct Span {
    int lo = INT_MAX, hi = INT_MIN;
    bool empty() const { return lo > hi; }
    int size() const { return hi - lo + 1; }
};

// Where the glyph's ink may go, gathered over every bounded occurrence.
struct Limits {
    Span x{INT_MIN, INT_MAX}, y{INT_MIN, INT_MAX};
    int leftmost = INT_MIN;  // how far left a narrowed glyph may grow: clear of the glyph before it
    int rightmost = INT_MAX; // a moved mark's last column: a blank one before the glyph after it
    bool used = false;
    bool mark = false;       // a bracket or hyphen beside a blanked input: cut, never moved
};

// The label font's scale, pixels per grid unit.
struct Scale {
    double x, y;
};

// Whether point i ends or starts a line.
bool inks(const GridGlyph& g, size_t i) {
    return g.points[i].draw || (i + 1 < g.points.size() && g.points[i + 1].draw);
}

// Columns and rows of the pixels a glyph's strokes ink at a scale: every
// line's end points, the lines lying between them.
void inkOf(const GridGlyph& g, Scale s, Span& cols, Span& rows) {
    cols = rows = Span{};
    for (size_t i = 0; i < g.points.size(); ++i) {
        if (!inks(g, i)) continue;
        const int c = scaledCoordinate(g.points[i].x, s.x), r = scaledCoordinate(g.points[i].y, s.y);
        cols = {std::min(cols.lo, c), std::max(cols.hi, c)};
        rows = {std::min(rows.lo, r), std::max(rows.hi, r)};
    }
}

// The ink's new span inside the allowed one. Ink that reaches past the
// allowed end moves back by up to `shift` pixels, no further than `keep`,
// and is cut where it still reaches past; if that leaves less than three
// quarters of it, it grows back towards the other side as far as `room`.
Span fitted(Span ink, Span allowed, int shift, int keep, int room) {
    if (ink.lo >= allowed.lo && ink.hi <= allowed.hi) return ink;
    room = std::max(allowed.lo, room);
    Span out = ink;
    if (out.hi > allowed.hi) {
        const int by = std::clamp(out.lo - std::max(room, keep), 0, shift);
        out = {out.lo - by, out.hi - by};
    }
    out = {std::max(out.lo, allowed.lo), std::min(out.hi, allowed.hi)};
    const int least = (3 * ink.size() + 3) / 4;
    if (out.size() < least) out.lo = std::max(room, out.hi - least + 1);
    if (out.empty()) throw std::runtime_error("no room for a glyph's ink");
    return out;
}

// Grid coordinates that scale to pixel p: from first to last.
int firstUnitOf(int p, double scale) {
    int v = static_cast<int>(std::floor((p - 0.5) / scale)) - 1;
    while (scaledCoordinate(v, scale) < p) ++v;
    return v;
}
int lastUnitOf(int p, double scale) {
    int v = static_cast<int>(std::ceil((p + 0.5) / scale)) + 1;
    while (scaledCoordinate(v, scale) > p) --v;
    return v;
}

// Maps one coordinate of the glyph's points linearly, so that the inking
// points' extremes, which give the pixels `from`, give the pixels `to`: an
// end that stays keeps its grid unit, one that moves takes the outermost
// unit of its new pixel.
template <typename Member>
void remap(GridGlyph& g, Member member, Span from, Span to, double scale) {
    int a = INT_MAX, b = INT_MIN;
    for (size_t i = 0; i < g.points.size(); ++i) {
        if (!inks(g, i)) continue;
        a = std::min(a, g.points[i].*member);
        b = std::max(b, g.points[i].*member);
    }
    const int na = to.lo == from.lo ? a : firstUnitOf(to.lo, scale);
    const int nb = to.hi == from.hi ? b : lastUnitOf(to.hi, scale);
    for (HersheyPoint& p : g.points) {
        const double t = b == a ? 0.0 : static_cast<double>(p.*member - a) / (b - a);
        p.*member = static_cast<int>(std::lround(na + t * (nb - na)));
    }
}

bool same(Span a, Span b) { return a.lo == b.lo && a.hi == b.hi; }

}  // namespace

void fitInk(std::vector<GridGlyph>& glyphs, std::string* report) {
    auto glyph = [&](char c) -> GridGlyph& {
        const int code = static_cast<unsigned char>(c);
        if (code < firstChar || code > lastChar) throw std::runtime_error("a bounded text has a code the font lacks");
        return glyphs[code - firstChar];
    };
    const int avgWidth = glyph(static_cast<char>(averageWidthGlyph)).advance;
    const Scale scale{static_cast<double>(labelWidth) / avgWidth, static_cast<double>(labelHeight) / pixHeight};
    auto advanceOf = [&](char c) { return dos::fon::scaledAdvance(glyph(c).advance, labelWidth, avgWidth); };
    auto widthOf = [&](std::string_view text) {
        int w = 0;
        for (char c : text) w += advanceOf(c);
        return w;
    };

    std::vector<Limits> limits(glyphs.size());
    for (const InkBound& bound : inkBounds) {
        int pen = bound.x;
        int before = INT_MIN;  // the ink's right edge of the glyph before, on the screen
        for (char c : bound.text) {
            if (bound.eachAlone) {
                pen = bound.x;
                before = INT_MIN;
            }
            const GridGlyph& g = glyph(c);
            Span cols, rows;
            inkOf(g, scale, cols, rows);
            if (!cols.empty()) {
                Limits& l = limits[static_cast<size_t>(static_cast<unsigned char>(c) - firstChar)];
                l.used = true;
                l.x = {std::max(l.x.lo, bound.box.x1 - pen), std::min(l.x.hi, bound.box.x2 - pen)};
                l.y = {std::max(l.y.lo, bound.box.y1 - bound.y), std::min(l.y.hi, bound.box.y2 - bound.y)};
                if (before != INT_MIN) l.leftmost = std::max(l.leftmost, before + 1 - pen);
                before = pen + cols.hi;
            }
            pen += advanceOf(c);
        }
    }

    // No ink of a label line in an area its field blanks: the mark before
    // the area ends left of it, the mark after it starts right of it, and a
    // mark that moves keeps a blank column before the glyph after it. A
    // closing mark whose whole cell lies in the area (the area reaches past
    // the blanks before it) cannot be kept clear and is left as it is.
    char line[160];
    auto markLimits = [&](char c) -> Limits& {
        Limits& l = limits[static_cast<size_t>(static_cast<unsigned char>(c) - firstChar)];
        l.used = l.mark = true;
        return l;
    };
    for (const LabelOpener& o : labelOpeners) {
        const int pen = labelX + widthOf(o.before);
        Limits& l = markLimits(o.opener);
        l.x.hi = std::min(l.x.hi, o.clearedLeft - 1 - pen);
    }
    for (const LabelCloser& c : labelClosers) {
        const int pen = labelX + widthOf(c.before);
        if (pen + advanceOf(c.closer) - 1 <= c.clearedRight) {
            if (report) {
                std::snprintf(line, sizeof line, "ink '%c' of %s lies in its blanked area, up to %d\n", c.closer,
                              c.field, c.clearedRight);
                *report += line;
            }
            continue;
        }
        Limits& l = markLimits(c.closer);
        l.x.lo = std::max(l.x.lo, c.clearedRight + 1 - pen);
        if (c.after != 0) {
            Span cols, rows;
            inkOf(glyph(c.after), scale, cols, rows);
            if (!cols.empty()) l.rightmost = std::min(l.rightmost, advanceOf(c.closer) + cols.lo - 2);
        }
    }

    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (!limits[i].used) continue;
        GridGlyph& g = glyphs[i];
        Span cols, rows;
        inkOf(g, scale, cols, rows);
        // A glyph keeps its top, and moves no closer than a pixel to the pen
        // unless it would lose more than a quarter of its width.
        Span allowed = limits[i].x;
        if (limits[i].mark && !(cols.lo >= allowed.lo && cols.hi <= allowed.hi))
            allowed.hi = std::min(allowed.hi, limits[i].rightmost);
        const Span newCols = fitted(cols, allowed, limits[i].mark ? 0 : 1, 1, limits[i].leftmost);
        const Span newRows = fitted(rows, limits[i].y, 0, INT_MIN, INT_MIN);
        if (same(newCols, cols) && same(newRows, rows)) continue;
        if (!same(newCols, cols)) remap(g, &HersheyPoint::x, cols, newCols, scale.x);
        if (!same(newRows, rows)) remap(g, &HersheyPoint::y, rows, newRows, scale.y);
        Span gotCols, gotRows;
        inkOf(g, scale, gotCols, gotRows);
        if (!same(gotCols, newCols) || !same(gotRows, newRows))
            throw std::runtime_error("narrowed ink does not land on its pixels");
        if (report) {
            std::snprintf(line, sizeof line, "ink '%c' advance %d px: columns %d..%d -> %d..%d, rows %d..%d -> %d..%d\n",
                          static_cast<int>(i) + firstChar, advanceOf(static_cast<char>(i + firstChar)), cols.lo,
                          cols.hi, newCols.lo, newCols.hi, rows.lo, rows.hi, newRows.lo, newRows.hi);
            *report += line;
        }
    }
}

}  // namespace mkfon
