// SPDX-License-Identifier: GPL-3.0-or-later
#include "LearningRecord.h"

#include "FileErrors.h"
#include "PlatformFile.h"

#include <fstream>
#include <algorithm>
#include <system_error>

namespace grodomat::record {

// Keeps answer entries in a text file: one call adds a line, one parses the whole file and one
// replaces it with the header alone. The object holds just the path, so each call works on the
// file as it then stands. A file that does not exist reads as an empty record.
void LearningRecord::append(const AnswerEntry &entry) const
{
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
    }
    appendLine(file, recordHeader(), formatRecordLine(entry));
}

RecordContents LearningRecord::read() const
{
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return {};
    // Opened at its end so that tellg() gives the size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        throw InOutError(InOutCode::ReadFault);
    // In one read: the record may be megabytes long.
    std::string text(std::size_t(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(text.data(), std::streamsize(text.size()));
    // Drops the unused tail if fewer bytes arrived than the size promised.
    text.resize(std::size_t(in.gcount()));
    if (in.bad())
        throw InOutError(InOutCode::ReadFault);
    return parseRecord(text);
}

void LearningRecord::clear() const
{
    platform::replaceFile(file, recordHeader());
}

} // namespace grodomat::record
