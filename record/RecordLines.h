// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace grodomat::record {

// The lines of a record's text as it comes in pieces, however the pieces fall:
// each line that may hold an entry is handed on, and those that did not are
// counted. The header, wherever it stands, and blank lines are neither. A line
// may end in "\n" or, as a Windows editor saves it, "\r\n", and the text may
// start with a byte order mark.
class RecordLines
{
public:
    // Reads one line, without its line end; false when it holds no entry.
    using ReadLine = std::function<bool(std::string_view line)>;

    // The program writes no line this long: a longer one is passed over as it
    // comes, never kept whole, so that a file without line ends costs no memory.
    static constexpr std::size_t MaxLineBytes = std::size_t(1) << 20;

    explicit RecordLines(ReadLine read) : read(std::move(read)) {}

    void add(std::string_view piece);
    // Ends the text: its last line, when no line end follows it.
    void finish();

    std::int64_t entries() const { return entryCount; }
    std::int64_t skippedLines() const { return skippedCount; }

private:
    void take(std::string_view line);
    void carry(std::string_view part);
    void takeCarried();

    ReadLine read;
    std::string carried;   // the start of a line that runs on into the next piece
    bool overlong = false; // the carried line grew past MaxLineBytes and was dropped
    bool firstLine = true;
    std::int64_t entryCount = 0;
    std::int64_t skippedCount = 0;
};

} // namespace grodomat::record
