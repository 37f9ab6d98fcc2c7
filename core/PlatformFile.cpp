#include "PlatformFile.h"

#include "FileErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace grodomat::platform {
namespace {

int codeForErrno(int error)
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
    default:
        return error;
    }
}

[[noreturn]] void failWith(int error)
{
    throw InOutError(codeForErrno(error));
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
    // Closes now so that a failing close can be reported.
    void close()
    {
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0)
            failWith(errno);
    }

private:
    int fd;
};

void checkName(const std::filesystem::path &path)
{
    if (path.empty() || !path.has_filename())
        throw InOutError(InOutCode::InvalidFilename);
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
            failWith(error.value());
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    failWith(ELOOP);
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
        failWith(errno);
    }
    if (S_ISDIR(info.st_mode))
        failWith(EISDIR);
    // A file without any write bit is read-only even for the superuser.
    if ((info.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
        failWith(EACCES);
    return info.st_mode & 07777;
}

void writeAll(int fd, const std::string &bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            failWith(errno);
        }
        written += std::size_t(count);
    }
}

void syncFolder(const std::filesystem::path &folder)
{
    // Best effort: the rename is already done, and some file systems refuse this.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string readFile(const std::filesystem::path &path, std::size_t maxBytes)
{
    checkName(path);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        failWith(errno);
    struct stat info
    {
    };
    if (::fstat(file.get(), &info) != 0)
        failWith(errno);
    if (S_ISDIR(info.st_mode))
        failWith(EISDIR);

    std::string bytes(maxBytes, '\0');
    std::size_t filled = 0;
    while (filled < maxBytes) {
        const ssize_t count = ::read(file.get(), bytes.data() + filled, maxBytes - filled);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            failWith(errno);
        }
        if (count == 0)
            break;
        filled += std::size_t(count);
    }
    bytes.resize(filled);
    file.close();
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
        failWith(errno);
    try {
        writeAll(file.get(), bytes);
        if (::fchmod(file.get(), mode) != 0 || ::fsync(file.get()) != 0)
            failWith(errno);
        file.close();
        if (::rename(temporaryName.c_str(), target.c_str()) != 0)
            failWith(errno);
    } catch (...) {
        ::unlink(temporaryName.c_str());
        throw;
    }
    syncFolder(folder);
}

} // namespace grodomat::platform
