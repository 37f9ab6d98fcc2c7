// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls of file work on Windows.
#include "PlatformFileSystem.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <string_view>

namespace grodomat::platform {
namespace {

[[noreturn]] void fail(DWORD error, FileOperation operation)
{
    throw InOutError(codeForError(error, operation));
}

[[noreturn]] void failWithLastError(FileOperation operation)
{
    fail(::GetLastError(), operation);
}

HANDLE handleOf(const system::OpenFile &file)
{
    return reinterpret_cast<HANDLE>(file.native());
}

std::intptr_t nativeOf(HANDLE handle)
{
    return reinterpret_cast<std::intptr_t>(handle);
}

// Windows file systems allow 255 UTF-16 units in one name. A longer one would
// otherwise be reported as a missing file rather than as an invalid name.
void checkNameLengths(const std::filesystem::path &path)
{
    constexpr std::size_t MaxNameLength = 255;
    for (const auto &part : path) {
        if (part.native().size() > MaxNameLength)
            fail(ERROR_FILENAME_EXCED_RANGE, FileOperation::Open);
    }
}

// A name Windows gives to a device in every folder ("NUL", "con.gd", "Com1 .txt"):
// writing to it would reach the device, not a file.
bool isDeviceName(const std::filesystem::path &path)
{
    std::wstring stem = path.filename().native();
    stem = stem.substr(0, stem.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    std::ranges::transform(stem, stem.begin(), [](wchar_t c) {
        return c >= L'a' && c <= L'z' ? wchar_t(c - L'a' + L'A') : c;
    });
    constexpr std::array<std::wstring_view, 4> Devices = {L"CON", L"PRN", L"AUX", L"NUL"};
    if (std::ranges::find(Devices, stem) != Devices.end())
        return true;
    const bool numberedPort =
        stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT"));
    return numberedPort && stem[3] >= L'1' && stem[3] <= L'9';
}

} // namespace

void ignoreFileSizeLimitSignal() {}

int codeForError(unsigned long error, FileOperation operation)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return namesAFile(operation) ? InOutCode::FileNotFound : faultOf(operation);
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return namesAFile(operation) ? InOutCode::InvalidFilename : faultOf(operation);
    case ERROR_TOO_MANY_OPEN_FILES:
        return InOutCode::TooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return InOutCode::FileAccessDenied;
    case ERROR_HANDLE_EOF:
        return InOutCode::ReadBeyondEndOfFile;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return InOutCode::DiskFull;
    case ERROR_READ_FAULT:
        return InOutCode::ReadFault;
    case ERROR_WRITE_FAULT:
        return InOutCode::WriteFault;
    default:
        // A number the runtime has a text for would show that text for another error.
        return hasTextOfItsOwn(int(error)) ? InOutCode::GeneralFailure : int(error);
    }
}

namespace system {

OpenFile OpenFile::forReading(const std::filesystem::path &path)
{
    checkNameLengths(path);
    // Others may go on reading it, or replace it: this reads the file it opened.
    OpenFile file(
        nativeOf(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr)));
    if (!file.isOpen())
        failWithLastError(FileOperation::Open);
    return file;
}

std::size_t OpenFile::readSome(char *buffer, std::size_t size)
{
    const auto wanted = DWORD(std::min<std::size_t>(size, 1u << 30));
    DWORD count = 0;
    if (!::ReadFile(handleOf(*this), buffer, wanted, &count, nullptr))
        failWithLastError(FileOperation::Read);
    return count;
}

std::uint64_t OpenFile::size() const
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handleOf(*this), &size))
        failWithLastError(FileOperation::Read);
    return std::uint64_t(std::max<LONGLONG>(size.QuadPart, 0));
}

std::size_t OpenFile::writeSome(const char *bytes, std::size_t size)
{
    constexpr std::size_t MaxChunk = 1 << 20;
    const auto wanted = DWORD(std::min(MaxChunk, size));
    DWORD count = 0;
    if (!::WriteFile(handleOf(*this), bytes, wanted, &count, nullptr))
        failWithLastError(FileOperation::Write);
    return count;
}

void OpenFile::sync()
{
    if (!::FlushFileBuffers(handleOf(*this)))
        failWithLastError(FileOperation::Sync);
}

void OpenFile::close(FileOperation operation)
{
    const HANDLE closing = handleOf(*this);
    handle = Closed;
    if (!::CloseHandle(closing))
        failWithLastError(operation);
}

void OpenFile::closeQuietly() noexcept
{
    if (isOpen())
        ::CloseHandle(handleOf(*this));
    handle = Closed;
}

std::filesystem::path saveFolderOf(const std::filesystem::path &path)
{
    return path.has_parent_path() ? path.parent_path() : ".";
}

SaveTarget findSaveTarget(const std::filesystem::path &path)
{
    checkNameLengths(path);
    if (isDeviceName(path))
        fail(ERROR_INVALID_NAME, FileOperation::Open);
    SaveTarget target{path, path.has_parent_path() ? path.parent_path() : ".", 0};
    // Refuses targets that may not be replaced; a missing target is fine.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return target;
        fail(error, FileOperation::Open);
    }
    // Refused before anything is written, rather than left to how the rename treats it.
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE))
        fail(ERROR_ACCESS_DENIED, FileOperation::Open);
    return target;
}

// A new, empty file with a name of its own beside the target.
PendingFile::PendingFile(const SaveTarget &target)
    : open([&] {
          std::random_device entropy;
          constexpr int Attempts = 100;
          for (int attempt = 0; attempt < Attempts; ++attempt) {
              auto candidate =
                  target.folder / (std::string(SaveLeftoverPrefix) + std::to_string(entropy()));
              const HANDLE handle = ::CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr,
                                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
              if (handle != INVALID_HANDLE_VALUE) {
                  name = std::move(candidate);
                  return nativeOf(handle);
              }
              if (::GetLastError() != ERROR_FILE_EXISTS)
                  failWithLastError(FileOperation::Create);
          }
          fail(ERROR_FILE_EXISTS, FileOperation::Create);
      }())
{}

PendingFile::~PendingFile()
{
    open.closeQuietly();
    if (!placed)
        ::DeleteFileW(name.c_str());
}

void PendingFile::replace(const SaveTarget &target)
{
    open.close(FileOperation::Close);
    // One rename that replaces the target: readers see the old file or the new one.
    if (!::MoveFileExW(name.c_str(), target.path.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failWithLastError(FileOperation::Rename);
    placed = true;
}

// MOVEFILE_WRITE_THROUGH has made the rename reach the disk already.
void syncFolder(const SaveTarget &) {}

FolderMade makeFolder(const std::filesystem::path &folder)
{
    checkNameLengths(folder);
    if (::CreateDirectoryW(folder.c_str(), nullptr))
        return FolderMade::Made;
    const DWORD error = ::GetLastError();
    if (error == ERROR_PATH_NOT_FOUND)
        return FolderMade::ParentMissing;
    // A drive's root is refused as access denied, though it is there.
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return FolderMade::Existed;
    fail(error == ERROR_ALREADY_EXISTS ? DWORD(ERROR_DIRECTORY) : error, FileOperation::Create);
}

} // namespace system
} // namespace grodomat::platform
