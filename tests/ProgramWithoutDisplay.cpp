// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramWithoutDisplay.h"

// Fills in a ChildProgram and returns it without starting it; the display variables are listed by
// name for removal from its environment.
ChildProgram programWithoutDisplay(const std::vector<std::string> &arguments,
                                   std::chrono::seconds timeLimit)
{
    ChildProgram child;
    child.program = GRODOMAT_PROGRAM;
    child.arguments = arguments;
    child.removedEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    child.timeLimit = timeLimit;
    return child;
}
