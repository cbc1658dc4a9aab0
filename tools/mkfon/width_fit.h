// Choosing the glyph advances of the "modern" face: glyphs that occur in the
// form's labels get advances fitted so that each label brings the pen to its
// field's input start (form_targets.h); the others keep their natural widths.
#pragma once

#include <string>
#include <vector>

#include "tools/mkfon/hershey.h"

namespace mkfon {

// Grid units per pixel at the label font's width: the face's average width
// is the advance of 'X' (the definition for variable-pitch fonts of this
// version), 20 Hershey units, 40 grid units, 10 pixels at w10. Fitted
// advances are whole pixels at w10 and so multiples of 4 grid units, give
// or take the rounding.
constexpr int unitsPerLabelPixel = 4;
constexpr int averageWidthGlyph = 'X';

// Advances in grid units for codes firstChar..lastChar. With report set,
// writes the fit's pixel advances and residuals there.
std::vector<int> fitAdvances(const std::vector<HersheyGlyph>& hershey, std::string* report = nullptr);

}  // namespace mkfon
