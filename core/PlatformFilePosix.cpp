// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls of file work on POSIX systems.
#include "PlatformFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace grodomat::platform {
namespace {

[[noreturn]] void fail(int error, FileOperation operation)
{
    throw InOutError(codeForErrno(error, operation));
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

int descriptorOf(const system::OpenFile &file)
{
    return int(file.native());
}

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
            fail(error.value(), FileOperation::Open);
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    fail(ELOOP, FileOperation::Open);
}

mode_t defaultFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A file in folder that is not there until it is linked to a name, or -1 where
// the file system cannot make one.
int createUnnamed(const std::filesystem::path &folder)
{
#ifdef O_TMPFILE
    const int fd = retryingInterrupted(
        [&] { return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); });
    if (fd < 0) {
        // Refused by this file system or kernel, rather than by the folder.
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return -1;
        fail(errno, FileOperation::Create);
    }
    // Naming it later goes through /proc; without /proc it could never be named.
    if (::access(("/proc/self/fd/" + std::to_string(fd)).c_str(), F_OK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
#else
    (void)folder;
    return -1;
#endif
}

// A new file with a name of its own in folder, where the unnamed one is refused.
int createNamed(const std::filesystem::path &folder, std::filesystem::path &name)
{
    std::string pattern = (folder / (std::string(SaveLeftoverPrefix) + "XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        fail(errno, FileOperation::Create);
    name = pattern;
    return fd;
}

// Gives the unnamed file a fresh name beside the target.
std::filesystem::path linkToFreshName(int fd, const std::filesystem::path &folder)
{
    const std::string source = "/proc/self/fd/" + std::to_string(fd);
    std::random_device entropy;
    constexpr int Attempts = 100;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        auto candidate = folder / (std::string(SaveLeftoverPrefix) + std::to_string(entropy()));
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return candidate;
        if (errno != EEXIST)
            fail(errno, FileOperation::Link);
    }
    fail(EEXIST, FileOperation::Link);
}

} // namespace

void ignoreFileSizeLimitSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

int codeForErrno(int error, FileOperation operation)
{
    switch (error) {
    case ENOENT:
        return namesAFile(operation) ? InOutCode::FileNotFound : faultOf(operation);
    case ENAMETOOLONG:
    case ENOTDIR:
    case EINVAL:
    case EILSEQ:
    case ELOOP:
        return namesAFile(operation) ? InOutCode::InvalidFilename : faultOf(operation);
    case EMFILE:
    case ENFILE:
        return InOutCode::TooManyOpenFiles;
    // A file that cannot be synced: a read-only file system says so with EROFS.
    case EROFS:
        return operation == FileOperation::Sync ? faultOf(operation) : InOutCode::FileAccessDenied;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
        return InOutCode::FileAccessDenied;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return InOutCode::DiskFull;
    // A failing stick or network drive: Windows reports a read or a write fault.
    case EIO:
        return faultOf(operation);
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
        // ESRCH (3), for one, is no invalid file name.
        return hasTextOfItsOwn(error) ? InOutCode::GeneralFailure : error;
    }
}

namespace system {

OpenFile OpenFile::forReading(const std::filesystem::path &path)
{
    // Not waiting at the open: a named pipe would block it until something writes to it.
    OpenFile file(retryingInterrupted(
        [&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }));
    if (!file.isOpen())
        fail(errno, FileOperation::Open);
    const int fd = descriptorOf(file);
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0)
        fail(errno, FileOperation::Read);
    // Only a regular file holds cities: a folder, a pipe or a device is refused.
    if (!S_ISREG(info.st_mode))
        fail(EACCES, FileOperation::Open);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        fail(errno, FileOperation::Read);
    return file;
}

std::size_t OpenFile::readSome(char *buffer, std::size_t size)
{
    const ssize_t count =
        retryingInterrupted([&] { return ::read(descriptorOf(*this), buffer, size); });
    if (count < 0)
        fail(errno, FileOperation::Read);
    return std::size_t(count);
}

std::uint64_t OpenFile::size() const
{
    struct stat info
    {
    };
    if (::fstat(descriptorOf(*this), &info) != 0)
        fail(errno, FileOperation::Read);
    return std::uint64_t(std::max<off_t>(info.st_size, 0));
}

std::size_t OpenFile::writeSome(const char *bytes, std::size_t size)
{
    const ssize_t count =
        retryingInterrupted([&] { return ::write(descriptorOf(*this), bytes, size); });
    if (count < 0)
        fail(errno, FileOperation::Write);
    return std::size_t(count);
}

void OpenFile::sync()
{
    if (retryingInterrupted([&] { return ::fsync(descriptorOf(*this)); }) != 0)
        fail(errno, FileOperation::Sync);
}

// Never retried: the descriptor is gone even when close reports an interruption.
void OpenFile::close(FileOperation operation)
{
    const int closing = descriptorOf(*this);
    handle = Closed;
    if (::close(closing) != 0)
        fail(errno, operation);
}

void OpenFile::closeQuietly() noexcept
{
    if (isOpen())
        ::close(descriptorOf(*this));
    handle = Closed;
}

std::filesystem::path saveFolderOf(const std::filesystem::path &path)
{
    const auto target = followLinks(path);
    return target.has_parent_path() ? target.parent_path() : ".";
}

SaveTarget findSaveTarget(const std::filesystem::path &path)
{
    SaveTarget target;
    target.path = followLinks(path);
    target.folder = target.path.has_parent_path() ? target.path.parent_path() : ".";
    struct stat info
    {
    };
    if (::stat(target.path.c_str(), &info) != 0) {
        if (errno != ENOENT)
            fail(errno, FileOperation::Open);
        target.permissions = defaultFileMode();
        return target;
    }
    // Only a regular file is replaced: a folder, a device, a pipe or a socket
    // stays what it is, rather than becoming a file of cities.
    if (!S_ISREG(info.st_mode))
        fail(EACCES, FileOperation::Open);
    // A file without any write bit is read-only even for the superuser.
    if ((info.st_mode & 0222) == 0 || ::access(target.path.c_str(), W_OK) != 0)
        fail(EACCES, FileOperation::Open);
    target.permissions = info.st_mode & 07777;
    return target;
}

// Unnamed where the file system allows it: a save killed at any moment then
// leaves nothing behind, as the file is named only once it is whole and synced.
PendingFile::PendingFile(const SaveTarget &target)
    : open([&] {
          const int unnamed = createUnnamed(target.folder);
          return unnamed >= 0 ? unnamed : createNamed(target.folder, name);
      }())
{
    if (::fchmod(descriptorOf(open), mode_t(target.permissions)) != 0) {
        const int error = errno;
        if (!name.empty())
            ::unlink(name.c_str());
        fail(error, FileOperation::Create);
    }
}

PendingFile::~PendingFile()
{
    open.closeQuietly();
    if (!placed && !name.empty())
        ::unlink(name.c_str());
}

void PendingFile::replace(const SaveTarget &target)
{
    if (name.empty())
        name = linkToFreshName(descriptorOf(open), target.folder);
    open.close(FileOperation::Close);
    // One rename that replaces the target: readers see the old file or the new one.
    if (::rename(name.c_str(), target.path.c_str()) != 0)
        fail(errno, FileOperation::Rename);
    placed = true;
}

void syncFolder(const SaveTarget &target)
{
    // Best effort: the new file is in place already, and some file systems refuse this.
    const int fd = retryingInterrupted(
        [&] { return ::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd >= 0) {
        retryingInterrupted([fd] { return ::fsync(fd); });
        ::close(fd);
    }
}

FolderMade makeFolder(const std::filesystem::path &folder)
{
    if (::mkdir(folder.c_str(), 0777) == 0)
        return FolderMade::Made;
    const int error = errno;
    if (error == ENOENT)
        return FolderMade::ParentMissing;
    if (error != EEXIST)
        fail(error, FileOperation::Create);
    struct stat info
    {
    };
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return FolderMade::Existed;
    // A file, or a link to nothing, where the folder should be.
    fail(ENOTDIR, FileOperation::Create);
}

} // namespace system
} // namespace grodomat::platform
