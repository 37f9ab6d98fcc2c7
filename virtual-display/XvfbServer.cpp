// SPDX-License-Identifier: GPL-3.0-or-later
#include "XvfbServer.h"

#include <stdexcept>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs Xvfb as a child process and learns its display number through a pipe. The constructor waits
// until the server has written the number and keeps it with a colon in front, so 99 becomes ":99".
// The destructor, and a start that brings no number, end the child through stop().
extern char **environ;

XvfbServer::XvfbServer()
{
    // Xvfb picks a free display and writes its number to the descriptor given.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string displayFd = std::to_string(pipeEnds[1]);
    const char *arguments[] = {"Xvfb",      "-displayfd", displayFd.c_str(),
                               "-screen",   "0",          "1024x768x24",
                               "-nolisten", "tcp",        nullptr};
    pid_t child = 0;
    const int error =
        posix_spawnp(&child, "Xvfb", &actions, nullptr, const_cast<char **>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    // This process must close its own write end, or the read below would not see end of file if
    // Xvfb exits without a number.
    close(pipeEnds[1]);
    if (error != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("cannot start Xvfb");
    }
    server = child;
    std::string number;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeEnds[0]);
    if (number.empty()) {
        stop();
        throw std::runtime_error("Xvfb did not report its display");
    }
    name = ":" + number;
}

XvfbServer::~XvfbServer()
{
    stop();
}

void XvfbServer::stop()
{
    kill(server, SIGTERM);
    // Waits for the child to end and collects its status, so no zombie is left.
    waitpid(server, nullptr, 0);
}
