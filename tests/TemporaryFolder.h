// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const std::filesystem::path &path() const { return folder; }
    std::filesystem::path file(const std::string &name) const { return folder / name; }
    // How many files and folders lie directly in it: a save leaves no temporary file.
    std::size_t entryCount() const { return entryCountOf(folder); }
    static std::size_t entryCountOf(const std::filesystem::path &folder);

private:
    std::filesystem::path folder;
};
