// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Worksheet.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>

// What "--arkusz" asks for: the sheets of a list, of every town or of some
// drawn with a seed, written as a PDF file.
struct WorksheetRequest
{
    std::filesystem::path cityFile;
    std::optional<int> towns;          // none: every town of the list
    std::optional<std::uint32_t> seed; // none: one taken from the clock
    std::filesystem::path target;
    grodomat::WorksheetParts parts;
};

// The Polish error for a failed request, or nothing when the PDF was written.
// Nothing is written on an error: the file is replaced whole or not at all.
// The application must exist.
std::optional<QString> writeRequestedWorksheet(const WorksheetRequest &request);

// The date a sheet prints, "2 stycznia 2027".
QString worksheetDate();
