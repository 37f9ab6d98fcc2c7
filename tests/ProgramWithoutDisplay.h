// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChildProgram.h"

#include <string>
#include <vector>

// The built program as a shell with no display at all starts it: no X11, no
// Wayland, no platform chosen; stopped after timeLimit.
ChildProgram programWithoutDisplay(const std::vector<std::string> &arguments,
                                   std::chrono::seconds timeLimit);
