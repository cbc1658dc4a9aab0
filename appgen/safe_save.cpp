// The crash-safe save: a file written into a fresh temporary file beside it
// and renamed over the name only once it is complete and on disk, so an
// earlier file of the same name is replaced by a whole new one or not at all.
// A name that is a symbolic link keeps the link: the file it leads to is
// replaced. Where a replacement would lose something (the file has other
// hard links) or cannot be made (no new file may be made in its directory),
// the earlier file is written over in place, as opening it for writing did,
// and given its old bytes back if the writing fails.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "appgen.h"

std::string fileFailureReason;

namespace {

mode_t creationMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// The temporary file while it exists. A signal that ends the program from
// outside (Ctrl+C, Ctrl+\, a shutdown, a closed terminal) or an exit() from
// anywhere removes it, so nothing is left beside the earlier file. The name
// is ready before the file exists, and the flag is only changed with those
// signals blocked, so the handler never sees a half-made name.
// No '.' in the template, so it never ends in ".app" like an application file.
constexpr char tempTemplate[] = "appgen-XXXXXX";
char tempName[PATH_MAX + sizeof tempTemplate];
volatile sig_atomic_t tempExists = 0;
bool removalAtExit = false;

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int endingSignalCount = int(std::size(endingSignals));
struct sigaction earlierActions[endingSignalCount];
sigset_t earlierMask;

void removeTempAndEnd(int signal) {
    if (tempExists) unlink(tempName);
    // Ends the program the way the signal would have.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

void removeTempAtExit() {
    if (tempExists) unlink(tempName);
    tempExists = 0;
}

void blockEndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : endingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &earlierMask);
}

void unblockEndingSignals() { pthread_sigmask(SIG_SETMASK, &earlierMask, nullptr); }

// Creates the temporary file in dir ("" for the current directory) and
// arms its removal; -1 if it cannot be made, errno telling why.
int createTemp(const std::string& dir) {
    if (!removalAtExit) {
        std::atexit(removeTempAtExit);
        removalAtExit = true;
    }
    if (dir.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(tempName, dir.data(), dir.size());
    std::memcpy(tempName + dir.size(), tempTemplate, sizeof tempTemplate);
    blockEndingSignals();
    for (int i = 0; i < endingSignalCount; ++i) {
        sigaction(endingSignals[i], nullptr, &earlierActions[i]);
        // A signal the program was started to ignore stays ignored.
        if (earlierActions[i].sa_handler == SIG_IGN) continue;
        struct sigaction removal {};
        removal.sa_handler = removeTempAndEnd;
        sigfillset(&removal.sa_mask);
        sigaction(endingSignals[i], &removal, nullptr);
    }
    int fd = mkstemp(tempName);
    const int error = errno;
    tempExists = fd >= 0;
    if (fd < 0)
        for (int i = 0; i < endingSignalCount; ++i) sigaction(endingSignals[i], &earlierActions[i], nullptr);
    unblockEndingSignals();
    errno = error;
    return fd;
}

// Renames the complete temporary file to name, or with no name removes it;
// then gives the signals back their earlier handling. False if the rename
// failed (the temporary file is removed then too).
bool finishTemp(const char* name) {
    blockEndingSignals();
    bool renamed = name != nullptr && std::rename(tempName, name) == 0;
    const int error = errno;
    if (!renamed) unlink(tempName);
    tempExists = 0;
    for (int i = 0; i < endingSignalCount; ++i) sigaction(endingSignals[i], &earlierActions[i], nullptr);
    unblockEndingSignals();
    errno = error;
    return renamed;
}

// The directory part of a path, with its last '/' ("" for none).
std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a name leads to: the name itself, or for a symbolic link (and a
// link to a link) the path it points to, read beside the link. A link
// leading nowhere gives the path the file would be created at.
std::string linkTarget(const char* name) {
    std::string path = name;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char target[PATH_MAX];
        const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0) return path;
        target[n] = 0;
        path = target[0] == '/' ? std::string(target) : directoryOf(path) + target;
    }
    return path;
}

// The directory a path lies in, as an absolute path for the reason.
std::string absoluteDirectory(const std::string& path) {
    const std::string dir = directoryOf(path);
    if (!dir.empty() && dir[0] == '/') return dir.size() > 1 ? dir.substr(0, dir.size() - 1) : dir;
    char cwd[PATH_MAX];
    std::string here = getcwd(cwd, sizeof cwd) ? cwd : ".";
    if (dir.empty()) return here;
    return here + "/" + dir.substr(0, dir.size() - 1);
}

// Sets the reason the save failed: what went wrong with the name in its
// directory, in the system's words.
bool failBecause(const char* what, const char* name, const std::string& path, int error,
                 const char* after = "") {
    fileFailureReason = std::string(what) + " " + name + " in " + absoluteDirectory(path) + ": " +
                        std::strerror(error) + after;
    return false;
}

bool writeAllAt(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = pwrite(fd, data + done, size - done, off_t(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// Writes text over the existing file at path, as opening it for writing
// did. Its bytes are read first and, if the new ones cannot all be written
// and synced, written back: the earlier file's own blocks take them again.
bool saveInPlace(const char* name, const std::string& path, const std::string& text) {
    int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) {
        // A file the user may write but not read is written as before, with
        // nothing to give back.
        fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) return failBecause("cannot write", name, path, errno);
        bool ok = writeAllAt(fd, text.data(), text.size()) && fsync(fd) == 0;
        int error = errno;
        if (close(fd) != 0 && ok) {
            ok = false;
            error = errno;
        }
        return ok || failBecause("cannot write", name, path, error, " (written in place; the file is incomplete)");
    }
    if (fd < 0) return failBecause("cannot write", name, path, errno);
    std::string earlier;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            close(fd);
            return failBecause("cannot read", name, path, error);
        }
        earlier.append(buffer, size_t(n));
    }
    bool ok = writeAllAt(fd, text.data(), text.size()) && ftruncate(fd, off_t(text.size())) == 0 && fsync(fd) == 0;
    const int error = errno;
    if (!ok) {
        const bool restored = writeAllAt(fd, earlier.data(), earlier.size()) &&
                              ftruncate(fd, off_t(earlier.size())) == 0 && fsync(fd) == 0;
        close(fd);
        return failBecause("cannot write", name, path, error,
                           restored ? " (written in place; the earlier file is as it was)"
                                    : " (written in place; the file is incomplete)");
    }
    if (close(fd) != 0) return failBecause("cannot write", name, path, errno);
    return true;
}

}  // namespace

bool saveFile(const char* name, const std::string& text) {
    fileFailureReason.clear();
    // A write past the file size limit must fail with an error, not end the
    // program with the temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);

    // A link's file is the one written; the link stays.
    const std::string path = linkTarget(name);

    // An existing file that could not be opened for writing (write-protected,
    // say) is refused, not replaced behind the applicant's back by the rename.
    if (access(path.c_str(), W_OK) != 0 && errno != ENOENT) return failBecause("cannot write", name, path, errno);

    // Writing over a file in place kept its permissions; the replacement
    // keeps them too, so a private application stays private. A new file
    // gets what any newly created file would.
    struct stat earlier {};
    const bool replacing = stat(path.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode);
    const mode_t mode = replacing ? earlier.st_mode & 0777 : creationMode();

    // A file with other names would be split from them by a rename.
    if (replacing && earlier.st_nlink > 1) return saveInPlace(name, path, text);

    const std::string dir = directoryOf(path);
    int fd = createTemp(dir);
    if (fd < 0) {
        // No new file may be made there: the earlier file is written over.
        if (replacing) return saveInPlace(name, path, text);
        return failBecause("cannot create", name, path, errno);
    }
    bool ok = fchmod(fd, mode) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        finishTemp(nullptr);
        return failBecause("cannot write", name, path, error);
    }
    if (!finishTemp(path.c_str())) return failBecause("cannot create", name, path, errno);
    // Make the rename itself durable; not every file system can sync a
    // directory, and the file is complete either way.
    int dirFd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}
