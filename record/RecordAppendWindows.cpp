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

// Appends one at a time across the user's programs. FILE_APPEND_DATA alone
// already places each write whole at the end on Windows; Wine emulates it
// with a seek and a write, which two programs can interleave.
class AppendLock
{
public:
    AppendLock() : mutex(::CreateMutexW(nullptr, FALSE, L"Local\\Grodomat-zapis-postepow"))
    {
        constexpr DWORD WaitMs = 2000;
        const DWORD waited = mutex ? ::WaitForSingleObject(mutex, WaitMs) : WAIT_FAILED;
        owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~AppendLock()
    {
        if (owned)
            ::ReleaseMutex(mutex);
        if (mutex)
            ::CloseHandle(mutex);
    }
    AppendLock(const AppendLock &) = delete;
    AppendLock &operator=(const AppendLock &) = delete;

private:
    HANDLE mutex;
    bool owned = false;
};

// Whether the file ends in the middle of a line: a write torn by a crash. Read
// through a handle of its own: the appending one may append and nothing else.
bool endsTorn(const std::filesystem::path &path, LONGLONG size)
{
    if (size <= 0)
        return false;
    const Handle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER last{};
    last.QuadPart = size - 1;
    char byte = '\n';
    DWORD read = 0;
    return file.get() != INVALID_HANDLE_VALUE &&
           ::SetFilePointerEx(file.get(), last, nullptr, FILE_BEGIN) &&
           ::ReadFile(file.get(), &byte, 1, &read, nullptr) && read == 1 && byte != '\n';
}

} // namespace

void appendLine(const std::filesystem::path &path, const std::string &header,
                const std::string &line)
{
    const AppendLock lock;
    // Append data only, without write data: every write goes to the end, whole,
    // whatever other programs have the file open for.
    const Handle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        fail(FileOperation::Open);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size))
        fail(FileOperation::Read);
    const std::string bytes = (size.QuadPart == 0              ? header
                               : endsTorn(path, size.QuadPart) ? "\n"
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
