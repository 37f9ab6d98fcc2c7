// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace grodomat::platform {

// The only place that talks to the operating system about files. Every
// failure is raised as an InOutError with the code that fits it.

// Reads at most maxBytes from the start of an existing file, opened for reading
// only. On POSIX systems anything but a regular file is refused.
std::string readFile(const std::filesystem::path &path, std::size_t maxBytes);

// Replaces the file at path with bytes so that it is either wholly the old
// file or wholly the new one: the bytes go to a new file beside it, reach the
// disk, and only then take the target's place. A read-only target is refused.
// On POSIX systems a symbolic link is followed and a replaced file keeps its
// permission bits; on Windows the new file takes the access its folder gives,
// and a link is replaced by the file itself.
void replaceFile(const std::filesystem::path &path, const std::string &bytes);

// Lets a write past the process's file-size limit (ulimit -f) fail, shown as a
// full disk, so that the save keeps the old file: by default the system ends the
// program instead. Called first in main; there is nothing to do on Windows.
void ignoreFileSizeLimitSignal();

// The step of file work that failed: the same system error reads differently
// after each. Only the steps that name a file may blame its name.
enum class FileOperation {
    Open,   // opening an existing file, or looking one up by its name
    Create, // making the new file beside the one it replaces
    Read,
    Write,
    Sync,   // making written bytes reach the disk
    Close,  // closing a written file, where late write errors surface
    Link,   // giving the finished file a name
    Rename, // moving the finished file into the target's place
};

#ifdef _WIN32
// The input/output code for a failure Windows reports with GetLastError().
int codeForError(unsigned long error, FileOperation operation);
#else
// The input/output code for a failure the system reports with errno.
int codeForErrno(int error, FileOperation operation);
#endif

} // namespace grodomat::platform
