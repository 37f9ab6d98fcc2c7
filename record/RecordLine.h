// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AnswerEntry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The learning record's text: UTF-8, one line a judged answer. Its first line
// names the format and its version; every entry starts with its own version
// and ends with a CRC-32 of everything before it, so that a line torn by a
// crash, written by a later version or not written by the program at all is
// passed over on its own, never with the lines after it.
namespace grodomat::record {

// The version the first line names: the lines' layout (tab-separated fields,
// the entry's own version first, the checksum last), which the entry versions
// share. It stays, so that a record keeps one first line whichever version
// started it and an older program reads the entries it knows.
inline constexpr int HeaderVersion = 1;
// The version of the lesson's and the review's entries written. Version 2 adds
// the answer's kind before the checksum; a line of version 1 is an answer of
// the lesson. The map exercises' entries are of version 3, which adds their
// distance, feature asked, towns missed and towns added after the kind: an
// older program passes over them and still reads the lesson's.
inline constexpr int EntryVersion = 2;
inline constexpr int ExerciseEntryVersion = 3;
// The first line of every record: the format's name and version.
std::string recordHeader();

// The entry as one whole line, its line end included.
std::string formatRecordLine(const AnswerEntry &entry);
// The entry a line (without its line end) holds, or nothing when the line is
// torn, of another version, or foreign.
std::optional<AnswerEntry> parseRecordLine(std::string_view line);

// Where the texts of a line with escapes go once undone: list, city,
// voivodeship, answered voivodeship; and the towns of a "Które miasta?"
// answer. Kept from line to line, it stops growing.
struct UnescapedTexts
{
    std::array<std::string, 4> texts;
    std::vector<std::string> missedTowns;
    std::vector<std::string> addedTowns;
};
// The same, without copies: the texts lie in the line, or in scratch where
// they had escapes. Valid while both live unchanged.
std::optional<AnswerView> parseRecordLine(std::string_view line, UnescapedTexts &scratch);

struct RecordContents
{
    std::vector<AnswerEntry> entries; // in the record's order
    int skippedLines = 0; // torn, foreign or of another version; the header is none of them
};

// Every entry a record's text holds.
RecordContents parseRecord(std::string_view text);

// Whether the line is a record's first line, of this version or another.
bool isRecordHeader(std::string_view line);
// A count of lines as RecordContents keeps it, the largest it holds for more.
int countOf(std::int64_t lines);

std::uint32_t crc32(std::string_view bytes);

} // namespace grodomat::record
