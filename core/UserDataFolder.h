// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Where a user's application data goes: the folder a program keeps its own
// folder in. Each rule takes the environment as it is given, so that any can be
// tried; a folder given as a relative path is ignored, as it would put the data
// wherever the program happened to be started.
namespace grodomat {

// The value of an environment variable, or nothing when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// POSIX systems, by the XDG Base Directory rules: $XDG_DATA_HOME when it is an
// absolute path, else .local/share in $HOME when that is, else in passwordHome
// (the home folder the password database gives) when that is; nothing else.
std::optional<std::string> posixUserDataFolder(const Environment &environment,
                                               const std::optional<std::string> &passwordHome);

// Windows: %APPDATA% when it is an absolute path, else AppData\Roaming in
// %USERPROFILE% when that is; nothing else. Texts in UTF-8.
std::optional<std::string> windowsUserDataFolder(const Environment &environment);

#ifndef _WIN32
// This process's user's folder on a POSIX system: its environment and the
// password database.
std::optional<std::string> userDataFolder();
#endif

} // namespace grodomat
