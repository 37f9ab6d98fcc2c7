// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RecordLine.h"
#include "RecordReading.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

namespace grodomat::record {

class RecordLines;

// The learning record in its file. Failures are raised as InOutError. The
// record is read in pieces, never whole: a million answers are 200 MB.
class LearningRecord
{
public:
    // An empty path is a record with no place, as for a user without a home
    // folder: it reads as empty, and every write fails as an invalid name.
    explicit LearningRecord(std::filesystem::path path) : file(std::move(path)) {}

    const std::filesystem::path &path() const { return file; }
    bool hasPlace() const { return !file.empty(); }

    // Adds the entry at the end with one write, so that programs writing at
    // once never mix their entries; starts the record (and its folder) first
    // when there is none.
    void append(const AnswerEntry &entry) const;
    // The whole record in brief, keeping neither its lines nor its entries;
    // nothing when there is no record yet. Safe on a thread of its own.
    RecordReading readSummary(const ReadProgress &progress = {}) const;
    // Hands every readable entry to visit, in the record's order; returns the
    // number of lines skipped.
    int forEachEntry(const std::function<void(const AnswerEntry &)> &visit,
                     const ReadProgress &progress = {}) const;
    // The same without a copy of any text: each view is valid only while
    // visit runs.
    int forEachAnswer(const std::function<void(const AnswerView &)> &visit,
                      const ReadProgress &progress = {}) const;
    // Every readable entry; none when there is no record yet. For what needs
    // them all at once: it holds the whole record in memory.
    RecordContents read() const;
    // Leaves a record with no entries, through the safe save.
    void clear() const;

private:
    void readLines(RecordLines &lines, const ReadProgress &progress) const;
    // Once a run, before the record is first read or written: the leftovers
    // of a clearing killed part way, never on every append.
    void removeStaleSaves() const;

    std::filesystem::path file;
    // Shared with copies, which are the same record: on any thread, once.
    std::shared_ptr<std::once_flag> staleSavesRemoved = std::make_shared<std::once_flag>();
};

// The system calls behind append(): RecordAppendPosix.cpp or RecordAppendWindows.cpp.
// Opens path for appending only, creating it, and writes in one call: header
// first when the file is empty, a line end first when its last line was torn.
void appendLine(const std::filesystem::path &path, const std::string &header,
                const std::string &line);

} // namespace grodomat::record
