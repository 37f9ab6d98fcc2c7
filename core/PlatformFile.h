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
// file or wholly the new one: the bytes go to a temporary file beside it,
// reach the disk, and are renamed over the target. A read-only target is
// refused. On POSIX systems a symbolic link is followed and a replaced file
// keeps its permission bits; on Windows the new file takes the access its
// folder gives, and a link is replaced by the file itself.
void replaceFile(const std::filesystem::path &path, const std::string &bytes);

#ifndef _WIN32
// What a file operation was doing when it failed: the same error can be a
// read fault or a write fault.
enum class FileAccess { Reading, Writing };

// The input/output code for a failure the system reports with errno error.
int codeForErrno(int error, FileAccess access);
#endif

} // namespace grodomat::platform
