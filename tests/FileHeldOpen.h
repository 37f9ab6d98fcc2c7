// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifdef _WIN32
#include <filesystem>

// Keeps a file open and shared with nobody, as some programs hold the files they show.
class FileHeldOpen
{
public:
    explicit FileHeldOpen(const std::filesystem::path &path);
    ~FileHeldOpen();
    FileHeldOpen(const FileHeldOpen &) = delete;
    FileHeldOpen &operator=(const FileHeldOpen &) = delete;

private:
    void *handle;
};
#endif
