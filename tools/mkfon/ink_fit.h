// Fitting the glyphs' ink to the boxes the form erases (form_targets.h): a
// glyph whose strokes reach past a box at the label font's size is narrowed
// (or shortened) inside its advance, which stays as it is.
#pragma once

#include <string>
#include <vector>

#include "tools/mkfon/modern_font.h"

namespace mkfon {

// Narrows the glyphs (codes firstChar..lastChar, placed in the grid) that
// the ink bounds need narrowed. With report set, writes each change there.
// Throws when a bound cannot be met.
void fitInk(std::vector<GridGlyph>& glyphs, std::string* report = nullptr);

}  // namespace mkfon
