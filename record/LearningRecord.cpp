// SPDX-License-Identifier: GPL-3.0-or-later
#include "LearningRecord.h"

#include "FileErrors.h"
#include "PlatformFile.h"
#include "RecordLines.h"

namespace grodomat::record {
namespace {

// Large enough that reading costs few system calls, small enough to cost no memory.
constexpr std::size_t PieceBytes = std::size_t(1) << 20;
// A save's new file that old was left by a program killed mid-save: one
// younger may be another running program's, still being saved.
constexpr std::chrono::hours StaleSaveAge{1};

} // namespace

void LearningRecord::append(const AnswerEntry &entry) const
{
    // Never a file in whatever folder the program was started in.
    if (!hasPlace())
        throw InOutError(InOutCode::InvalidFilename);
    removeStaleSaves();
    if (file.has_parent_path())
        platform::createFolders(file.parent_path());
    appendLine(file, recordHeader(), formatRecordLine(entry));
}

RecordReading LearningRecord::readSummary(const ReadProgress &progress) const
{
    RecordReading reading;
    UnescapedTexts scratch;
    RecordLines lines([&](std::string_view line) {
        const auto entry = parseRecordLine(line, scratch);
        if (entry)
            reading.summary.add(*entry);
        return entry.has_value();
    });
    readLines(lines, progress);
    reading.entries = lines.entries();
    reading.skippedLines = countOf(lines.skippedLines());
    return reading;
}

int LearningRecord::forEachEntry(const std::function<void(const AnswerEntry &)> &visit,
                                 const ReadProgress &progress) const
{
    return forEachAnswer([&](const AnswerView &answer) { visit(entryOf(answer)); }, progress);
}

int LearningRecord::forEachAnswer(const std::function<void(const AnswerView &)> &visit,
                                  const ReadProgress &progress) const
{
    UnescapedTexts scratch;
    RecordLines lines([&](std::string_view line) {
        const auto answer = parseRecordLine(line, scratch);
        if (answer)
            visit(*answer);
        return answer.has_value();
    });
    readLines(lines, progress);
    return countOf(lines.skippedLines());
}

RecordContents LearningRecord::read() const
{
    RecordContents contents;
    contents.skippedLines =
        forEachEntry([&](const AnswerEntry &entry) { contents.entries.push_back(entry); });
    return contents;
}

void LearningRecord::readLines(RecordLines &lines, const ReadProgress &progress) const
{
    if (!hasPlace())
        return;
    removeStaleSaves();
    std::uint64_t bytesRead = 0;
    platform::readFileInPieces(file, PieceBytes,
                               [&](std::string_view piece, std::uint64_t bytesInAll) {
                                   lines.add(piece);
                                   bytesRead += piece.size();
                                   if (progress)
                                       progress(bytesRead, bytesInAll);
                               });
    lines.finish();
}

void LearningRecord::clear() const
{
    if (!hasPlace())
        throw InOutError(InOutCode::InvalidFilename);
    removeStaleSaves();
    platform::replaceFile(file, recordHeader());
}

void LearningRecord::removeStaleSaves() const
{
    std::call_once(*staleSavesRemoved, [&] {
        // A leftover of the record's own clearing holds the record's header;
        // other files saved in its folder leave others.
        const std::string header = recordHeader();
        const std::string_view headerStart(header.data(), header.find('\t') + 1);
        try {
            platform::removeSaveLeftovers(file, StaleSaveAge, headerStart);
        } catch (const std::exception &) {
            // Tidying is no reason to fail the reading or the writing.
        }
    });
}

} // namespace grodomat::record
