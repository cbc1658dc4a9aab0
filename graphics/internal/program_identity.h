// The program's own settings (include/orvex/program.h), kept for the hosts
// and the font lookup. Internal to graphics/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dos::detail {

struct ProgramIcon {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // width x height, 0xAARRGGBB
};

// The OS window's title: the program's, or the executable's name.
std::string programTitle();
// The held window's title, with the end reason when there is one.
std::string heldTitle();
// Null when the program set none.
const ProgramIcon* programIcon();
// Whether a program that ends by itself holds its last screen.
bool holdLastScreenAtEnd();
// The folders a bare font file name is looked for in, in order.
std::vector<std::string> fontSearchFolders();
// The data folder as a path ("" when none is set or the executable cannot
// be located).
std::string dataFolderPath();

}  // namespace dos::detail
