// The installed data directory, relative to the running executable.
#include "graphics/internal/data_path.h"

#include <cstring>
#include <filesystem>
#include <system_error>

// The data directory as seen from the directory the programs are installed
// in; the build sets it from its install layout.
#ifndef ORVEX_DATA_FROM_BIN
#error "ORVEX_DATA_FROM_BIN must be set by the build"
#endif

namespace dos::detail {

std::string installedDataFile(const char* name) {
    if (!name || !*name || std::strchr(name, '/')) return {};
    std::error_code error;
    // The link names the executable's real file, symbolic links resolved, so
    // a link to the program from elsewhere still finds the data.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return {};
    return (exe.parent_path() / ORVEX_DATA_FROM_BIN / name).string();
}

}  // namespace dos::detail
