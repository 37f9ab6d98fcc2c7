// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunInChild.h"

#ifndef _WIN32
#include <csignal>
#include <stdexcept>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Forks, applies the options inside the child before work runs, and hands work's result to the
// parent through the exit status.
int runInChild(const std::function<int()> &work, ChildOptions options)
{
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        // The group goes first: once setuid has given up root, setgid would be refused.
        if (options.unprivileged && geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0))
            _exit(254);
        if (options.fileSizeLimit >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(options.fileSizeLimit), rlim_t(options.fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(253);
        }
        // The alarm's signal ends the child, even in a system call that waits.
        if (options.deadlineSeconds > 0)
            alarm(options.deadlineSeconds);
        int result = 252;
        try {
            result = work();
        } catch (...) {
        }
        // _exit skips the exit handlers and stdio buffers copied from the parent; 252 still stands
        // here if work threw.
        _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif
