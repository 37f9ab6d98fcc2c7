// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RecordSummary.h"

#include <cstdint>
#include <functional>

namespace grodomat::record {

// Told after each piece of the record is read: how far the reading has come.
// It may throw to stop the reading, which then ends with that exception.
using ReadProgress = std::function<void(std::uint64_t bytesRead, std::uint64_t bytesInAll)>;

// What one reading of the whole record found, in brief.
struct RecordReading
{
    RecordSummary summary;
    int skippedLines = 0; // torn, foreign or of another version; the header is none of them
    std::int64_t entries = 0;
};

} // namespace grodomat::record
