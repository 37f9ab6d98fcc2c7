// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Semicolon-separated text as a Polish spreadsheet reads and writes it: a
// field holding the separator, a quote or a line end is put in quotes, and a
// quote inside it is doubled.
namespace grodomat::csv {

inline constexpr char Separator = ';';
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

struct Field
{
    std::string text;
    int line = 0; // the line the field starts on, from 1
};

// Fields in order; field n is in column n + 1.
using Row = std::vector<Field>;

// The rows of text. A line end is "\r\n", "\n" or "\r"; one after the last
// row ends it and starts no new row. A line end inside quotes belongs to the
// field. Raises CsvError for an unclosed quote and for text after a closing one.
std::vector<Row> readRows(std::string_view text);

// The text with a leading UTF-8 byte-order mark removed, if it has one.
std::string_view withoutByteOrderMark(std::string_view text);

std::string formatField(std::string_view text);
// The fields joined by the separator, ending with "\n".
std::string formatRow(std::span<const std::string> fields);

} // namespace grodomat::csv
