// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileErrors.h"
#include "PlatformFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

// What each operating system provides to the shared flow of PlatformFile.cpp:
// PlatformFilePosix.cpp and PlatformFileWindows.cpp define it, and the build
// compiles the one that fits. Every failure is raised as an InOutError.
namespace grodomat::platform {

// Only opening or naming a file can fail because of its name: the same system
// error after another step is a fault of the device.
inline bool namesAFile(FileOperation operation)
{
    using enum FileOperation;
    return operation == Open || operation == Create || operation == Link || operation == Rename;
}

// The device fault a step's failure shows, as Windows reports it.
inline int faultOf(FileOperation operation)
{
    using enum FileOperation;
    return operation == Open || operation == Read ? InOutCode::ReadFault : InOutCode::WriteFault;
}

} // namespace grodomat::platform

namespace grodomat::platform::system {

// A file the system holds open for this process, closed with the object.
class OpenFile
{
public:
    // An existing file, for reading only; what cannot hold cities is refused.
    static OpenFile forReading(const std::filesystem::path &path);

    // The value of a handle that holds no file, on every system.
    static constexpr std::intptr_t Closed = -1;

    explicit OpenFile(std::intptr_t handle) : handle(handle) {}
    OpenFile(OpenFile &&other) noexcept : handle(other.handle) { other.handle = Closed; }
    OpenFile &operator=(OpenFile &&other) = delete;
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    ~OpenFile() { closeQuietly(); }

    bool isOpen() const { return handle != Closed; }
    std::intptr_t native() const { return handle; }
    // Up to size bytes; 0 at the end of the file.
    std::size_t readSome(char *buffer, std::size_t size);
    // The file's size now.
    std::uint64_t size() const;
    // At least one of the size bytes.
    std::size_t writeSome(const char *bytes, std::size_t size);
    // Waits until the written bytes are on the disk.
    void sync();
    // Closes now so that a failure can be reported; operation says what it ends.
    void close(FileOperation operation);
    void closeQuietly() noexcept;

private:
    std::intptr_t handle;
};

// The file a save replaces or creates, once found fit to be replaced.
struct SaveTarget
{
    std::filesystem::path path; // links followed, where the system has them
    std::filesystem::path folder;
    unsigned permissions = 0; // what the new file gets, where the system has bits
};

// Finds the file that saving to path replaces, and refuses one it may not.
SaveTarget findSaveTarget(const std::filesystem::path &path);
// The folder a save to path puts its new file in, whether or not it may save there.
std::filesystem::path saveFolderOf(const std::filesystem::path &path);

// The new contents on their way to the target, in a file beside it.
class PendingFile
{
public:
    explicit PendingFile(const SaveTarget &target);
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    // Removes the file unless it took the target's place.
    ~PendingFile();

    OpenFile &file() { return open; }
    // The written and synced file takes the target's place in one step.
    void replace(const SaveTarget &target);

private:
    std::filesystem::path name; // empty while the file has no name; set before open
    OpenFile open;
    bool placed = false;
};

// Makes the target's new entry in its folder reach the disk too.
void syncFolder(const SaveTarget &target);

// What making one folder came to; any other failure is raised.
enum class FolderMade { Made, Existed, ParentMissing };
FolderMade makeFolder(const std::filesystem::path &folder);

} // namespace grodomat::platform::system
