// Picture files the native hosts write: PrintScreen's file, what an OS
// window shows saved as an indexed PNG at the picture's own size, and the
// file step the headless host's snapshots share with it. Internal to
// graphics/; not in the browser build.
#pragma once

#include <string>

#include "graphics/internal/picture.h"

namespace dos::detail {

struct ScreenshotResult {
    bool saved = false;
    std::string message;  // for the user: "screen saved as NAME", or why not
};

// Saves the picture as PREFIX-0001.png, ... in the current directory: the
// first number after lastNumber whose name is free, created with O_EXCL so
// that nothing is ever overwritten, and written through that same file
// descriptor, never reopened by name. On success lastNumber becomes the
// number used. A write that fails once the file exists removes the file
// again, if its name still leads to the file this call made.
ScreenshotResult saveScreenshot(const Picture& picture, const std::string& prefix, int& lastNumber);

// Writes the picture as an indexed PNG through fd, a file just opened for
// writing under name, and closes fd. A file not written whole is removed,
// but only while name still leads to that very file, and never a device
// (/dev/full, say). On failure error is the errno that explains it, or 0.
bool writePictureFile(int fd, const std::string& name, const Picture& picture, PixelAspect aspect, int& error);

}  // namespace dos::detail
