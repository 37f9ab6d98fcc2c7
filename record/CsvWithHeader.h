// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CityCsv.h"
#include "CsvText.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace grodomat::record {

// What the readers of the pupils' exports and of a class's table share: a
// header checked first, then the rows, every error with its line and column.

// Reads the text (with or without a byte-order mark): the header goes to
// readHeader, which says whether the rows can be read; each row after it to
// readRow. An empty text and a fault of the text itself (a quote left open, a
// row too long) are errors too.
void readCsvWithHeader(std::string_view text, std::size_t maxRowBytes, CsvMessageList &errors,
                       const std::function<bool(const csv::Row &)> &readHeader,
                       const std::function<void(const csv::Row &)> &readRow);

// Whether the header starts with these columns, in this order; when not, an
// error names the first one wrong, or the one missing and then what a file
// without it is not (notThisFile: "to nie jest …").
bool headerStartsWith(const csv::Row &header, std::span<const std::string_view> columns,
                      std::string_view notThisFile, CsvMessageList &errors);

// Whether the row has as many cells as the header; when not, an error says so.
bool hasHeaderWidth(const csv::Row &row, std::size_t columns, CsvMessageList &errors);

// An error at the field: its line, and its column counted from 1.
void addFieldError(CsvMessageList &errors, const csv::Field &field, std::size_t column,
                   const std::string &reason);

} // namespace grodomat::record
