// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProgram.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Where the child's output goes: a pipe's writing end, or nowhere when -1.
struct OutputEnds
{
    int out = -1;
    int err = -1;
};

// In the new process, before exec: nothing here may allocate or throw.
[[noreturn]] void execute(const ChildProgram &child, std::vector<char *> &argv, OutputEnds ends)
{
    // The set of blocked signals survives exec, so a signal blocked in the test runner would never
    // reach the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // SIGKILL and SIGSTOP refuse a new handler; that failure is harmless and ignored.
    for (int signal = 1; signal < NSIG; ++signal)
        std::signal(signal, SIG_DFL);
    if (child.fileSizeLimit >= 0) {
        const rlimit limit{rlim_t(child.fileSizeLimit), rlim_t(child.fileSizeLimit)};
        // 125 differs from the 127 below, so the exit code tells a refused limit from a program
        // that could not be started.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(125);
    }
    // Opened for both reading and writing, since it serves as the input and as either discarded
    // output.
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(ends.out >= 0 ? ends.out : nothing, STDOUT_FILENO);
    dup2(ends.err >= 0 ? ends.err : nothing, STDERR_FILENO);
    // Returns only when it fails. The path is used as given, without a search in PATH.
    execv(argv[0], argv.data());
    _exit(127);
}

// The pipe's ends carry O_CLOEXEC; the child's lose it when dup2 makes them its output.
void makePipe(int fds[2])
{
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
}

pid_t start(const ChildProgram &child, OutputEnds ends)
{
    // execv wants pointers to writable characters, so the texts are copied. The copies and the
    // array are made before fork, and the child keeps its own image of them until exec.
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
        // Taken out before the others are added, so a name in both lists ends up set.
        for (const auto &name : child.removedEnvironment)
            unsetenv(name.c_str());
        for (const auto &[name, value] : child.environment)
            setenv(name.c_str(), value.c_str(), 1);
        execute(child, argv, ends);
    }
    return pid;
}

// Appends what the descriptor has to text; false at its end.
bool readSome(int fd, std::string &text)
{
    // One call takes at most 4096 bytes; callers return for more when poll reports it.
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, std::size_t(count));
            return true;
        }
        // An interrupted read is tried again; any other error counts as the end of the output.
        if (count == 0 || errno != EINTR)
            return false;
    }
}

// Exactly one part is filled: exit code 3 gives true, 3, 0, while death by signal 15 gives false,
// -1, 15.
void noteStatus(int status, ProgramEnd &end)
{
    end.exited = WIFEXITED(status);
    end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

void waitFor(pid_t pid, ProgramEnd &end)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    noteStatus(status, end);
}

} // namespace

ProgramEnd runProgram(const ChildProgram &child)
{
    int outPipe[2];
    int errPipe[2];
    makePipe(outPipe);
    makePipe(errPipe);
    const pid_t pid = start(child, {outPipe[1], errPipe[1]});
    // The parent must give up its writing ends: while it held them, the pipes would never report
    // their end after the child's exit.
    close(outPipe[1]);
    close(errPipe[1]);
    ProgramEnd end;
    // Both at once: a program that fills one pipe while the other is read would wait forever.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string *texts[2] = {&end.out, &end.err};
    int openPipes = 2;
    const auto until = std::chrono::steady_clock::now() + child.timeLimit;
    while (openPipes > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        // Clamped at 0 because poll takes a negative time as "wait forever", which is wanted only
        // when there is no limit.
        const int wait =
            child.timeLimit.count() > 0 ? int(std::max<long long>(0, left.count())) : -1;
        const int ready = poll(fds, 2, wait);
        // Poll returns 0 only when the time has run out; output read so far is kept.
        if (ready == 0) {
            kill(pid, SIGKILL);
            break;
        }
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // Poll skips an entry whose descriptor is -1, so a finished pipe is left in the array.
            // A hang-up also sets revents, and the remaining bytes are read before the end is
            // seen.
            if (fds[i].fd >= 0 && fds[i].revents != 0 && !readSome(fds[i].fd, *texts[i])) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --openPipes;
            }
        }
    }
    for (const auto &fd : fds) {
        if (fd.fd >= 0)
            close(fd.fd);
    }
    waitFor(pid, end);
    return end;
}

pid_t startProgram(const ChildProgram &child)
{
    return start(child, {});
}

RunningProgram::RunningProgram(const ChildProgram &child)
{
    int errPipe[2];
    makePipe(errPipe);
    pid = start(child, {-1, errPipe[1]});
    // Same as in runProgram: with this end open, waitForError could not notice that the program
    // closed its error output.
    close(errPipe[1]);
    errFd = errPipe[0];
}

// Kills and reaps a program nobody stopped, so a test that fails early leaves no window or zombie
// behind.
RunningProgram::~RunningProgram()
{
    if (!ended) {
        kill(pid, SIGKILL);
        waitFor(pid, end);
    }
    if (errFd >= 0)
        close(errFd);
}

bool RunningProgram::waitForError(const std::string &text, std::chrono::seconds deadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    // The text is sought in everything read so far, so it is found when it arrived in pieces or
    // during an earlier call.
    while (end.err.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (errFd < 0 || left.count() <= 0)
            return false;
        pollfd fd{errFd, POLLIN, 0};
        const int ready = poll(&fd, 1, int(left.count()));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready > 0 && !readSome(errFd, end.err)) {
            close(errFd);
            errFd = -1;
        }
    }
    return true;
}

bool RunningProgram::running()
{
    if (ended)
        return false;
    // A successful waitpid uses up the status, and the number may then go to another process;
    // "ended" keeps it from being waited for or killed again.
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done != pid)
        return true;
    ended = true;
    noteStatus(status, end);
    return false;
}

// The wait after SIGTERM has no limit. The returned err holds only what waitForError has read.
ProgramEnd RunningProgram::stop()
{
    if (running()) {
        kill(pid, SIGTERM);
        waitFor(pid, end);
        ended = true;
    }
    return end;
}
