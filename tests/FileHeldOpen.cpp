// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileHeldOpen.h"

#ifdef _WIN32
#include <stdexcept>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// Opens an existing file on Windows with share mode 0, so other attempts to open it fail until the
// destructor closes the handle.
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
