// What belongs to the program (include/orvex/program.h): its settings, kept
// here for every host, and the folders they name.
#include "graphics/internal/program_identity.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <orvex/program.h>

namespace dos {

namespace {

// The strings and the icon's pixels are copies, so a caller may free its buffers once a setter
// returns. fontPathSet tells a search path never given from an empty one, which names no folders.
struct Settings {
    std::string title;
    bool hasIcon = false;
    detail::ProgramIcon icon;
    std::string dataFolder;
    bool fontPathSet = false;
    std::string fontPath;
    bool hold = false;
    std::string endReason;
};

// Built on the first call, so setters work even from another file's static initialisers.
Settings& settings() {
    static Settings s;
    return s;
}

// Constructing a std::string from null is undefined, so null becomes empty, which clears the
// setting.
std::string text(const char* s) { return s ? s : ""; }

}  // namespace

void setProgramTitle(const char* title) { settings().title = text(title); }

void setProgramIcon(const unsigned char* pixels, int width, int height, const unsigned char* palette, int colours,
                    int transparent) {
    Settings& s = settings();
    // Cleared before the checks, so rejected arguments leave no icon instead of the previous one.
    s.hasIcon = false;
    if (!pixels || !palette || width <= 0 || height <= 0 || width > 1024 || height > 1024) return;
    s.icon.width = width;
    s.icon.height = height;
    s.icon.argb.assign(size_t(width) * size_t(height), 0);
    for (size_t i = 0; i < s.icon.argb.size(); ++i) {
        const int index = pixels[i];
        // Skipped pixels keep the 0 from assign, alpha included, and no index reads past the
        // palette's end. A transparent value of -1 matches no pixel.
        if (index == transparent || index >= colours) continue;
        const unsigned char* c = palette + 3 * index;
        // Three bytes a colour, red first: 255, 128, 0 gives 0xFFFF8000, opaque.
        s.icon.argb[i] = 0xFF000000u | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
    }
    s.hasIcon = true;
}

void setProgramDataFolder(const char* folder) { settings().dataFolder = text(folder); }

void setFontSearchPath(const char* folders) {
    settings().fontPathSet = folders != nullptr;
    settings().fontPath = text(folders);
}

void setHoldLastScreen(bool hold) { settings().hold = hold; }

void setEndReason(const char* reason) { settings().endReason = text(reason); }

namespace detail {

std::string programTitle() {
    const std::string& title = settings().title;
#ifdef __EMSCRIPTEN__
    return title;
#else
    return title.empty() ? program_invocation_short_name : title;
#endif
}

// With title "Demo" and reason "done": "Demo (ended: done; press a key to close)". Without a
// reason, the "done; " part goes.
std::string heldTitle() {
    const std::string& reason = settings().endReason;
    return programTitle() + " (ended: " + (reason.empty() ? "" : reason + "; ") + "press a key to close)";
}

// Points into the shared settings, so a later setProgramIcon changes what the caller sees.
const ProgramIcon* programIcon() { return settings().hasIcon ? &settings().icon : nullptr; }

bool holdLastScreenAtEnd() {
    const char* value = std::getenv("ORVEX_HOLD");
    // A non-empty variable overrides the program's setting: "0" turns holding off, any other text
    // turns it on.
    if (value && *value) return std::strcmp(value, "0") != 0;
    return settings().hold;
}

std::string dataFolderPath() {
    const std::string& folder = settings().dataFolder;
    if (folder.empty() || folder.front() == '/') return folder;
    std::error_code error;
    // The link names the executable's real file, symbolic links resolved, so
    // a link to the program from elsewhere still finds the data.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // The caller gets the same empty string as for no folder set, and fontSearchFolders leaves it
    // out.
    if (error || exe.empty()) return {};
    return (exe.parent_path() / folder).string();
}

std::vector<std::string> fontSearchFolders() {
    const Settings& s = settings();
    if (!s.fontPathSet) {
        std::vector<std::string> folders{"."};
        if (std::string data = dataFolderPath(); !data.empty()) folders.push_back(data);
        return folders;
    }
    std::vector<std::string> folders;
    std::string_view rest = s.fontPath;
    // The last piece has no colon and is added before the break; empty pieces are dropped, so
    // "a::b" gives a and b.
    for (;;) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (!folder.empty()) folders.emplace_back(folder);
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return folders;
}

}  // namespace detail

}  // namespace dos
