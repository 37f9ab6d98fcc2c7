// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "City.h"
#include "CsvError.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A city list as a spreadsheet holds it: UTF-8 text, one city a row, a header
// row of "Nazwa miasta", "Województwo" and the 26 feature captions.
namespace grodomat {

inline constexpr int CityCsvColumnCount = 2 + FeatureCount;

// The longest row a city list can have: each of its cells as long as a text
// of 30 characters of three UTF-8 bytes each, in quotes, and the separators.
// A longer row is refused as soon as reading passes this length.
inline constexpr std::size_t MaxCityCsvRowBytes =
    CityCsvColumnCount * (3 * NameLength + 2) + (CityCsvColumnCount - 1);

// How many errors, and how many warnings, an import lists; the rest it counts.
inline constexpr int MaxListedCsvMessages = 100;

// The header's captions in column order.
std::array<std::string_view, CityCsvColumnCount> cityCsvHeader();

// The records as CSV text: a byte-order mark, the header, then one row per
// city with "1" for a feature present and "0" for one absent. A name that a
// spreadsheet would run as a formula is written as text (CsvFormulaGuard.h).
std::string formatCityCsv(std::span<const TCity> records);

// Messages of one kind in the order of the file: the first
// MaxListedCsvMessages are kept, the rest only counted.
struct CsvMessageList
{
    std::vector<CsvError> listed;
    int count = 0; // listed or not

    void add(CsvError message);
    bool empty() const { return count == 0; }
};

struct CityCsvImport
{
    // The cities when there are no errors; bytes after each text's length are zero.
    std::vector<TCity> records;
    // Anything that cannot become a city list; with any, nothing is to be written.
    CsvMessageList errors;
    // Doubts that do not stop the import.
    CsvMessageList warnings;
};

// Reads CSV text with or without a byte-order mark, one row at a time. A
// name written as text by formatCityCsv is read back as it was. A
// feature cell holds "1" or "x" for present, "0" or nothing for absent. Rows
// with every cell empty are skipped, as spreadsheets write them for blank
// rows. Every error is found, each with its line and column, except that
// reading stops at a quote left open, a row longer than MaxCityCsvRowBytes,
// a header separated by commas and the first row past 1000 cities. A city
// that repeats an earlier name, an empty name and a voivodeship outside the
// sixteen are warnings.
CityCsvImport parseCityCsv(std::string_view text);

} // namespace grodomat
