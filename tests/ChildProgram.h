// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

// Starting a built program as a user's shell does: every signal at its default
// (a test runner may ignore some, and an ignored signal stays ignored across exec).
struct ChildProgram
{
    std::filesystem::path program;
    // Each argument's bytes as the program receives them.
    std::vector<std::string> arguments;
    // The largest file the program may write, as "ulimit -f" sets it; -1 for no limit.
    long fileSizeLimit = -1;
    // Variables added to the program's environment.
    std::map<std::string, std::string> environment;
    // Variables taken out of it, as "env -u" does.
    std::vector<std::string> removedEnvironment;
    // For runProgram: how long it may run before it is killed, so that a program
    // that goes on to a window where an answer was due fails a test rather than
    // holding it; no limit when zero.
    std::chrono::seconds timeLimit{0};
};

// How a finished program ended, and what it wrote.
struct ProgramEnd
{
    bool exited = false;
    int exitCode = -1;
    int signal = 0; // the signal that ended it, when it did not exit
    std::string out;
    std::string err;
};

// Runs the program to its end, or kills it with SIGKILL at its time limit.
ProgramEnd runProgram(const ChildProgram &child);

// Starts the program with its output discarded; the caller waits for it.
pid_t startProgram(const ChildProgram &child);

// A program that runs until it is stopped, such as a window, with its standard
// error read as it comes.
class RunningProgram
{
public:
    explicit RunningProgram(const ChildProgram &child);
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    // Reads its standard error until it holds text; false when the program
    // closes it first, as it does when it ends, or the deadline passes.
    bool waitForError(const std::string &text, std::chrono::seconds deadline);
    // Whether it is still running.
    bool running();
    // Ends it with SIGTERM, unless it ended already, and tells how it ended.
    ProgramEnd stop();

private:
    pid_t pid = -1;
    int errFd = -1;
    ProgramEnd end;
    bool ended = false;
};
