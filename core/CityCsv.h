// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "City.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A city list as a spreadsheet holds it: UTF-8 text, one city a row, a header
// row of "Nazwa miasta", "Województwo" and the 26 feature captions.
namespace grodomat {

inline constexpr int CityCsvColumnCount = 2 + FeatureCount;

// The header's captions in column order.
std::array<std::string_view, CityCsvColumnCount> cityCsvHeader();

// The records as CSV text: a byte-order mark, the header, then one row per
// city with "1" for a feature present and "0" for one absent.
std::string formatCityCsv(std::span<const TCity> records);

struct CityCsvImport
{
    std::vector<TCity> records; // bytes after each text's length are zero
    // Doubts that do not stop the import, each naming its line and column.
    std::vector<std::string> warnings;
};

// Reads CSV text with or without a byte-order mark. A feature cell holds "1"
// or "x" for present, "0" or nothing for absent. Rows with every cell empty
// are skipped, as spreadsheets write them for blank rows. Raises CsvError,
// naming the line and column, for anything that cannot become a city list.
CityCsvImport parseCityCsv(std::string_view text);

} // namespace grodomat
