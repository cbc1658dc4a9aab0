/*
 * Parses stroke glyphs from text one at a time. The count field says how many character pairs to
 * gather; the first pair becomes the margins and the rest become points. Glyphs are appended as
 * they are parsed, so after a failure the caller's vector still holds those that came before the
 * bad one.
 */
#include "tools/mkfon/hershey.h"

#include <fstream>

namespace mkfon {

bool readHershey(const std::string& path, std::vector<HersheyGlyph>& glyphs, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.find_first_not_of(" \r") == std::string::npos) continue;
        if (line.size() < 8) {
            error = "line " + std::to_string(lineNo) + ": too short";
            return false;
        }
        const int pairs = std::stoi(line.substr(5, 3));
        std::string body = line.substr(8);
        // Long glyphs may continue on the following lines.
        while (static_cast<int>(body.size()) < 2 * pairs && std::getline(in, line)) {
            ++lineNo;
            body += line;
        }
        while (!body.empty() && (body.back() == '\r' || body.back() == '\n')) body.pop_back();
        // The margin pair is part of the count, so requiring one pair keeps body[0] and body[1]
        // readable below.
        if (pairs < 1 || static_cast<int>(body.size()) < 2 * pairs) {
            error = "line " + std::to_string(lineNo) + ": fewer pairs than counted";
            return false;
        }
        HersheyGlyph g;
        // 'R' stands for zero: 'J' gives -8, 'Z' gives 8.
        g.left = body[0] - 'R';
        g.right = body[1] - 'R';
        bool penUp = true;
        for (int i = 1; i < pairs; ++i) {
            const char cx = body[2 * i], cy = body[2 * i + 1];
            if (cx == ' ' && cy == 'R') {
                penUp = true;
                continue;
            }
            g.points.push_back({cx - 'R', cy - 'R', !penUp});
            penUp = false;
        }
        glyphs.push_back(std::move(g));
    }
    return true;
}

}  // namespace mkfon
