// SPDX-License-Identifier: GPL-3.0-or-later
// The file work every system shares; the system calls themselves are in
// PlatformFilePosix.cpp and PlatformFileWindows.cpp.
#include "PlatformFile.h"

#include "FileErrors.h"
#include "PlatformFileSystem.h"

#include <algorithm>
#include <optional>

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

// The file open for reading, or nothing when there is none.
std::optional<system::OpenFile> openIfThere(const std::filesystem::path &path)
{
    try {
        return system::OpenFile::forReading(path);
    } catch (const InOutError &error) {
        if (error.code() == InOutCode::FileNotFound)
            return std::nullopt;
        throw;
    }
}

// Whether the file's first bytes are these, as a leftover of a save is told apart.
bool startsWith(const std::filesystem::path &path, std::string_view bytes)
{
    try {
        return readFile(path, bytes.size()) == bytes;
    } catch (const InOutError &) {
        return false;
    }
}

bool isSaveLeftoverName(const std::filesystem::path &path)
{
    const std::u8string name = path.filename().u8string();
    return std::string_view(reinterpret_cast<const char *>(name.data()), name.size())
        .starts_with(SaveLeftoverPrefix);
}

} // namespace

bool readFileInPieces(const std::filesystem::path &path, std::size_t pieceSize,
                      const FilePiece &take, std::uint64_t upTo)
{
    checkName(path);
    auto file = openIfThere(path);
    if (!file)
        return false;
    const std::uint64_t size = std::min(file->size(), upTo);
    std::string buffer(
        std::size_t(std::clamp<std::uint64_t>(size, 1, std::max<std::size_t>(pieceSize, 1))), '\0');
    for (std::uint64_t left = size; left > 0;) {
        const auto wanted = std::size_t(std::min<std::uint64_t>(left, buffer.size()));
        const std::size_t count = file->readSome(buffer.data(), wanted);
        // Shortened meanwhile, as by another program clearing it.
        if (count == 0)
            break;
        left -= count;
        take(std::string_view(buffer.data(), count), size);
    }
    file->close(FileOperation::Read);
    return true;
}

void createFolders(const std::filesystem::path &folder)
{
    using system::FolderMade;
    if (folder.empty() || system::makeFolder(folder) != FolderMade::ParentMissing)
        return;
    const auto parent = folder.parent_path();
    if (parent.empty() || parent == folder)
        throw InOutError(InOutCode::FileNotFound);
    createFolders(parent);
    // Its parent removed again meanwhile.
    if (system::makeFolder(folder) == FolderMade::ParentMissing)
        throw InOutError(InOutCode::FileNotFound);
}

void removeSaveLeftovers(const std::filesystem::path &path, std::chrono::seconds olderThan,
                         std::string_view startingWith)
{
    namespace fs = std::filesystem;
    fs::path folder;
    try {
        folder = system::saveFolderOf(path);
    } catch (const InOutError &) {
        return;
    }
    const auto now = fs::file_time_type::clock::now();
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry &entry = *entries;
        std::error_code ignored;
        if (!isSaveLeftoverName(entry.path()) || entry.is_symlink(ignored) ||
            !entry.is_regular_file(ignored))
            continue;
        const auto written = entry.last_write_time(ignored);
        if (ignored || now - written <= olderThan || !startsWith(entry.path(), startingWith))
            continue;
        fs::remove(entry.path(), ignored);
    }
}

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
