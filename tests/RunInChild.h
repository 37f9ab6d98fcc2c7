// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef _WIN32
#include <functional>

// Runs work in a child process and returns what it returned (0..255), or -1
// when the child did not end by itself. With unprivileged set, a child of the
// superuser first becomes an ordinary user, so that permission checks apply to
// it. With fileSizeLimit set, writing past that many bytes fails instead of
// killing the child. With deadlineSeconds set, a child still running then is
// ended, so that work that waits forever fails its test rather than hangs it.
struct ChildOptions
{
    bool unprivileged = false;
    long fileSizeLimit = -1;
    unsigned deadlineSeconds = 0;
};
int runInChild(const std::function<int()> &work, ChildOptions options = {});
#endif
