// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded (LD_PRELOAD) into a program under test, so that a test sees in which
// order a save makes its work last: each sync of a file or a folder, each link
// and each rename is written as a line ("sync file", "sync folder", "link",
// "rename") to the file GRODOMAT_FILE_STEPS names. With GRODOMAT_FILE_SYNC_ERROR
// set to an error number, syncing a regular file fails with that error.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void record(const char *step)
{
    const char *steps = std::getenv("GRODOMAT_FILE_STEPS");
    if (!steps)
        return;
    const int fd = open(steps, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::size_t length = std::strlen(step);
    [[maybe_unused]] const ssize_t written = write(fd, step, length);
    [[maybe_unused]] const ssize_t ended = write(fd, "\n", 1);
    close(fd);
}

template <class Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Records a sync of fd, and fails it when asked to; -1 when it failed here.
int recordSync(int fd)
{
    struct stat info
    {
    };
    const bool folder = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    record(folder ? "sync folder" : "sync file");
    const char *error = std::getenv("GRODOMAT_FILE_SYNC_ERROR");
    if (!folder && error) {
        errno = std::atoi(error);
        return -1;
    }
    return 0;
}

} // namespace

extern "C" {

int fsync(int fd)
{
    if (recordSync(fd) != 0)
        return -1;
    return next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd)
{
    if (recordSync(fd) != 0)
        return -1;
    return next<int (*)(int)>("fdatasync")(fd);
}

int rename(const char *from, const char *to) noexcept
{
    record("rename");
    return next<int (*)(const char *, const char *)>("rename")(from, to);
}

int renameat(int fromFolder, const char *from, int toFolder, const char *to) noexcept
{
    record("rename");
    return next<int (*)(int, const char *, int, const char *)>("renameat")(fromFolder, from,
                                                                           toFolder, to);
}

int link(const char *from, const char *to) noexcept
{
    record("link");
    return next<int (*)(const char *, const char *)>("link")(from, to);
}

int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags) noexcept
{
    record("link");
    return next<int (*)(int, const char *, int, const char *, int)>("linkat")(fromFolder, from,
                                                                              toFolder, to, flags);
}
}
