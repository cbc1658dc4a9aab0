#include "graphics/internal/process_start.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace dos::detail {

void openClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // Without /dev/null (a bare chroot), the root directory holds the
        // number just as well: reading it and writing to it both fail.
        int opened = open("/dev/null", O_RDWR);
        if (opened < 0) opened = open("/", O_RDONLY | O_DIRECTORY);
        // The numbers below fd are open, so the lowest free one is fd.
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

}  // namespace dos::detail
