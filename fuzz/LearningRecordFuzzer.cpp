// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the learning record's reader. Every entry it
// accepts must write back as a line that reads as the same entry, and no line
// may count both as an entry and as skipped.
#include "RecordLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace grodomat::record;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto contents = parseRecord(text);
    const auto lines = std::size_t(std::count(text.begin(), text.end(), '\n')) + 1;
    if (contents.entries.size() + std::size_t(contents.skippedLines) > lines)
        std::abort();
    for (const auto &entry : contents.entries) {
        const std::string line = formatRecordLine(entry);
        const auto again = parseRecordLine(std::string_view(line).substr(0, line.size() - 1));
        if (!again || !(*again == entry))
            std::abort();
        // The texts and times stay within what a line can hold.
        if (entry.when.text().empty())
            std::abort();
    }
    return 0;
}
