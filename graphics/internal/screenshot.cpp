/*
 * Saves a picture under the first free numbered name and reports the outcome as a sentence for the
 * user. saveScreenshot claims a name by creating the file, then hands the descriptor to
 * writePictureFile, which closes it on every path. Errors come back as errno values, which failed
 * puts into words.
 */
#include "graphics/internal/screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dos::detail {

namespace {

constexpr int lastScreenshotNumber = 9999;

std::string numberedName(const std::string& prefix, int n) {
    char number[16];
    // Pads to four digits: prefix "shot" and 7 give "shot-0007.png".
    std::snprintf(number, sizeof number, "%04d", n);
    return prefix + "-" + number + ".png";
}

ScreenshotResult failed(const std::string& name, int error) {
    return {false, "cannot save the screen as " + name + ": " + (error ? std::strerror(error) : "write failed")};
}

// Removes the regular file made as `made` unless its name now leads
// elsewhere (to a link planted meanwhile, say).
void removeOurs(const std::string& name, const struct stat& made) {
    struct stat now {};
    // lstat does not follow a symbolic link, so a link shows its own inode and does not match.
    if (S_ISREG(made.st_mode) && lstat(name.c_str(), &now) == 0 && now.st_dev == made.st_dev &&
        now.st_ino == made.st_ino)
        unlink(name.c_str());
}

}  // namespace

bool writePictureFile(int fd, const std::string& name, const Picture& picture, PixelAspect aspect, int& error) {
    // The file's identity: a failed write removes this file by its name and
    // never another that has taken the name meanwhile.
    struct stat made {};
    if (fstat(fd, &made) != 0) {
        error = errno;
        close(fd);
        return false;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        error = errno;
        close(fd);
        removeOurs(name, made);
        return false;
    }
    // Cleared so that a failure that sets no errno yields 0, which failed words as "write failed".
    errno = 0;
    bool written = writeIndexedPng(file, picture, aspect);
    error = errno;
    // Flushes the buffer, so a full disk may show only here. The write's errno is kept first, as
    // fclose can change it.
    const bool closed = std::fclose(file) == 0;
    if (written && !closed) error = errno;
    written = written && closed;
    if (!written) removeOurs(name, made);
    return written;
}

ScreenshotResult saveScreenshot(const Picture& picture, const std::string& prefix, int& lastNumber) {
    if (picture.width == 0) return {false, "nothing on the screen to save"};
    std::string name;
    int fd = -1;
    for (int n = lastNumber + 1; n <= lastScreenshotNumber && fd < 0; ++n) {
        name = numberedName(prefix, n);
        fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // The number is used up once the file exists, even if writing it then fails.
        if (fd >= 0)
            lastNumber = n;
        else if (errno != EEXIST)
            return failed(name, errno);
    }
    if (fd < 0)
        return {false, "cannot save the screen: every name up to " + numberedName(prefix, lastScreenshotNumber) +
                           " is taken"};
    int error = 0;
    if (!writePictureFile(fd, name, picture, fourByThreeAspect(picture.width, picture.height), error))
        return failed(name, error);
    return {true, "screen saved as " + name};
}

}  // namespace dos::detail
