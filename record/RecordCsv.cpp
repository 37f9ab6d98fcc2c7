// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordCsv.h"

#include "CsvFormulaGuard.h"
#include "CsvText.h"
#include "ReviewSchedule.h"

#include <vector>

namespace grodomat::record {
namespace {

// Feature numbers count from 1, so feature 1 takes FeatureCaptions[0]; a 0 here would wrap to a
// huge index, so the numbers must already lie in range. An empty list gives an empty cell.
std::string captions(const std::vector<int> &features)
{
    std::string text;
    for (const int feature : features) {
        if (!text.empty())
            text += ", ";
        text += FeatureCaptions[std::size_t(feature - 1)];
    }
    return text;
}

// These words are kept apart from the ones recordWordOf writes into the record: changing one here
// alters the export but not how stored lines are read.
std::string kindText(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::Lesson:
        return "test";
    case AnswerKind::Review:
        return "powtórka";
    case AnswerKind::PlaceTown:
        return "gdzie leży";
    case AnswerKind::MarkTowns:
        return "które miasta";
    }
    return {};
}

std::string joined(const std::vector<std::string> &names)
{
    std::string text;
    for (const auto &name : names) {
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text;
}

} // namespace

// With no entries the result is the byte-order mark and the header alone.
std::string formatRecordCsv(std::span<const AnswerEntry> entries, std::string_view pupil)
{
    std::string text(csv::ByteOrderMark);
    std::vector<std::string> header(RecordCsvHeader.begin(), RecordCsvHeader.end());
    if (!pupil.empty())
        header.emplace_back(RecordCsvPupilColumn);
    text += csv::formatRow(header);
    ReviewSchedule schedule;
    for (const auto &entry : entries) {
        // The answer goes into the schedule before the day is asked for, so the row shows the day
        // as it stands after that answer. One schedule serves all rows, so a town answered twice
        // can show two different days.
        schedule.add(entry);
        const auto due = schedule.dueDay(entry.city, entry.voivodeship);
        // The cells must stand in the order of RecordCsvHeader. One too many does not compile, but
        // one too few leaves the last column silently empty.
        const std::array<std::string, RecordCsvHeader.size()> texts = {
            entry.when.text(),
            entry.list,
            entry.city,
            entry.voivodeship,
            entry.answeredVoivodeship,
            entry.correct ? "dobrze" : "źle",
            captions(entry.missedFeatures),
            captions(entry.wrongFeatures),
            kindText(entry.kind),
            due ? dayText(*due) : std::string(),
            entry.distanceKm ? std::to_string(*entry.distanceKm) : std::string(),
            entry.askedFeature != 0
                ? std::string(FeatureCaptions[std::size_t(entry.askedFeature - 1)])
                : std::string(),
            joined(entry.missedTowns),
            joined(entry.addedTowns),
        };
        // The list's file name and the names come from outside the program and
        // must not reach a teacher's spreadsheet as formulas, nor must the pupil's; the dates, the
        // verdict, the captions, the kind and the distance never look like one and
        // stay as they are.
        std::vector<std::string> row;
        for (const auto &cell : texts)
            row.push_back(csv::formatTextField(cell));
        // The same test as for the header, so that each row has as many cells as it: 14 without a
        // name, 15 with one.
        if (!pupil.empty())
            row.push_back(csv::formatTextField(pupil));
        text += csv::joinRow(row);
    }
    return text;
}

} // namespace grodomat::record
