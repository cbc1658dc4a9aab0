// The crash-safe save: a file written into a fresh temporary file beside it
// and renamed over the name only once it is complete and on disk, so an
// earlier file of the same name is replaced by a whole new one or not at all.
#include <cerrno>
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
char tempName[sizeof tempTemplate];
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

// Creates the temporary file and arms its removal; -1 if it cannot be made.
int createTemp() {
    if (!removalAtExit) {
        std::atexit(removeTempAtExit);
        removalAtExit = true;
    }
    std::memcpy(tempName, tempTemplate, sizeof tempTemplate);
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
    tempExists = fd >= 0;
    unblockEndingSignals();
    return fd;
}

// Renames the complete temporary file to name, or with no name removes it;
// then gives the signals back their earlier handling. False if the rename
// failed (the temporary file is removed then too).
bool finishTemp(const char* name) {
    blockEndingSignals();
    bool renamed = name != nullptr && std::rename(tempName, name) == 0;
    if (!renamed) unlink(tempName);
    tempExists = 0;
    for (int i = 0; i < endingSignalCount; ++i) sigaction(endingSignals[i], &earlierActions[i], nullptr);
    unblockEndingSignals();
    return renamed;
}

}  // namespace

bool saveFile(const char* name, const std::string& text) {
    // A write past the file size limit must fail with an error, not end the
    // program with the temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);

    // An existing file that could not be opened for writing (write-protected,
    // say) is refused, not replaced behind the applicant's back by the rename.
    if (access(name, W_OK) != 0 && errno != ENOENT) return false;

    // Writing over a file in place kept its permissions; the replacement
    // keeps them too, so a private application stays private. A new file
    // gets what any newly created file would.
    struct stat earlier {};
    const bool replacing = stat(name, &earlier) == 0 && S_ISREG(earlier.st_mode);
    const mode_t mode = replacing ? earlier.st_mode & 0777 : creationMode();

    int fd = createTemp();
    if (fd < 0) return false;
    bool ok = fchmod(fd, mode) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (!finishTemp(ok ? name : nullptr)) return false;
    // Make the rename itself durable; not every file system can sync a
    // directory, and the file is complete either way.
    int dir = open(".", O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}
