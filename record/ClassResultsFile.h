// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CityCsv.h"
#include "ClassResults.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace grodomat::record {

// A class's table as „Postępy” shows it: every cell as text, a name as it was
// before it was written as text.
using ClassResultsRow = std::array<std::string, ClassResultsHeader.size()>;

struct ClassResultsFile
{
    std::vector<ClassResultsRow> rows; // in the file's order; none when there is an error
    CsvMessageList errors;
};

// A class's table is never near this long: a town a row, for all the towns of
// every list, is a few hundred KiB.
inline constexpr std::size_t MaxClassResultsBytes = 64 * 1024 * 1024;

// Reads the table ClassResults::csv() wrote (with or without its byte-order
// mark, as a spreadsheet may save it again): the header must be exactly
// ClassResultsHeader, every row has its cells, a row's kind is „miasto”,
// „cecha” or „uczeń”, its counts are whole numbers (the answers always
// given) and its share is a whole percent up to 100%. Every error is found,
// each with its line and column, but reading stops at a wrong header and at a
// quote left open.
ClassResultsFile readClassResults(std::string_view text);

} // namespace grodomat::record
