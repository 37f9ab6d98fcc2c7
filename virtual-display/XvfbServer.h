// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A private X display: an Xvfb server on a free display number, stopped with
// this object. Throws std::runtime_error when the server cannot be started.
class XvfbServer
{
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    // ":" and the display number, as DISPLAY takes it.
    const std::string &displayName() const { return name; }

private:
    void stop();

    int server = 0;
    std::string name;
};
