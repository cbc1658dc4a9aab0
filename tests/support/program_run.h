// Runs one of the built program variants as a child process and collects what
// it prints and how it ended.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvex::testing {

// The path of a program in the build's bin directory.
inline std::string programPath(const std::string& name) { return std::string(ORVEX_BIN_DIR) + "/" + name; }

struct RunOptions {
    std::filesystem::path dir{};  // where the program runs; empty keeps the test's own directory
    rlim_t fileSizeLimit = 0;     // > 0 caps the bytes any file it writes may hold
    bool captureErr = false;      // collect standard error in err instead of passing it through
    bool closeOut = false;        // start it with standard output closed (out stays empty)
    unsigned timeLimit = 0;       // > 0: seconds after which SIGALRM ends a run that hangs
    rlim_t addressSpaceLimit = 0;  // > 0 caps its virtual memory, in bytes (as ulimit -v)
    std::filesystem::path input{};  // its standard input; empty keeps the test's own
};

struct ProgramRun {
    int status = -1;  // exit status, 128 + the signal that ended it, or -1 when it never ran
    std::string out;  // its standard output
    std::string err;  // its standard error, when captured
};

// Runs bin/<name> with the given arguments (no shell between) and waits for
// it. A failed chdir or input file ends the child with 126, a failed exec
// with 127.
inline ProgramRun runProgram(const std::string& name, const std::vector<std::string>& args,
                             const RunOptions& options = {}) {
    const std::string program = programPath(name);
    int outFds[2] = {-1, -1}, errFds[2] = {-1, -1};
    if (pipe(outFds) != 0) return {};
    if (options.captureErr && pipe(errFds) != 0) {
        close(outFds[0]);
        close(outFds[1]);
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (options.closeOut)
            close(STDOUT_FILENO);
        else
            dup2(outFds[1], STDOUT_FILENO);
        if (options.captureErr) dup2(errFds[1], STDERR_FILENO);
        for (int fd : {outFds[0], outFds[1], errFds[0], errFds[1]})
            if (fd >= 0) close(fd);
        if (!options.input.empty()) {
            const int in = open(options.input.c_str(), O_RDONLY);
            if (in < 0 || dup2(in, STDIN_FILENO) < 0) _exit(126);
            close(in);
        }
        if (!options.dir.empty() && chdir(options.dir.c_str()) != 0) _exit(126);
        if (options.fileSizeLimit > 0) {
            const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.addressSpaceLimit > 0) {
            const rlimit limit{options.addressSpaceLimit, options.addressSpaceLimit};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (options.timeLimit > 0) alarm(options.timeLimit);  // kept across exec
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(outFds[1]);
    if (errFds[1] >= 0) close(errFds[1]);
    ProgramRun run;
    if (pid < 0) {
        close(outFds[0]);
        if (errFds[0] >= 0) close(errFds[0]);
        return run;
    }
    // Both pipes are drained together so that a child filling one of them
    // never blocks while the other is being read.
    pollfd fds[2] = {{outFds[0], POLLIN, 0}, {errFds[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = errFds[0] >= 0 ? 2 : 1;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, size_t(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& p : fds)
        if (p.fd >= 0) close(p.fd);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace orvex::testing
