// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AnswerKind.h"
#include "CityCsv.h"

#include <string>
#include <string_view>
#include <vector>

namespace grodomat::record {

// One row of a pupil's export as the class's results count it.
struct PupilAnswer
{
    std::string city;
    std::string voivodeship; // as the list has it
    std::string answeredVoivodeship;
    bool correct = false;
    AnswerKind kind = AnswerKind::Lesson;
    std::vector<int> missedFeatures; // feature numbers from 1
    std::vector<int> wrongFeatures;
};

struct PupilExport
{
    std::string pupil; // empty when the export names no pupil
    int pupilLine = 0; // the line that first names the pupil
    int pupilColumn = 0;
    std::vector<PupilAnswer> answers;
    CsvMessageList errors; // with any, the export is not to be counted
};

// Reads an export formatRecordCsv wrote (with or without its byte-order
// mark, as a spreadsheet may save it again): the header of every column up
// to the map exercises' and, when the pupil gave a name, "Uczeń". Every cell
// the results count is checked, each error with its line and column; the
// pupil's name must be the same on every row.
PupilExport readPupilExport(std::string_view text);

} // namespace grodomat::record
