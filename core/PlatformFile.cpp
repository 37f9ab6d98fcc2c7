// SPDX-License-Identifier: GPL-3.0-or-later
// The file work every system shares; the system calls themselves are in
// PlatformFilePosix.cpp and PlatformFileWindows.cpp.
#include "PlatformFile.h"

#include "FileErrors.h"
#include "PlatformFileSystem.h"

namespace grodomat::platform {
namespace {

void checkName(const std::filesystem::path &path)
{
    if (path.empty() || !path.has_filename())
        throw InOutError(InOutCode::InvalidFilename);
}

void writeAll(system::OpenFile &file, const std::string &bytes)
{
    std::size_t written = 0;
    while (written < bytes.size())
        written += file.writeSome(bytes.data() + written, bytes.size() - written);
}

} // namespace

std::string readFile(const std::filesystem::path &path, std::size_t maxBytes)
{
    checkName(path);
    auto file = system::OpenFile::forReading(path);
    // Read straight into one buffer: a city file is small and copies cost more than the read.
    std::string bytes(maxBytes, '\0');
    std::size_t filled = 0;
    while (filled < maxBytes) {
        const std::size_t count = file.readSome(bytes.data() + filled, maxBytes - filled);
        if (count == 0)
            break;
        filled += count;
    }
    bytes.resize(filled);
    file.close(FileOperation::Read);
    return bytes;
}

void replaceFile(const std::filesystem::path &path, const std::string &bytes)
{
    checkName(path);
    const auto target = system::findSaveTarget(path);
    system::PendingFile pending(target);
    writeAll(pending.file(), bytes);
    // On the disk before it takes the target's place: after a power cut the
    // target is then the old file or the whole new one, never an empty one.
    pending.file().sync();
    pending.replace(target);
    system::syncFolder(target);
}

} // namespace grodomat::platform
