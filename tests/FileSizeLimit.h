// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef _WIN32
// Lowers the largest file this process may write while it lives, so that a
// save fails part way with "Disk full" instead of the process being killed.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long long savedLimit;
    void (*savedHandler)(int);
};
#endif
