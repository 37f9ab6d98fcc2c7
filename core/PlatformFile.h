// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace grodomat::platform {

// The only place that talks to the operating system about files. Every
// failure is raised as an InOutError with the code that fits it.

// Reads at most maxBytes from the start of an existing file, opened for reading
// only. On POSIX systems anything but a regular file is refused.
std::string readFile(const std::filesystem::path &path, std::size_t maxBytes);

// Reads an existing file from its start in pieces of at most pieceSize bytes,
// handing each to take with the file's size, so that a file of any size reads
// in that much memory. Reads the bytes the file held when it was opened: what
// another program appends meanwhile is left for the next reading, and so is
// anything past upTo bytes, which take is told as the file's size then. Returns
// false, reading nothing, when there is no such file; on POSIX systems anything
// but a regular file is refused, never waited for.
using FilePiece = std::function<void(std::string_view piece, std::uint64_t fileSize)>;
bool readFileInPieces(const std::filesystem::path &path, std::size_t pieceSize,
                      const FilePiece &take,
                      std::uint64_t upTo = std::numeric_limits<std::uint64_t>::max());

// Makes the folder and every missing folder it lies in.
void createFolders(const std::filesystem::path &folder);

// Replaces the file at path with bytes so that it is either wholly the old
// file or wholly the new one: the bytes go to a new file beside it, reach the
// disk, and only then take the target's place. A read-only target is refused.
// On POSIX systems a symbolic link is followed and a replaced file keeps its
// permission bits; on Windows the new file takes the access its folder gives,
// and a link is replaced by the file itself.
void replaceFile(const std::filesystem::path &path, const std::string &bytes);

// A save killed after its new file was named, before it took the target's
// place, leaves that file beside the target under this prefix.
inline constexpr std::string_view SaveLeftoverPrefix = ".grodomat-save-";

// Removes the leftovers of killed saves beside the file at path that were last
// written more than olderThan ago, and only those whose contents start with
// startingWith: their names say nothing of the file they were to replace, and
// other files of the folder may have been saved too. Best effort: a leftover
// that cannot be read or removed stays.
void removeSaveLeftovers(const std::filesystem::path &path, std::chrono::seconds olderThan,
                         std::string_view startingWith);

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
