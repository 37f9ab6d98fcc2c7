// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RecordLine.h"

#include <filesystem>

namespace grodomat::record {

// The learning record in its file. Failures are raised as InOutError.
class LearningRecord
{
public:
    explicit LearningRecord(std::filesystem::path path) : file(std::move(path)) {}

    const std::filesystem::path &path() const { return file; }

    // Adds the entry at the end with one write, so that programs writing at
    // once never mix their entries; starts the record (and its folder) first
    // when there is none.
    void append(const AnswerEntry &entry) const;
    // Every readable entry; none when there is no record yet.
    RecordContents read() const;
    // Leaves a record with no entries, through the safe save.
    void clear() const;

private:
    std::filesystem::path file;
};

// The system calls behind append(): RecordAppendPosix.cpp or RecordAppendWindows.cpp.
// Opens path for appending only, creating it, and writes in one call: header
// first when the file is empty, a line end first when its last line was torn.
void appendLine(const std::filesystem::path &path, const std::string &header,
                const std::string &line);

} // namespace grodomat::record
