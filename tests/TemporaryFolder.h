// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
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

std::string readBytes(const std::filesystem::path &path);
void writeBytes(const std::filesystem::path &path, const std::string &bytes);

#ifndef _WIN32
// Runs work in a child process and returns what it returned (0..255). With
// unprivileged set, a child of the superuser first becomes an ordinary user,
// so that permission checks apply to it. With fileSizeLimit set, writing past
// that many bytes fails instead of killing the child.
struct ChildOptions
{
    bool unprivileged = false;
    long fileSizeLimit = -1;
};
int runInChild(const std::function<int()> &work, ChildOptions options = {});

// Lowers the largest file this process may write while it lives, so that a
// save fails part way with "Disk full" instead of the process being killed.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long long savedLimit;
    void (*savedHandler)(int);
};
#endif

#ifndef _WIN32
// While it lives, the process acts as an ordinary user when it started as the
// superuser, so that permission checks apply to it.
class OrdinaryUser
{
public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

    bool isOrdinary() const { return !wasSuperuser || changed; }

private:
    bool wasSuperuser;
    bool changed = false;
};
#endif

#ifdef _WIN32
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
