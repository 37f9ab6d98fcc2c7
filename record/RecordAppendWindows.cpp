// SPDX-License-Identifier: GPL-3.0-or-later
// Appending to the learning record on Windows.
#include "LearningRecord.h"

#include "FileErrors.h"
#include "PlatformFile.h"

#include <windows.h>

namespace grodomat::record {
namespace {

using platform::FileOperation;

[[noreturn]] void fail(FileOperation operation)
{
    throw InOutError(platform::codeForError(::GetLastError(), operation));
}

class Handle
{
public:
    explicit Handle(HANDLE handle) : handle(handle) {}
    ~Handle()
    {
        if (handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    HANDLE get() const { return handle; }

private:
    HANDLE handle;
};

// Whether the file ends in the middle of a line: a write torn by a crash.
bool endsTorn(HANDLE file, LONGLONG size)
{
    OVERLAPPED at{};
    at.Offset = DWORD(ULONGLONG(size - 1) & 0xFFFFFFFFu);
    at.OffsetHigh = DWORD(ULONGLONG(size - 1) >> 32);
    char last = '\n';
    DWORD read = 0;
    return size > 0 && ::ReadFile(file, &last, 1, &read, &at) && read == 1 && last != '\n';
}

} // namespace

void appendLine(const std::filesystem::path &path, const std::string &header,
                const std::string &line)
{
    // Append data only, without write data: every write goes to the end, whole,
    // whatever other programs have the file open for.
    const Handle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        fail(FileOperation::Open);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size))
        fail(FileOperation::Read);
    const std::string bytes = (size.QuadPart == 0                    ? header
                               : endsTorn(file.get(), size.QuadPart) ? "\n"
                                                                     : "") +
                              line;
    DWORD written = 0;
    if (!::WriteFile(file.get(), bytes.data(), DWORD(bytes.size()), &written, nullptr))
        fail(FileOperation::Write);
    if (written != bytes.size()) {
        ::SetLastError(ERROR_DISK_FULL);
        fail(FileOperation::Write);
    }
}

} // namespace grodomat::record
