#include "tools/mkfon/width_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "tools/mkfon/form_targets.h"
#include "tools/mkfon/modern_font.h"

namespace mkfon {
namespace {

// What a term asks of a text's pen advance (in label pixels, from labelX):
// to reach the target (a label's input start), to stay within it (a whole
// line: only going past counts), to reach it with the closing mark's left
// ink offset added (only falling short counts), or to stay within it with
// the opening mark's right ink offset added (only going past counts).
enum class TermKind { start, line, closer, opener };

// One term of the fit.
struct Term {
    TermKind kind;
    std::vector<int> counts{};  // occurrences of each fitted glyph
    double target = 0;
    double weight = 1;
    int closer = -1;            // fitted index of the closing or opening mark, or -1
    double closerFixedInk = 0;  // ink offset when the mark is not fitted
};

struct Problem {
    std::vector<int> codes;      // fitted glyph codes
    std::vector<double> natural; // natural advance in label pixels
    std::vector<double> inkLeft; // natural left ink offset in label pixels
    std::vector<double> inkRight; // natural right ink offset in label pixels
    std::vector<int> least;      // narrowest advance: the ink's width, so neighbours never overlap
    std::vector<Term> terms;
    double smoothing = 0.05;     // pull towards natural widths
};

// Ink left inside a blanked input is lost at the first character typed, a
// closing mark modelled short of its edge only looks so (the ink fit moves
// it): the opening marks weigh far more.
constexpr double openerWeight = 100;

constexpr double labelPixelsPerHershey = static_cast<double>(gridScale) / unitsPerLabelPixel;

int fittedIndex(Problem& pb, const std::vector<HersheyGlyph>& hershey, char c) {
    const int code = static_cast<unsigned char>(c);
    for (size_t i = 0; i < pb.codes.size(); ++i)
        if (pb.codes[i] == code) return static_cast<int>(i);
    pb.codes.push_back(code);
    const HersheyGlyph& g = hershey[code - firstChar];
    pb.natural.push_back((g.right - g.left) * labelPixelsPerHershey);
    int minX = g.right, maxX = g.left;
    for (const HersheyPoint& p : g.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    pb.inkLeft.push_back((minX - g.left) * labelPixelsPerHershey);
    pb.inkRight.push_back((maxX - g.left) * labelPixelsPerHershey);
    pb.least.push_back(std::max(1, static_cast<int>(std::ceil((maxX - minX) * labelPixelsPerHershey))));
    for (Term& t : pb.terms) t.counts.resize(pb.codes.size(), 0);
    return static_cast<int>(pb.codes.size()) - 1;
}

Term textTerm(Problem& pb, const std::vector<HersheyGlyph>& hershey, std::string_view text, TermKind kind) {
    std::vector<int> idx;
    for (char c : text) idx.push_back(fittedIndex(pb, hershey, c));
    Term t{.kind = kind};
    t.counts.assign(pb.codes.size(), 0);
    for (int i : idx) ++t.counts[i];
    return t;
}

// Left ink offset of a closing mark whose advance is a pixels: its margin
// box is centred in the advance.
double closerInk(const Problem& pb, int i, double a) { return pb.inkLeft[i] + (a - pb.natural[i]) / 2; }
double openerInk(const Problem& pb, int i, double a) { return pb.inkRight[i] + (a - pb.natural[i]) / 2; }

// The mark's ink offset a closing or opening term adds to its pen.
double markInk(const Problem& pb, const Term& t, const std::vector<int>& px) {
    if (t.closer < 0) return t.closerFixedInk;
    return t.kind == TermKind::opener ? openerInk(pb, t.closer, px[t.closer]) : closerInk(pb, t.closer, px[t.closer]);
}

double cost(const Problem& pb, const std::vector<int>& px) {
    double c = 0;
    for (const Term& t : pb.terms) {
        double pen = 0;
        for (size_t i = 0; i < px.size(); ++i) pen += static_cast<double>(t.counts[i]) * px[i];
        if (t.kind == TermKind::line) {
            if (pen > t.target) c += t.weight * (pen - t.target) * (pen - t.target);
        } else if (t.kind == TermKind::closer) {
            const double shortBy = t.target - (pen + markInk(pb, t, px));
            if (shortBy > 0) c += t.weight * shortBy * shortBy;
        } else if (t.kind == TermKind::opener) {
            const double pastBy = pen + markInk(pb, t, px) - t.target;
            if (pastBy > 0) c += t.weight * pastBy * pastBy;
        } else {
            c += t.weight * (pen - t.target) * (pen - t.target);
        }
    }
    for (size_t i = 0; i < px.size(); ++i) c += pb.smoothing * (px[i] - pb.natural[i]) * (px[i] - pb.natural[i]);
    return c;
}


// Real-valued least squares over the start terms, the smoothing and the
// closing terms that are short, by the normal equations; a few rounds settle
// which closing terms are active. The integer descent starts from it.
std::vector<double> leastSquares(const Problem& pb) {
    const size_t n = pb.codes.size();
    std::vector<double> x = pb.natural;
    if (n == 0 || n > 255) return x;
    for (int round = 0; round < 8; ++round) {
        std::vector<std::vector<double>> m(n);
        for (std::vector<double>& row : m) row.assign(n + 1, 0);
        for (size_t i = 0; i < n; ++i) {
            m[i][i] += pb.smoothing;
            m[i][n] += pb.smoothing * pb.natural[i];
        }
        for (const Term& t : pb.terms) {
            std::vector<double> row(t.counts.begin(), t.counts.end());
            double target = t.target;
            if (t.kind == TermKind::line) {
                double reached = 0;
                for (size_t i = 0; i < n; ++i) reached += row[i] * x[i];
                if (reached <= target) continue;
            } else if (t.kind == TermKind::closer || t.kind == TermKind::opener) {
                const bool opener = t.kind == TermKind::opener;
                double ink = t.closerFixedInk;
                if (t.closer >= 0) {
                    row[t.closer] += 0.5;
                    ink = (opener ? pb.inkRight[t.closer] : pb.inkLeft[t.closer]) - pb.natural[t.closer] / 2;
                }
                target -= ink;
                double reached = 0;
                for (size_t i = 0; i < n; ++i) reached += row[i] * x[i];
                if (opener ? reached <= target : reached >= target) continue;
            }
            for (size_t i = 0; i < n; ++i)
                for (size_t j = 0; j <= n; ++j) m[i][j] += t.weight * row[i] * (j < n ? row[j] : target);
        }
        for (size_t c = 0; c < n; ++c) {
            size_t pivot = c;
            for (size_t r = c + 1; r < n; ++r)
                if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
            std::swap(m[c], m[pivot]);
            for (size_t r = 0; r < n; ++r) {
                if (r == c) continue;
                const double f = m[r][c] / m[c][c];
                for (size_t j = c; j <= n; ++j) m[r][j] -= f * m[c][j];
            }
        }
        for (size_t i = 0; i < n; ++i) x[i] = m[i][n] / m[i][i];
    }
    return x;
}

// Integer descent: single steps of one pixel, then trades of a pixel
// between two glyphs, until neither lowers the cost. Only the glyphs marked
// movable change.
void descend(const Problem& pb, std::vector<int>& px, const std::vector<bool>& movable) {
    double best = cost(pb, px);
    for (bool improved = true; improved;) {
        improved = false;
        for (size_t a = 0; a < px.size(); ++a) {
            if (!movable[a]) continue;
            for (int d : {1, -1}) {
                px[a] += d;
                const double c = cost(pb, px);
                if (c < best - 1e-12 && px[a] >= pb.least[a]) {
                    best = c;
                    improved = true;
                } else {
                    px[a] -= d;
                }
            }
        }
        for (size_t a = 0; a < px.size(); ++a) {
            for (size_t b = 0; b < px.size(); ++b) {
                if (a == b || !movable[a] || !movable[b] || px[b] <= pb.least[b]) continue;
                ++px[a];
                --px[b];
                const double c = cost(pb, px);
                if (c < best - 1e-12) {
                    best = c;
                    improved = true;
                } else {
                    --px[a];
                    ++px[b];
                }
            }
        }
    }
}

}  // namespace

std::vector<int> fitAdvances(const std::vector<HersheyGlyph>& hershey, std::string* report) {
    Problem pb;
    for (const LabelStart& s : labelStarts) {
        Term t = textTerm(pb, hershey, s.prefix, TermKind::start);
        t.target = s.inputX - labelX;
        pb.terms.push_back(std::move(t));
    }
    for (const char* line : labelLines) {
        Term t = textTerm(pb, hershey, line, TermKind::line);
        t.target = panelRight + 1 - labelX;
        pb.terms.push_back(std::move(t));
    }
    for (const LabelCloser& s : labelClosers) {
        Term t = textTerm(pb, hershey, s.before, TermKind::closer);
        // The mark's first lit column must be right of the cleared edge.
        t.target = s.clearedRight + 0.5 - labelX;
        const int code = static_cast<unsigned char>(s.closer);
        for (size_t i = 0; i < pb.codes.size(); ++i)
            if (pb.codes[i] == code) t.closer = static_cast<int>(i);
        if (t.closer < 0) {
            const HersheyGlyph& g = hershey[code - firstChar];
            int minX = g.right;
            for (const HersheyPoint& p : g.points) minX = std::min(minX, p.x);
            t.closerFixedInk = (minX - g.left) * labelPixelsPerHershey;
        }
        pb.terms.push_back(std::move(t));
    }
    for (Term& t : pb.terms) t.counts.resize(pb.codes.size(), 0);

    const std::vector<double> real = leastSquares(pb);
    std::vector<int> px;
    for (size_t i = 0; i < real.size(); ++i)
        px.push_back(std::max(pb.least[i], static_cast<int>(std::lround(real[i]))));
    descend(pb, px, std::vector<bool>(px.size(), true));

    // The opening marks before the later inputs of a line (the phone fields'
    // second and third groups) stand after glyphs that bring the pen to no
    // input start: only those glyphs' advances move to keep the marks clear,
    // so every start stays where the first fit put it.
    const size_t startTerms = pb.terms.size();
    for (const LabelOpener& s : labelOpeners) {
        Term t = textTerm(pb, hershey, s.before, TermKind::opener);
        // The mark's last lit column must be left of the cleared edge.
        t.target = s.clearedLeft - 0.5 - labelX;
        t.weight = openerWeight;
        t.closer = fittedIndex(pb, hershey, s.opener);
        pb.terms.push_back(std::move(t));
    }
    for (Term& t : pb.terms) t.counts.resize(pb.codes.size(), 0);
    // Nor do glyphs move that place text without an input after them (the
    // hint, the closing question) or bring the pen to an input start.
    std::vector<bool> free(pb.codes.size(), true);
    for (size_t k = 0; k < startTerms; ++k)
        if (pb.terms[k].kind == TermKind::start)
            for (size_t i = 0; i < pb.codes.size(); ++i) free[i] = free[i] && pb.terms[k].counts[i] == 0;
    for (const char* line : labelLines) {
        bool hasInput = false;
        for (const LabelKeepOut& k : labelKeepOuts) hasInput = hasInput || k.line == line;
        const std::string_view text(line);
        if (!hasInput)
            for (char c : text.substr(0, text.size() - 1)) free[size_t(fittedIndex(pb, hershey, c))] = false;
    }
    descend(pb, px, free);

    // Natural widths for the glyphs the labels do not use; fitted ones take
    // the grid advance nearest their natural width that still gives the
    // fitted pixels at w10.
    std::vector<int> advances;
    for (int i = 0; i < glyphCount; ++i) advances.push_back(gridScale * (hershey[i].right - hershey[i].left));
    for (size_t i = 0; i < pb.codes.size(); ++i) {
        const int natural = advances[pb.codes[i] - firstChar];
        const int lo = unitsPerLabelPixel * px[i] - unitsPerLabelPixel / 2;
        const int hi = unitsPerLabelPixel * px[i] + unitsPerLabelPixel / 2 - 1;
        advances[pb.codes[i] - firstChar] = std::clamp(natural, lo, hi);
    }
    if (report) {
        char line[160];
        for (size_t i = 0; i < pb.codes.size(); ++i) {
            std::snprintf(line, sizeof line, "'%c' %d px (natural %.2f), %d units\n", pb.codes[i], px[i],
                          pb.natural[i], advances[pb.codes[i] - firstChar]);
            *report += line;
        }
        for (size_t k = 0; k < pb.terms.size(); ++k) {
            const Term& t = pb.terms[k];
            double pen = 0;
            for (size_t i = 0; i < px.size(); ++i) pen += static_cast<double>(t.counts[i]) * px[i];
            if (t.kind == TermKind::closer || t.kind == TermKind::opener) pen += markInk(pb, t, px);
            const char* kind = t.kind == TermKind::line     ? "line  "
                               : t.kind == TermKind::closer ? "closer"
                               : t.kind == TermKind::opener ? "opener"
                                                            : "start ";
            std::snprintf(line, sizeof line, "term %2zu %s target %6.1f reached %6.1f diff %+5.1f\n", k, kind,
                          t.target + labelX, pen + labelX, pen - t.target);
            *report += line;
        }
        std::snprintf(line, sizeof line, "cost %.3f\n", cost(pb, px));
        *report += line;
    }
    return advances;
}

}  // namespace mkfon
