// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformFile.h"

#include "FileErrors.h"

#include <algorithm>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <random>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace grodomat::platform {
namespace {

void checkName(const std::filesystem::path &path)
{
    if (path.empty() || !path.has_filename())
        throw InOutError(InOutCode::InvalidFilename);
}

} // namespace

#ifdef _WIN32

namespace {

int codeForError(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return InOutCode::FileNotFound;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return InOutCode::InvalidFilename;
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

[[noreturn]] void failWith(DWORD error)
{
    throw InOutError(codeForError(error));
}

[[noreturn]] void failWithLastError()
{
    failWith(::GetLastError());
}

class FileHandle
{
public:
    explicit FileHandle(HANDLE handle) : handle(handle) {}
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle() { closeQuietly(); }
    bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle; }
    // Closes now so that a failing close can be reported.
    void close()
    {
        if (!closeQuietly())
            failWithLastError();
    }
    bool closeQuietly()
    {
        if (!isOpen())
            return true;
        const HANDLE closing = handle;
        handle = INVALID_HANDLE_VALUE;
        return ::CloseHandle(closing) != FALSE;
    }

private:
    HANDLE handle;
};

// Windows file systems allow 255 UTF-16 units in one name. A longer one would
// otherwise be reported as a missing file rather than as an invalid name.
void checkNameLengths(const std::filesystem::path &path)
{
    constexpr std::size_t MaxNameLength = 255;
    for (const auto &part : path) {
        if (part.native().size() > MaxNameLength)
            failWith(ERROR_FILENAME_EXCED_RANGE);
    }
}

// Refuses targets that may not be replaced; a missing target is fine.
void checkTargetWritable(const std::filesystem::path &target)
{
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return;
        failWith(error);
    }
    // Refused before anything is written, rather than left to how the rename treats it.
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
        failWith(ERROR_ACCESS_DENIED);
}

struct TemporaryFile
{
    std::filesystem::path path;
    HANDLE handle;
};

// Creates a new, empty file with a name of its own beside the target.
TemporaryFile createTemporaryBeside(const std::filesystem::path &target)
{
    const auto folder = target.has_parent_path() ? target.parent_path() : ".";
    std::random_device entropy;
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        auto candidate = folder / (".grodomat-save-" + std::to_string(entropy()));
        const HANDLE handle = ::CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE)
            return {std::move(candidate), handle};
        if (::GetLastError() != ERROR_FILE_EXISTS)
            failWithLastError();
    }
    failWith(ERROR_FILE_EXISTS);
}

void writeAll(HANDLE file, const std::string &bytes)
{
    constexpr std::size_t MaxChunk = 1 << 20;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const auto wanted = DWORD(std::min(MaxChunk, bytes.size() - written));
        DWORD count = 0;
        if (!::WriteFile(file, bytes.data() + written, wanted, &count, nullptr))
            failWithLastError();
        written += count;
    }
}

} // namespace

std::string readFile(const std::filesystem::path &path, std::size_t maxBytes)
{
    checkName(path);
    checkNameLengths(path);
    // Others may go on reading it, or replace it: this reads the file it opened.
    FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.isOpen())
        failWithLastError();

    // Read straight into one buffer: a city file is small and copies cost more than the read.
    std::string bytes(maxBytes, '\0');
    std::size_t filled = 0;
    while (filled < maxBytes) {
        const auto wanted = DWORD(std::min<std::size_t>(maxBytes - filled, 1u << 30));
        DWORD count = 0;
        if (!::ReadFile(file.get(), bytes.data() + filled, wanted, &count, nullptr))
            failWithLastError();
        if (count == 0)
            break;
        filled += count;
    }
    bytes.resize(filled);
    file.close();
    return bytes;
}

void replaceFile(const std::filesystem::path &path, const std::string &bytes)
{
    checkName(path);
    checkNameLengths(path);
    checkTargetWritable(path);

    const auto temporary = createTemporaryBeside(path);
    FileHandle file(temporary.handle);
    try {
        writeAll(file.get(), bytes);
        if (!::FlushFileBuffers(file.get()))
            failWithLastError();
        file.close();
        // One rename that replaces the target: readers see the old file or the new one.
        if (!::MoveFileExW(temporary.path.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            failWithLastError();
    } catch (...) {
        file.closeQuietly();
        ::DeleteFileW(temporary.path.c_str());
        throw;
    }
}

#else

namespace {

[[noreturn]] void failReading(int error)
{
    throw InOutError(codeForErrno(error, FileAccess::Reading));
}

[[noreturn]] void failWriting(int error)
{
    throw InOutError(codeForErrno(error, FileAccess::Writing));
}

// Runs a system call again when a signal interrupted it before it did anything.
template <class Call> auto retryingInterrupted(Call call)
{
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int get() const { return fd; }
    // Closes now so that a failing close can be reported. Never retried: the
    // descriptor is gone even when close reports an interruption.
    void close(FileAccess access)
    {
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0)
            throw InOutError(codeForErrno(errno, access));
    }

private:
    int fd;
};

// Follows symbolic links so that saving writes the file a link points to.
std::filesystem::path followLinks(std::filesystem::path path)
{
    constexpr int MaxLinks = 40;
    for (int i = 0; i < MaxLinks; ++i) {
        struct stat info
        {
        };
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::error_code error;
        const auto link = std::filesystem::read_symlink(path, error);
        if (error)
            failWriting(error.value());
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    failWriting(ELOOP);
}

mode_t defaultFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The permission bits the saved file gets; refuses targets that may not be written.
mode_t modeForTarget(const std::filesystem::path &target)
{
    struct stat info
    {
    };
    if (::stat(target.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return defaultFileMode();
        failWriting(errno);
    }
    if (S_ISDIR(info.st_mode))
        failWriting(EISDIR);
    // A file without any write bit is read-only even for the superuser.
    if ((info.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
        failWriting(EACCES);
    return info.st_mode & 07777;
}

void writeAll(int fd, const std::string &bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = retryingInterrupted(
            [&] { return ::write(fd, bytes.data() + written, bytes.size() - written); });
        if (count < 0)
            failWriting(errno);
        written += std::size_t(count);
    }
}

void syncFolder(const std::filesystem::path &folder)
{
    // Best effort: the rename is already done, and some file systems refuse this.
    const int fd = retryingInterrupted(
        [&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd >= 0) {
        retryingInterrupted([fd] { return ::fsync(fd); });
        ::close(fd);
    }
}

} // namespace

int codeForErrno(int error, FileAccess access)
{
    switch (error) {
    case ENOENT:
        return InOutCode::FileNotFound;
    case ENAMETOOLONG:
    case ENOTDIR:
    case EINVAL:
    case EILSEQ:
    case ELOOP:
        return InOutCode::InvalidFilename;
    case EMFILE:
    case ENFILE:
        return InOutCode::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return InOutCode::FileAccessDenied;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return InOutCode::DiskFull;
    // A failing stick or network drive: Windows reports a read or a write fault.
    case EIO:
        return access == FileAccess::Reading ? InOutCode::ReadFault : InOutCode::WriteFault;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        return InOutCode::DeviceNotReady;
    case ENOMEM:
        return InOutCode::NotEnoughMemory;
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ECONNABORTED:
    case ECONNRESET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT:
    case ESTALE:
#ifdef EREMOTEIO
    case EREMOTEIO:
#endif
        return InOutCode::NetworkError;
    // Reads and writes are retried; an interruption that still ends a call aborts it.
    case EINTR:
        return InOutCode::OperationAborted;
    default:
        // A number the runtime has a text for would show that text for another error.
        return hasTextOfItsOwn(error) ? InOutCode::GeneralFailure : error;
    }
}

std::string readFile(const std::filesystem::path &path, std::size_t maxBytes)
{
    checkName(path);
    // Not waiting at the open: a named pipe would block it until something writes to it.
    FileDescriptor file(retryingInterrupted(
        [&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }));
    if (file.get() < 0)
        failReading(errno);
    struct stat info
    {
    };
    if (::fstat(file.get(), &info) != 0)
        failReading(errno);
    // Only a regular file holds cities: a folder, a pipe or a device is refused.
    if (!S_ISREG(info.st_mode))
        failReading(EACCES);
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        failReading(errno);

    std::string bytes(maxBytes, '\0');
    std::size_t filled = 0;
    while (filled < maxBytes) {
        const ssize_t count = retryingInterrupted(
            [&] { return ::read(file.get(), bytes.data() + filled, maxBytes - filled); });
        if (count < 0)
            failReading(errno);
        if (count == 0)
            break;
        filled += std::size_t(count);
    }
    bytes.resize(filled);
    file.close(FileAccess::Reading);
    return bytes;
}

void replaceFile(const std::filesystem::path &path, const std::string &bytes)
{
    checkName(path);
    const auto target = followLinks(path);
    const mode_t mode = modeForTarget(target);
    const auto folder = target.has_parent_path() ? target.parent_path() : ".";

    std::string temporaryName = (folder / ".grodomat-save-XXXXXX").string();
    FileDescriptor file(::mkstemp(temporaryName.data()));
    if (file.get() < 0)
        failWriting(errno);
    try {
        writeAll(file.get(), bytes);
        if (::fchmod(file.get(), mode) != 0 ||
            retryingInterrupted([&] { return ::fsync(file.get()); }) != 0)
            failWriting(errno);
        file.close(FileAccess::Writing);
        if (::rename(temporaryName.c_str(), target.c_str()) != 0)
            failWriting(errno);
    } catch (...) {
        ::unlink(temporaryName.c_str());
        throw;
    }
    syncFolder(folder);
}

#endif

} // namespace grodomat::platform
