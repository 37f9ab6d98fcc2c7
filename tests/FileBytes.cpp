// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileBytes.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

// Moves whole files between disk and a string for the tests, in binary mode so that Windows does
// not translate line ends.
std::string readBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeBytes(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // A failed open leaves the stream failed too, so this covers both steps.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}
