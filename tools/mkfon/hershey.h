// Reading stroke fonts in the Hershey ".jhf" text form: one glyph a line,
// a 5-column number, a 3-column count of coordinate pairs (the margins
// included), then the pairs as letters offset from 'R'; " R" lifts the pen.
#pragma once

#include <string>
#include <vector>

namespace mkfon {

struct HersheyPoint {
    int x, y;
    bool draw;  // a line from the previous point; otherwise a pen move
};

struct HersheyGlyph {
    int left = 0, right = 0;  // the designer's margins; right - left is the natural advance
    std::vector<HersheyPoint> points;
};

// Reads all glyphs of a .jhf file in file order. Returns false with a message
// in error when the file cannot be read or a line is malformed.
bool readHershey(const std::string& path, std::vector<HersheyGlyph>& glyphs, std::string& error);

}  // namespace mkfon
