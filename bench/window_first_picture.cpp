// Figures, not a test: starts a window program and tells when its first
// picture is on screen, what it holds then and whether a GL driver is
// loaded. Run by bench/window_start.sh under a private X server.
//   window_first_picture PROGRAM [ARG...]
// Prints one line: milliseconds from the start to the first window of the
// program (by _NET_WM_PID) that shows a pixel that is not black, its
// resident memory (VmRSS, MiB), its threads, and "gl" or "no-gl". Then ends
// the program (SIGTERM).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

long windowPid(Display* d, Window w) {
    static const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1)
        pid = long(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
}

// The program's window once it is mapped and not wholly black; 0 before.
bool showsPicture(Display* d, pid_t pid) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return false;
    bool shown = false;
    for (unsigned int i = 0; i < count && !shown; ++i) {
        XWindowAttributes a;
        if (windowPid(d, children[i]) != pid || !XGetWindowAttributes(d, children[i], &a) ||
            a.map_state != IsViewable)
            continue;
        XImage* image = XGetImage(d, children[i], 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
        if (!image) continue;
        for (int y = 0; y < a.height && !shown; y += 2)
            for (int x = 0; x < a.width && !shown; x += 2) shown = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
        XDestroyImage(image);
    }
    if (children) XFree(children);
    return shown;
}

std::string statusField(pid_t pid, const char* name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name, 0) == 0) return line.substr(std::strlen(name));
    return "?";
}

bool glLoaded(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(in, line);)
        if (line.find("_dri.so") != std::string::npos || line.find("libLLVM") != std::string::npos ||
            line.find("libGLX_mesa") != std::string::npos)
            return true;
    return false;
}

// Windows come and go while the program starts (a GL window tried and
// dropped): an error about one that has gone is no failure.
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    XSetErrorHandler(ignoreError);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    while (!showsPicture(d, pid)) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return 1;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(30)) {
            kill(pid, SIGTERM);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long rssKb = std::stol(statusField(pid, "VmRSS:"));
    std::printf("%.0f ms %.1f MiB %ld threads %s\n", ms, double(rssKb) / 1024.0,
                std::stol(statusField(pid, "Threads:")), glLoaded(pid) ? "gl" : "no-gl");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
}
