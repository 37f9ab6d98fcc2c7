// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemporaryFolder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// Gives tests scratch folders, exact file bytes and failures made on purpose, either in a child
// process with fewer rights or a file size limit, or through objects that change this process for
// their lifetime. Such an object saves the old state when made and its destructor puts that back,
// so nested ones must end in reverse order. The setup calls that throw stop a test before it runs
// on a false footing.
TemporaryFolder::TemporaryFolder()
{
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate =
            std::filesystem::temp_directory_path() / ("grodomat-test-" + std::to_string(entropy()));
        // False means the name is taken, so no existing folder is adopted and another number is
        // tried; other errors throw.
        if (std::filesystem::create_directory(candidate)) {
            folder = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // Restore write access first: tests make files and folders read-only.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder, ignored);
}

std::size_t TemporaryFolder::entryCountOf(const std::filesystem::path &folder)
{
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder),
                                     std::filesystem::directory_iterator()));
}

std::string readBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    // An empty file makes this insertion set failbit on content, yet str() still gives the empty
    // string.
    content << in.rdbuf();
    return content.str();
}

void writeBytes(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

#ifndef _WIN32
// The result travels as the exit status, so its low 8 bits arrive: 256 reads as 0. Codes 252 to
// 254 set here share that range, and -1 means the child did not exit normally.
int runInChild(const std::function<int()> &work, ChildOptions options)
{
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        // The group goes first: once setuid has given up root, setgid would be refused.
        if (options.unprivileged && geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0))
            _exit(254);
        if (options.fileSizeLimit >= 0) {
            // With the signal ignored, a write past the limit fails with EFBIG.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(options.fileSizeLimit), rlim_t(options.fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(253);
        }
        int result = 252;
        try {
            result = work();
        } catch (...) {
        }
        // _exit skips the exit handlers and static destructors inherited from the parent. When
        // work throws, result is still 252.
        _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

FileSizeLimit::FileSizeLimit(long bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    savedLimit = limit.rlim_cur;
    savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit: lowering the hard one could not be undone without privileges.
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    // Read afresh, so that only the soft limit changes here too.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(savedLimit);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, savedHandler);
}
#endif

#ifdef _WIN32
FileHeldOpen::FileHeldOpen(const std::filesystem::path &path)
    : handle(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr))
{
    if (handle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path.string());
}

FileHeldOpen::~FileHeldOpen()
{
    ::CloseHandle(handle);
}
#endif

#ifndef _WIN32
OrdinaryUser::OrdinaryUser() : wasSuperuser(::geteuid() == 0)
{
    constexpr uid_t Nobody = 65534;
    // Changes the effective id alone, which leaves the way back to 0 open.
    changed = wasSuperuser && ::seteuid(Nobody) == 0;
}

OrdinaryUser::~OrdinaryUser()
{
    if (changed && ::seteuid(0) != 0)
        std::abort(); // cannot become the superuser again: nothing after this is to be trusted
}
#endif
