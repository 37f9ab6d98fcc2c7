// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace grodomat {

// A map data file that cannot be read: the line (from 1) and what is wrong there.
class MapDataError : public std::runtime_error
{
public:
    MapDataError(int line, const std::string &reason);

    int line() const { return errorLine; }

private:
    int errorLine;
};

} // namespace grodomat
