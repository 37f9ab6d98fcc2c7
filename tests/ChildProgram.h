// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
    std::vector<std::string> arguments;
    // The largest file the program may write, as "ulimit -f" sets it; -1 for no limit.
    long fileSizeLimit = -1;
    // Variables added to the program's environment.
    std::map<std::string, std::string> environment;
};

// How a finished program ended, and what it wrote to its standard error.
struct ProgramEnd
{
    bool exited = false;
    int exitCode = -1;
    int signal = 0; // the signal that ended it, when it did not exit
    std::string err;
};

// Runs the program to its end.
ProgramEnd runProgram(const ChildProgram &child);

// Starts the program with its output discarded; the caller waits for it.
pid_t startProgram(const ChildProgram &child);
