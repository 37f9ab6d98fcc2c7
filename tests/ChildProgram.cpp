// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProgram.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In the new process, before exec: nothing here may allocate or throw.
[[noreturn]] void execute(const ChildProgram &child, std::vector<char *> &argv, int errFd)
{
    // The signal mask survives both fork and exec, so signals blocked in the parent would stay
    // blocked in the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Ignored signals stay ignored across exec. The call simply fails for those that cannot be
    // changed, such as SIGKILL.
    for (int signal = 1; signal < NSIG; ++signal)
        std::signal(signal, SIG_DFL);
    // A negative limit keeps the inherited one. Otherwise soft and hard limits are equal, and
    // writing past them raises SIGXFSZ.
    if (child.fileSizeLimit >= 0) {
        const rlimit limit{rlim_t(child.fileSizeLimit), rlim_t(child.fileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(125);
    }
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(errFd >= 0 ? errFd : nothing, STDERR_FILENO);
    execv(argv[0], argv.data());
    // Reached only if execv fails. _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
}

pid_t start(const ChildProgram &child, int errFd, int parentEnd)
{
    // argv points into these copies, so they must outlive it and stay unchanged once the pointers
    // are taken.
    std::string program = child.program.string();
    std::vector<std::string> arguments = child.arguments;
    std::vector<char *> argv{program.data()};
    for (auto &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (parentEnd >= 0)
            close(parentEnd);
        for (const auto &[name, value] : child.environment)
            setenv(name.c_str(), value.c_str(), 1);
        execute(child, argv, errFd);
    }
    return pid;
}

} // namespace

ProgramEnd runProgram(const ChildProgram &child)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // The child's end loses O_CLOEXEC when dup2 makes it the standard error.
    const pid_t pid = start(child, pipeFds[1], pipeFds[0]);
    // While the parent holds this end open, read would never report the end of the stream.
    close(pipeFds[1]);
    ProgramEnd end;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
        if (count > 0)
            end.err.append(buffer, std::size_t(count));
        else if (count == 0 || errno != EINTR)
            break;
    }
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after reading, since a child blocked on a full pipe would never exit.
    waitpid(pid, &status, 0);
    end.exited = WIFEXITED(status);
    // A program killed by a signal gets exitCode -1 and its signal number; a normal exit leaves
    // signal at 0.
    end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

// All three standard streams go to /dev/null. Nothing here waits, so reaping the process is left
// to the caller.
pid_t startProgram(const ChildProgram &child)
{
    return start(child, -1, -1);
}
