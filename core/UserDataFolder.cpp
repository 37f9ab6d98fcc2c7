// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserDataFolder.h"

#ifndef _WIN32
#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>
#endif

namespace grodomat {
namespace {

// Finds the folder for a user's application data from environment variables, with the POSIX and
// the Windows rule each written as a function of a lookup passed in. A candidate counts only if it
// passes the absolute-path test of its system; a data folder is returned as it stands, while a
// home folder first gets the fixed subfolder appended. On POSIX systems the process's own lookup
// runs the rule on the environment first and turns to the password database only if that yields
// nothing.
bool isPosixAbsolute(const std::optional<std::string> &path)
{
    return path && path->starts_with('/');
}

bool isWindowsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// "C:\Users\..." or a network share's "\\server\share"; "\Users" lies on
// whichever drive is current, and "C:Users" in that drive's current folder.
bool isWindowsAbsolute(const std::optional<std::string> &path)
{
    // Three characters are the least that the indexes below read, so "C:" and an empty value stop
    // here.
    if (!path || path->size() < 3)
        return false;
    const std::string &p = *path;
    const bool driveLetter = (p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z');
    return (driveLetter && p[1] == ':' && isWindowsSeparator(p[2])) ||
           (isWindowsSeparator(p[0]) && isWindowsSeparator(p[1]));
}

// folder, then below, with one separator between them (the first of separators).
std::string joined(std::string folder, std::string_view below, std::string_view separators)
{
    // Stops at one character so that the root survives: "/home/jan//" becomes "/home/jan", but "/"
    // stays "/" and gets no second separator below. The folder must not be empty, as back() is
    // called on it; callers pass only absolute paths.
    while (folder.size() > 1 && separators.find(folder.back()) != std::string_view::npos)
        folder.pop_back();
    if (separators.find(folder.back()) == std::string_view::npos)
        folder += separators.front();
    return folder + std::string(below);
}

#ifndef _WIN32
std::optional<std::string> passwordDatabaseHome()
{
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to suggest, hence the fallback size.
    std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 4096);
    for (;;) {
        passwd entry{};
        passwd *found = nullptr;
        const int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the entry did not fit, so the buffer doubles and the call repeats; once it
        // has reached 1 MiB, the error ends the search instead.
        if (error == ERANGE && buffer.size() < (std::size_t(1) << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || !found || !found->pw_dir)
            return std::nullopt;
        // pw_dir points into buffer, so the text is copied out before the buffer is destroyed.
        return std::string(found->pw_dir);
    }
}
#endif

} // namespace

std::optional<std::string> posixUserDataFolder(const Environment &environment,
                                               const std::optional<std::string> &passwordHome)
{
    if (auto data = environment("XDG_DATA_HOME"); isPosixAbsolute(data))
        return data;
    for (const auto &home : {environment("HOME"), passwordHome}) {
        if (isPosixAbsolute(home))
            return joined(*home, ".local/share", "/");
    }
    return std::nullopt;
}

std::optional<std::string> windowsUserDataFolder(const Environment &environment)
{
    if (auto data = environment("APPDATA"); isWindowsAbsolute(data))
        return data;
    if (const auto profile = environment("USERPROFILE"); isWindowsAbsolute(profile))
        return joined(*profile, "AppData\\Roaming", "\\/");
    return std::nullopt;
}

#ifndef _WIN32
std::optional<std::string> userDataFolder()
{
    const auto variable = [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise.
        const char *value = std::getenv(std::string(name).c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    // The password database only when the environment has no answer: it may
    // ask a network service.
    if (auto folder = posixUserDataFolder(variable, std::nullopt))
        return folder;
    return posixUserDataFolder(variable, passwordDatabaseHome());
}
#endif

} // namespace grodomat
