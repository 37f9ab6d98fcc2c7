// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapDataError.h"

namespace grodomat {

// Puts the line number before the reason in what() and keeps it for line().
MapDataError::MapDataError(int line, const std::string &reason)
    : std::runtime_error("line " + std::to_string(line) + ": " + reason), errorLine(line)
{
}

} // namespace grodomat
