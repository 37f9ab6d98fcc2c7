// SPDX-License-Identifier: GPL-3.0-or-later
// Appending to the learning record on POSIX systems.
#include "LearningRecord.h"

#include "FileErrors.h"
#include "PlatformFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace grodomat::record {
namespace {

using platform::FileOperation;

[[noreturn]] void fail(int error, FileOperation operation)
{
    throw InOutError(platform::codeForErrno(error, operation));
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd; }

private:
    int fd;
};

// Whether the file ends in the middle of a line: a write torn by a crash.
bool endsTorn(int fd, off_t size)
{
    char last = '\n';
    return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

} // namespace

void appendLine(const std::filesystem::path &path, const std::string &header,
                const std::string &line)
{
    // Not waiting at the open: opening a named pipe for writing may wait for a reader.
    int opened;
    do
        opened = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    while (opened < 0 && errno == EINTR);
    if (opened < 0)
        fail(errno, FileOperation::Open);
    const Descriptor file(opened);
    struct stat info
    {
    };
    if (::fstat(file.get(), &info) != 0)
        fail(errno, FileOperation::Read);
    // Only a regular file is a record: a folder, a pipe or a device is refused.
    if (!S_ISREG(info.st_mode))
        fail(EACCES, FileOperation::Open);
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        fail(errno, FileOperation::Write);
    const std::string bytes = (info.st_size == 0                    ? header
                               : endsTorn(file.get(), info.st_size) ? "\n"
                                                                    : "") +
                              line;
    // One write: O_APPEND places it whole at the end, after any other program's.
    ssize_t written;
    do
        written = ::write(file.get(), bytes.data(), bytes.size());
    while (written < 0 && errno == EINTR);
    if (written < 0)
        fail(errno, FileOperation::Write);
    if (std::size_t(written) != bytes.size()) {
        // Only part fitted: the disk is full, and the torn line is ended by the next append.
        fail(ENOSPC, FileOperation::Write);
    }
}

} // namespace grodomat::record
